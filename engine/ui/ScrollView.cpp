/*
 * Shows a movable content node through a clipped viewport, scrolled by code or by touch. Offset
 * changes made here move the container and then report through didScroll. A slide is an action on
 * the container paired with a scheduled step that reports each frame, and the two must be started
 * and cleared together. A drag runs from beginDrag through followDrag to endDrag, fed either by
 * the view's own listener or by a widget through interceptWidgetTouch; both routes share the same
 * drag state, which admits one touch at a time.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/action/CallFunction.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetTouch.h"

namespace engine {
namespace {

// The tag and timer key of a view's own animated scroll.
constexpr int animatedScrollTag = 0x5c011;
const char* const animatedScrollKey = "ScrollView.animatedScroll";

}  // namespace

ScrollView* ScrollView::create() { return create(Size(), nullptr); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    return autoreleasedIfInitialised(view, view->initWithViewSize(viewSize, container));
}

bool ScrollView::init() { return initWithViewSize(Size(), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ClippingNode::init()) return false;
    setAnchorPoint({0, 0});
    setContentSize(viewSize);
    // From here on container_ stays non-null, since setContainer ignores null. The offset and zoom
    // methods rely on this and use it unchecked.
    setContainer(container ? container : Node::create());
    setTouchEnabled(true);
    return true;
}

ScrollView::~ScrollView() {
    // The animation's last step calls back into this view: it must not outlive it. Without a
    // director every action is gone already.
    if (animation_ && container_ && Director::existingInstance()) container_->stopAction(animation_.get());
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_.get()) return;
    // The slide runs on the old container, so it is stopped while container_ still points there.
    // On the first call there is no container, but then there is no animation to stop on it
    // either.
    stopAnimatedScroll();
    // The parent is checked because the old container may have been moved to another node since.
    if (container_ && container_->getParent() == this) Node::removeChild(container_.get(), true);
    container_ = container;
    container->setAnchorPoint({0, 0});
    // The node's own form that forwards to no other: subclasses may send `addChild` elsewhere,
    // but the container is the view's own child.
    Node::addChild(container, container->getLocalZOrder(), container->getTag());
}

// --- Offsets ---------------------------------------------------------------------------------

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, animationDuration);
        return;
    }
    // A slide left running would overwrite the new position on its next frame.
    stopAnimatedScroll();
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
    stopAnimatedScroll();
    Sequence* slide =
        Sequence::create(MoveTo::create(seconds, offset), CallFunction::create([this] { finishAnimatedScroll(); }));
    slide->setTag(animatedScrollTag);
    animation_ = slide;
    container_->runAction(slide);
    // The delegate hears of every frame of the slide, after the actions have moved the container.
    schedule([this](float) { animatedScrollStep(); }, animatedScrollKey);
}

Point ScrollView::getContentOffset() const { return container_->getPosition(); }

bool ScrollView::isAnimatingScroll() const {
    // Whoever stops the container's actions ends the slide too; the action manager knows.
    return animation_ && container_->getActionByTag(animatedScrollTag) == animation_.get();
}

void ScrollView::stopAnimatedScroll() {
    if (animation_) {
        container_->stopAction(animation_.get());
        animation_ = nullptr;
    }
    unschedule(animatedScrollKey);
}

void ScrollView::animatedScrollStep() {
    // A slide stopped from outside never reaches its closing callback, so this step notices and
    // removes the timer.
    if (!isAnimatingScroll()) {
        stopAnimatedScroll();
        return;
    }
    didScroll();
}

// Runs from within the slide's own sequence, so it only lets go of the action instead of stopping
// it. The scheduled step is gone by then, and the last didScroll reports the final position.
void ScrollView::finishAnimatedScroll() {
    animation_ = nullptr;
    unschedule(animatedScrollKey);
    didScroll();
}

// A view 100 wide over content 300 wide at scale 1 gives a minimum of -200. Content 60 wide would
// give 40, which is capped at 0, so both bounds are 0 and it rests at the lower-left. The cap also
// keeps the minimum from exceeding the maximum, as std::clamp requires.
Point ScrollView::getMinContainerOffset() const {
    const Size& view = getViewSize();
    const Size& content = container_->getContentSize();
    return {std::min(0.0f, view.width - content.width * container_->getScaleX()),
            std::min(0.0f, view.height - content.height * container_->getScaleY())};
}

Point ScrollView::clampOffset(const Point& offset) const {
    Point low = getMinContainerOffset();
    Point high = getMaxContainerOffset();
    return {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
}

void ScrollView::moveIntoBounds(bool animated) {
    Point offset = getContentOffset();
    Point inside = clampOffset(offset);
    // Content already within its bounds is left alone, and no notification is sent.
    if (inside != offset) setContentOffset(inside, animated);
}

// --- Zoom ------------------------------------------------------------------------------------

void ScrollView::setZoomScale(float scale) {
    float old = getZoomScale();
    if (scale <= 0 || scale == old) return;
    stopAnimatedScroll();
    const Size& view = getViewSize();
    Point centre(view.width / 2, view.height / 2);
    // The content point under the view's centre, in unscaled units. With a view 100 wide, offset
    // -50 and scale 1, it is 50 + 50 = 100; at scale 2 the container goes to 50 - 200 = -150, and
    // (50 + 150) / 2 is 100 again. The new offset is not clamped.
    Point shown = (centre - getContentOffset()) / old;
    container_->setScale(scale);
    container_->setPosition(centre - shown * scale);
    didZoom();
    didScroll();
}

float ScrollView::getZoomScale() const { return container_->getScaleX(); }

// --- Behaviour -------------------------------------------------------------------------------

void ScrollView::setDirection(Direction direction) { direction_ = direction; }

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        if (listener_ && listener_->isRegistered())
            Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
        // With its listener removed the view won't hear the touch end, so the drag is dropped
        // here. No bounce starts, and the content stays where it is.
        dragging_ = touchMoved_ = false;
        return;
    }
    // The listener is made once and reused when touch is switched back on. Its callbacks go
    // through the virtual touch methods, so subclass overrides take effect.
    if (!listener_) {
        listener_ = createWidgetTouchListener({
            [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); },
            [this](Touch* touch, Event* event) { onTouchMoved(touch, event); },
            [this](Touch* touch, Event* event) { onTouchEnded(touch, event); },
            [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); },
        });
    }
    registerWidgetTouchListener(listener_.get(), this);
}

void ScrollView::onEnter() {
    ClippingNode::onEnter();
    // A clean-up drops a node's listeners; a view that comes back must still take touches.
    if (touchEnabled_) registerWidgetTouchListener(listener_.get(), this);
}

void ScrollView::onExit() {
    // Cleared directly rather than through endDrag, which could start a bounce on a view that is
    // leaving.
    dragging_ = touchMoved_ = false;
    ClippingNode::onExit();
}

// --- Notifications ---------------------------------------------------------------------------

void ScrollView::didScroll() {
    ScrollViewDelegate* delegate = delegate_;
    if (!delegate) return;
    KeepAlive keepView(this);
    KeepAlive keepDelegate(sharedObjectOf(delegate));
    delegate->scrollViewDidScroll(this);
}

void ScrollView::didZoom() {
    ScrollViewDelegate* delegate = delegate_;
    if (!delegate) return;
    KeepAlive keepView(this);
    KeepAlive keepDelegate(sharedObjectOf(delegate));
    delegate->scrollViewDidZoom(this);
}

// --- Touches ---------------------------------------------------------------------------------

bool ScrollView::isWorldPointInView(const Point& world) const {
    // The clipping test starts at the parent because the first test already covers the view's own
    // rectangle.
    return isWorldPointInContent(this, world) && ClippingNode::isWorldPointShown(getParent(), world);
}

// The view's space does not move with the container, so scrolling the content does not alter the
// measured finger movement.
Point ScrollView::touchInView(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// With Vertical, a move of (30, 5) becomes (0, 5), which stays within the default slop of 8, so a
// mostly sideways swipe starts no scroll.
Point ScrollView::allowedMove(const Point& move) const {
    switch (direction_) {
        case Direction::None:
            return {0, 0};
        case Direction::Horizontal:
            return {move.x, 0};
        case Direction::Vertical:
            return {0, move.y};
        case Direction::Both:
            break;
    }
    return move;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // dragging_ is also set for a touch held through interceptWidgetTouch, so a second finger is
    // refused on either route.
    if (!touchEnabled_ || dragging_ || !isShownWithAncestors(this) || !isWorldPointInView(touch->getLocation()))
        return false;
    beginDrag(touch);
    return true;
}

// A running slide is left alone here; followDrag stops it once the slop is passed, so a mere tap
// does not interrupt it.
void ScrollView::beginDrag(const Touch* touch) {
    dragging_ = true;
    touchMoved_ = false;
    heldTouchId_ = touch->getId();
    touchStart_ = touchInView(touch);
    dragOrigin_ = getContentOffset();
}

bool ScrollView::isHeldTouch(const Touch* touch) const { return dragging_ && touch->getId() == heldTouchId_; }

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (isHeldTouch(touch)) followDrag(touch);
}

// The move is the total since the touch began, not the last step. The slop is not subtracted: a
// first move of 10 against a slop of 8 shifts the content by the full 10. Once touchMoved_ is set,
// the finger may come back within the slop and still scroll.
void ScrollView::followDrag(const Touch* touch) {
    Point move = allowedMove(touchInView(touch) - touchStart_);
    if (!touchMoved_) {
        if (move.length() <= touchSlop_) return;
        // The finger takes over from any slide; the content then follows it from where it is.
        touchMoved_ = true;
        stopAnimatedScroll();
        dragOrigin_ = getContentOffset();
    }
    Point offset = dragOrigin_ + move;
    setContentOffset(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (isHeldTouch(touch)) endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (isHeldTouch(touch)) endDrag();
}

bool ScrollView::interceptWidgetTouch(TouchEvent::Phase phase, Touch* touch) {
    if (!touch) return false;
    // touchMoved_ is read after followDrag returns, so the view must outlive any delegate callback
    // made on the way.
    KeepAlive keep(this);
    switch (phase) {
        case TouchEvent::Phase::Began:
            // The view's own drag or a direction of None leave the widget its touch. The view
            // holds the touch beside the widget, so the rest of it reaches the view once the
            // widget lets go, or leaves the scene mid-touch.
            if (touchEnabled_ && !dragging_ && direction_ != Direction::None &&
                Director::getInstance()->getEventDispatcher()->claimTouch(listener_.get(), touch))
                beginDrag(touch);
            return false;
        case TouchEvent::Phase::Moved:
            if (!isHeldTouch(touch)) return false;
            followDrag(touch);
            return touchMoved_;
        case TouchEvent::Phase::Ended:
        case TouchEvent::Phase::Cancelled: {
            if (!isHeldTouch(touch)) return false;
            // Read before endDrag clears it.
            bool taken = touchMoved_;
            endDrag();
            return taken;
        }
    }
    return false;
}

// The search begins at the parent, so a scroll view passed in finds the one around it and not
// itself.
ScrollView* ScrollView::enclosing(const Node* node) {
    for (Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    return nullptr;
}

// Only a drag that passed the slop can bounce. With bounce off, followDrag has already clamped
// each offset, so there is nothing to bring back.
void ScrollView::endDrag() {
    bool moved = touchMoved_;
    dragging_ = touchMoved_ = false;
    if (moved && bounceable_) moveIntoBounds(true);
}

}  // namespace engine
