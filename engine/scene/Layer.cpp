/*
 * Supplies window-sized nodes, plain or filled with one colour. A layer reads the window size when
 * it is initialised, not afterwards. The colour layer's set-ups lead to the sized initWithColour,
 * and its draw turns the stored size, colour and opacity into one quad.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/RenderQuad.h"
#include "engine/scene/Renderer.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    // Ignoring the anchor also makes the lower-left corner the pivot of scale and rotation; the
    // centre anchor still counts in the AR conversions.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

ColourLayer* ColourLayer::create(const Colour4& colour) {
    auto* layer = new ColourLayer();
    layer->initWithColour(colour);
    layer->autorelease();
    return layer;
}

ColourLayer* ColourLayer::create(const Colour4& colour, float width, float height) {
    auto* layer = new ColourLayer();
    layer->initWithColour(colour, width, height);
    layer->autorelease();
    return layer;
}

bool ColourLayer::init() { return initWithColour({0, 0, 0, 0}); }

bool ColourLayer::initWithColour(const Colour4& colour) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColour(colour, win.width, win.height);
}

bool ColourLayer::initWithColour(const Colour4& colour, float width, float height) {
    // The call is qualified because a plain init() would come back here without end. It goes first
    // because it sets the window's size, which setContentSize below replaces.
    Layer::init();
    setColour(colour.rgb());
    setOpacity(colour.a);
    setContentSize({width, height});
    return true;
}

void ColourLayer::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // Premultiplied, so that drawing into a render texture leaves the right alpha behind.
    Colour4 colour = premultipliedColour(getDisplayedColour(), getDisplayedOpacity());
    renderer->submitSolidQuad(makeRectQuad(Rect({0, 0}, size), colour), Material::blendOne,
                              Material::blendOneMinusSourceAlpha, transform);
}

}  // namespace engine
