#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollHandOver.h"

namespace engine {

class Event;
class NineSliceSprite;
class Touch;
class TouchOneByOneListener;

// Where a widget's picture comes from: a picture file, or a frame of the sprite-frame cache.
enum class TextureType { LocalFile, Frame };

// The base of the widgets that take touches as a whole: the widget button and the widget image
// view.
//
// A touch that begins inside the widget's content rectangle (in its own space, so rotation and
// scale count) is claimed and swallowed, provided touches are enabled, the widget is enabled,
// it and every ancestor are visible and no clipping ancestor cuts the point away; otherwise the
// touch passes to whatever lies behind. Inside a scroll view, a touch that moves past the
// view's slop becomes the view's drag and the widget's press ends as cancelled. While a
// claimed touch lasts, the widget is highlighted (pressed) exactly while the finger is inside.
//
// The touch-event callback hears, for each claimed touch: began; moved at every move (also after
// the widget was disabled meanwhile, so callers test `isEnabled` themselves); and then ended
// when the finger lifts inside, or cancelled when it lifts outside or the system cancels it.
// The widget is kept alive for the length of each call.
//
// Colour and opacity cascade to the children, and so to the pictures that draw the widget.
class TouchWidget : public Node {
public:
    // The phases the touch-event callback reports, in this order of the enumeration.
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    // Receives the widget and the phase of the touch.
    using TouchEventCallback = std::function<void(Node* sender, TouchEventType type)>;

    // Anchored at the centre, touches on, enabled, cascading colour and opacity.
    bool init() override;

    // A disabled widget claims nothing and shows its disabled look.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A widget with touches off claims nothing but keeps its look.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Whether a claimed touch is kept from the listeners behind; true by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Replaces the touch-event callback; an empty one removes it.
    void setTouchEventCallback(TouchEventCallback callback) { callback_ = std::move(callback); }

    // True while a claimed touch is down inside the widget.
    bool isHighlighted() const { return highlighted_; }
    // True when a world point falls inside the widget's content rectangle.
    virtual bool hitTest(const Point& world) const;

    // Registers the touch listener (again, after a clean-up).
    void onEnter() override;
    // Drops the highlight: the rest of a touch in progress will not reach the widget.
    void onExit() override;

    ~TouchWidget() override;

protected:
    TouchWidget();

    // Called whenever the enabled flag or the highlight changes, for subclasses to show their look.
    virtual void onLookChanged() {}
    // Loads a picture into a renderer from a file or a frame; false when it cannot be found.
    static bool loadPicture(NineSliceSprite* renderer, const std::string& name, TextureType type);
    // Centres a renderer in a box and scales its picture to fill the box.
    static void fitRenderer(NineSliceSprite* renderer, const Size& box);

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    // Null when the press ends without a touch phase (the scroll view took the touch over).
    void touchCancelled(Touch* touch);
    void setHighlighted(bool highlighted);
    void report(TouchEventType type);

    Retained<TouchOneByOneListener> listener_;
    ScrollHandOver scrollHandOver_;
    TouchEventCallback callback_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
};

}  // namespace engine
