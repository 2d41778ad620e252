#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Event.h"

namespace engine {

class EventDispatcher;
class Touch;
class View;

// Collects raw input between ticks and dispatches it at the next tick, in arrival order.
//
// The desktop window and the tests feed it through the same calls. Positions are frame pixels
// (origin top-left, y down), as a window reports them; the queue turns them into design points
// through the view. A finger that goes down while already down, or moves or lifts without
// having gone down, is ignored. Keys reach listeners as presses and releases.
class InputQueue {
public:
    InputQueue();
    ~InputQueue();

    void touchDown(int id, const Point& framePixel);
    void touchMove(int id, const Point& framePixel);
    void touchUp(int id, const Point& framePixel);
    void touchCancel(int id, const Point& framePixel);
    void keyDown(KeyCode code);
    void keyUp(KeyCode code);

    // Dispatches everything queued so far; input queued meanwhile waits for the next call.
    void dispatch(EventDispatcher& dispatcher, const View& view);
    // Drops queued input and cancels the fingers that are down (when a scene stack ends).
    void clear(EventDispatcher& dispatcher);
    // Ends every finger that is down with a cancel, so each listener that claimed or heard one
    // hears its end (a transition starts, the scenes end). Their later moves and lifts are
    // ignored, as for fingers that never went down.
    void cancelActiveTouches(EventDispatcher& dispatcher);
    std::size_t pendingCount() const;
    // Fingers down right now, after the last dispatch.
    std::size_t activeTouchCount() const { return active_.size(); }

private:
    struct Raw {
        enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp } kind;
        int id;
        Point pixel;
        KeyCode key;
    };
    void push(const Raw& raw);
    void dispatchTouch(EventDispatcher& dispatcher, const View& view, const Raw& raw);
    void dropActiveTouches();

    mutable std::mutex mutex_;
    std::vector<Raw> pending_;
    std::map<int, Touch*> active_;  // retained
};

}  // namespace engine
