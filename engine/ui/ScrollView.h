#pragma once

#include <string>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/ui/ClippingNode.h"

namespace engine {

class Event;
class ScrollView;
class Touch;

// Told when a scroll view's content moves or zooms. Both answers do nothing by default.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed: once per change set, and once per frame of an animated scroll.
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
    // The zoom scale changed.
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
};

// A viewport onto a content node (the container) that the finger or code moves about.
//
// Geometry: the view is anchored at its lower-left corner until told otherwise; its own content
// size is its view size, and its rectangle (0, 0) to the view size is what it shows and where
// it takes touches. The content offset is the container's
// position in the view: (0, 0) puts the container's lower-left corner on the view's. The
// container is anchored at its lower-left corner; its content size (times the zoom scale) is
// the scrolled area.
//
// Offsets: an offset set by code is taken as it is; nothing holds it within the scrolled
// area unless asked (`clampOffset`, `moveIntoBounds`). The bounds are the maximum (0, 0) and
// the minimum view size minus scrolled size on each axis, never above 0.
//
// Dragging: a touch that begins inside the view while it and its ancestors are visible (and
// no clipping ancestor hides the point) is claimed and swallowed; one touch at a time. Once
// the finger has moved past the touch slop along an allowed direction, the content follows
// it along those directions only. With bounce on (the default) the content may be dragged
// past its ends and springs back into bounds on release; with bounce off the drag stops at
// the ends. With direction None touches are claimed but nothing scrolls.
//
// Animation: an animated offset moves the container in a straight line over the duration
// and tells the delegate once per frame; a new offset request or a drag ends it.
//
// The delegate is not owned: it must outlive the view or clear itself. The view and the
// delegate (when it is reference-counted) are kept alive while the delegate is called.
class ScrollView : public ClippingNode {
public:
    enum class Direction { None, Horizontal, Vertical, Both };

    // The time an animated offset takes unless told otherwise, and a bounce back takes.
    static constexpr float animationDuration = 0.15f;
    // How far, in the view's points, a finger must move before the content follows it.
    static constexpr float defaultTouchSlop = 8.0f;

    // A view of size 0 × 0 with an empty container.
    static ScrollView* create();
    // A view of the given size showing `container`, or a new empty one when it is null.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container);
    ~ScrollView() override;

    // --- View and content ----------------------------------------------------------------
    // The view size is the node's content size.
    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }
    // Replaces the container (added as a child; the old one is removed and cleaned up); null
    // is ignored. Any animated scroll ends first.
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }

    // --- Offsets -------------------------------------------------------------------------
    // Moves the container to the offset, at once or over `animationDuration`; the delegate
    // is told. A direct set ends any animated scroll under way.
    virtual void setContentOffset(const Point& offset, bool animated = false);
    // Moves the container to the offset over `seconds`, telling the delegate every frame.
    void setContentOffsetInDuration(const Point& offset, float seconds);
    // The container's position.
    Point getContentOffset() const;
    // True while an animated offset of this view is under way.
    bool isAnimatingScroll() const;
    // Ends an animated offset where the container stands now.
    void stopAnimatedScroll();
    // The bounds of an offset that keeps the view filled.
    Point getMinContainerOffset() const;
    Point getMaxContainerOffset() const { return {0, 0}; }
    // The offset brought within the bounds.
    Point clampOffset(const Point& offset) const;
    // Moves the content back within the bounds when it lies outside them.
    void moveIntoBounds(bool animated);

    // --- Zoom ----------------------------------------------------------------------------
    // Scales the container about the view's centre, keeping the point shown there; the
    // delegate is told of the zoom and of the scroll. Scales of 0 or below are ignored.
    void setZoomScale(float scale);
    float getZoomScale() const;

    // --- Behaviour -----------------------------------------------------------------------
    // Both by default.
    virtual void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // On by default.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    // The view's own touch handling; on by default. Off, it claims no touch and a drag under
    // way ends.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchSlop(float points) { touchSlop_ = points; }
    float getTouchSlop() const { return touchSlop_; }
    // True while the view holds a touch.
    bool isDragging() const { return dragging_; }
    // True once the held touch has moved past the slop.
    bool isTouchMoved() const { return touchMoved_; }

    // A widget inside the view claims the touches that begin on it, so the view never hears
    // them; the widget hands the view each phase of such a touch first instead. Once the
    // finger has moved past the slop the view takes the gesture over and scrolls, and this
    // answers true: the widget then cancels its press and passes the rest of the touch on.
    // Before that it answers false and the widget handles the phase as usual.
    bool interceptWidgetTouch(TouchEvent::Phase phase, Touch* touch);
    // The nearest scroll view above a node, or null.
    static ScrollView* enclosing(const Node* node);

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    void onEnter() override;
    // A view that leaves the scene hears nothing more of the touch it holds, so it lets go.
    void onExit() override;
    std::string typeName() const override { return "ScrollView"; }

protected:
    ScrollView() = default;

    // Runs after every change of the offset made through the view; tells the delegate.
    // Subclasses that lay out by the offset extend it.
    virtual void didScroll();
    // Runs after every change of the zoom scale; tells the delegate.
    virtual void didZoom();

    // The touch phases of the view's own listener.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // True when a world point lies in the view's rectangle and no clipping ancestor hides it.
    bool isWorldPointInView(const Point& world) const;
    // A point of the given touch in the view's own space.
    Point touchInView(const Touch* touch) const;

    // The reference-counted object behind an interface pointer, when it is one, so that a
    // callback can keep it alive.
    template <typename Interface>
    static RefCounted* sharedObjectOf(Interface* object) {
        return dynamic_cast<RefCounted*>(object);
    }

private:
    // The drag's offset for the finger now: start offset plus the allowed part of the move.
    Point allowedMove(const Point& move) const;
    // Starts holding a touch, and follows it once it has moved past the slop.
    void beginDrag(const Touch* touch);
    void followDrag(const Touch* touch);
    bool isHeldTouch(const Touch* touch) const;
    // Lets go of the held touch; bounces back when the drag moved the content.
    void endDrag();
    // One frame of an animated scroll, and its end.
    void animatedScrollStep();
    void finishAnimatedScroll();

    Retained<Node> container_;
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;

    Retained<TouchOneByOneListener> listener_;
    bool touchEnabled_ = false;
    float touchSlop_ = defaultTouchSlop;
    bool dragging_ = false;
    bool touchMoved_ = false;
    int heldTouchId_ = 0;
    Point touchStart_;  // in the view's space
    Point dragOrigin_;  // the offset when the touch began

    Retained<Action> animation_;
};

}  // namespace engine
