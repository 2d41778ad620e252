/*
 * Turns raw touches into a pressed look and Began, Moved, Ended and Cancelled reports to one
 * callback. `init` builds a listener whose handlers lead to the touch methods, and `onEnter`
 * registers it. Each accepted touch is also followed by `scrollHandOver_`, which can give a drag
 * to a surrounding scroll view and so end the press. Changes of enabled or highlighted state go
 * through `onLookChanged`.
 */
#include "engine/ui/TouchWidget.h"

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/WidgetTouch.h"

namespace engine {

bool TouchWidget::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColourEnabled(true);
    setCascadeOpacityEnabled(true);
    // A repeated `init` keeps the existing listener and its settings.
    if (!listener_) {
        WidgetTouchHandlers handlers;
        handlers.began = [this](Touch* touch, Event*) { return touchBegan(touch); };
        handlers.moved = [this](Touch* touch, Event*) { touchMoved(touch); };
        handlers.ended = [this](Touch* touch, Event*) { touchEnded(touch); };
        handlers.cancelled = [this](Touch* touch, Event*) { touchCancelled(touch); };
        listener_ = createWidgetTouchListener(std::move(handlers));
    }
    return true;
}

void TouchWidget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onLookChanged();
}

void TouchWidget::setSwallowTouches(bool swallow) { listener_->setSwallowTouches(swallow); }

bool TouchWidget::isSwallowTouches() const { return listener_->isSwallowTouches(); }

bool TouchWidget::hitTest(const Point& world) const { return isWorldPointInContent(this, world); }

void TouchWidget::onEnter() {
    Node::onEnter();
    registerWidgetTouchListener(listener_.get(), this);
}

void TouchWidget::onExit() {
    // A widget that leaves mid-touch hears no more of that touch: it must not stay pressed.
    setHighlighted(false);
    scrollHandOver_.reset();
    Node::onExit();
}

bool TouchWidget::touchBegan(Touch* touch) {
    const Point& at = touch->getLocation();
    // A part a clipping ancestor cuts away is not there to be touched.
    if (!touchEnabled_ || !enabled_ || !isShownWithAncestors(this) || !hitTest(at) ||
        !ClippingNode::isWorldPointShown(getParent(), at))
        return false;
    // The callback may release the widget, so it is held until the method returns.
    KeepAlive keep(this);
    scrollHandOver_.began(this, listener_.get(), touch);
    setHighlighted(true);
    report(TouchEventType::Began);
    return true;
}

void TouchWidget::touchMoved(Touch* touch) {
    KeepAlive keep(this);
    if (scrollHandOver_.moved(touch)) {
        // The drag scrolls the view around the widget now; the press is over.
        touchCancelled(nullptr);
        return;
    }
    // The look follows the finger: sliding off releases it and sliding back presses it again.
    setHighlighted(hitTest(touch->getLocation()));
    report(TouchEventType::Moved);
}

void TouchWidget::touchEnded(Touch* touch) {
    KeepAlive keep(this);
    scrollHandOver_.ended(TouchEvent::Phase::Ended, touch);
    // Tested before the highlight goes, as a change of look could alter the widget's size.
    bool inside = hitTest(touch->getLocation());
    setHighlighted(false);
    // Lifting the finger outside the widget counts as a cancel, so Ended means a completed press.
    report(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void TouchWidget::touchCancelled(Touch* touch) {
    KeepAlive keep(this);
    if (touch) scrollHandOver_.ended(TouchEvent::Phase::Cancelled, touch);
    setHighlighted(false);
    report(TouchEventType::Cancelled);
}

void TouchWidget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onLookChanged();
}

void TouchWidget::report(TouchEventType type) {
    if (!callback_) return;
    KeepAlive keep(this);
    // A copy, so the callback may replace itself while it runs.
    TouchEventCallback callback = callback_;
    callback(this, type);
}

bool TouchWidget::loadPicture(NineSliceSprite* renderer, const std::string& name, TextureType type) {
    return type == TextureType::Frame ? renderer->initWithSpriteFrameName(name) : renderer->initWithFile(name);
}

void TouchWidget::fitRenderer(NineSliceSprite* renderer, const Size& box) {
    renderer->setPosition(box.width / 2, box.height / 2);
    const Size& own = renderer->getOriginalSize();
    // Stretches the picture to the box on each axis: a 50 × 20 picture in a 100 × 60 box gets
    // scales 2 and 3. An empty side keeps scale 1, avoiding a division by zero.
    float scaleX = own.width > 0 ? box.width / own.width : 1;
    float scaleY = own.height > 0 ? box.height / own.height : 1;
    renderer->setScale(scaleX, scaleY);
}

TouchWidget::TouchWidget() = default;

TouchWidget::~TouchWidget() = default;

}  // namespace engine
