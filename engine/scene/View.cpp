/*
 * Maps between frame pixels, with y down, and design points, with y up. The constructor and both
 * setters store their inputs and rerun `applyPolicy`, which derives the design size, scales and
 * viewport that the two conversions read.
 */
#include "engine/scene/View.h"

#include <algorithm>

namespace engine {

View::View(const std::string& title, const Size& frameSize) : title_(title), frameSize_(frameSize) {
    requestedDesign_ = frameSize;
    applyPolicy();
}

View::~View() = default;

void View::setFrameSize(const Size& size) {
    frameSize_ = size;
    applyPolicy();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    requestedDesign_ = {width, height};
    policy_ = policy;
    applyPolicy();
}

void View::applyPolicy() {
    // Restart from the requested size: the fixed policies overwrite one side of `designSize_`, and
    // a later frame change must not build on that.
    designSize_ = requestedDesign_;
    if (designSize_.width <= 0 || designSize_.height <= 0 || frameSize_.width <= 0 || frameSize_.height <= 0) {
        // An empty size would divide by zero below; scale 1 also keeps `frameToDesign` defined.
        scaleX_ = scaleY_ = 1;
        viewport_ = {0, 0, frameSize_.width, frameSize_.height};
        return;
    }
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            scaleX_ = sx;
            scaleY_ = sy;
            break;
        case ResolutionPolicy::ShowAll:
            scaleX_ = scaleY_ = std::min(sx, sy);
            break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_ = sy;
            // The width follows the frame: design 400x250 in frame 1000x500 gives scale 2 and
            // width 500.
            designSize_.width = frameSize_.width / sy;
            break;
        case ResolutionPolicy::FixedWidth:
            scaleX_ = scaleY_ = sx;
            designSize_.height = frameSize_.height / sx;
            break;
    }
    float w = designSize_.width * scaleX_;
    float h = designSize_.height * scaleY_;
    // Centred: ShowAll with those sizes gives an 800x500 viewport at x 100.
    viewport_ = {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
}

Size View::getVisibleSize() const { return designSize_; }

Point View::getVisibleOrigin() const { return {0, 0}; }

bool View::readPixels(std::vector<unsigned char>&, int&, int&) const { return false; }

Point View::frameToDesign(const Point& pixel) const {
    // Flip before subtracting, as the viewport origin is measured from the bottom.
    float yUp = frameSize_.height - pixel.y;
    return {(pixel.x - viewport_.origin.x) / scaleX_, (yUp - viewport_.origin.y) / scaleY_};
}

Point View::designToFrame(const Point& design) const {
    float x = design.x * scaleX_ + viewport_.origin.x;
    float yUp = design.y * scaleY_ + viewport_.origin.y;
    return {x, frameSize_.height - yUp};
}

}  // namespace engine
