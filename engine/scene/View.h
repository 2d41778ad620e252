#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    // The whole design fits, scaled evenly; bars fill the rest.
    ShowAll,
    // The design is stretched to the frame on both axes.
    ExactFit,
    // The design height spans the frame; the design width follows the frame's aspect ratio.
    FixedHeight,
    // The design width spans the frame; the design height follows the frame's aspect ratio.
    FixedWidth,
};

// The frame-buffer attributes an application asks for.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The view the director draws into: the frame in pixels (y down, as windows and touch screens
// report it) and the design resolution laid over it. Conversions between frame pixels and
// design points live here. The drawing layer derives its GL views from it.
class View {
public:
    explicit View(const std::string& title = "", const Size& frameSize = {720, 1280});
    virtual ~View();

    const std::string& getTitle() const { return title_; }
    // The frame size in pixels; re-applies the design resolution.
    virtual void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy: for fixed height, the width follows the frame.
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The part of the design space that shows, in design points, and its lower-left corner.
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The viewport in frame pixels, measured from the frame's lower-left corner.
    const Rect& getViewport() const { return viewport_; }

    // A frame pixel (origin top-left, y down) as a design point (origin bottom-left, y up).
    Point frameToDesign(const Point& pixel) const;
    // A design point as a frame pixel.
    Point designToFrame(const Point& design) const;

    // The drawing layer's hooks; headless views do nothing.
    virtual bool isOpen() const { return true; }
    // True when the view has a GL context, current on this thread, that a renderer can draw with.
    virtual bool hasGLContext() const { return false; }
    virtual void swapBuffers() {}
    virtual void close() {}
    virtual void setFrameStatisticsVisible(bool) {}
    // The frame's pixels as RGBA, top row first; false when the view has no pixels to read.
    virtual bool readPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;

private:
    void applyPolicy();

    std::string title_;
    Size frameSize_;
    Size requestedDesign_{0, 0};
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewport_;
};

}  // namespace engine
