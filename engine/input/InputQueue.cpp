/*
 * Buffers raw touch and key input, then replays it in arrival order as dispatcher events. The
 * input calls only append to a pending list; dispatching takes that list over and turns each entry
 * into a key event or, by way of the finger map, a touch event in design points. The map holds one
 * retained Touch per finger id across dispatches, so a finger keeps the same object from its down
 * to its up or cancel. The mutex covers the pending list alone; the map is used without it, so
 * dispatching, clearing and cancelling must not run concurrently.
 */
#include "engine/input/InputQueue.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/View.h"

namespace engine {

InputQueue::InputQueue() = default;

// The dispatcher may be gone by now: the fingers go without a word.
InputQueue::~InputQueue() { dropActiveTouches(); }

void InputQueue::push(const Raw& raw) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(raw);
}

void InputQueue::touchDown(int id, const Point& p) { push({Raw::Kind::Down, id, p, KeyCode::None}); }
void InputQueue::touchMove(int id, const Point& p) { push({Raw::Kind::Move, id, p, KeyCode::None}); }
void InputQueue::touchUp(int id, const Point& p) { push({Raw::Kind::Up, id, p, KeyCode::None}); }
void InputQueue::touchCancel(int id, const Point& p) { push({Raw::Kind::Cancel, id, p, KeyCode::None}); }
void InputQueue::keyDown(KeyCode code) { push({Raw::Kind::KeyDown, 0, {}, code}); }
void InputQueue::keyUp(KeyCode code) { push({Raw::Kind::KeyUp, 0, {}, code}); }

std::size_t InputQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

void InputQueue::dispatch(EventDispatcher& dispatcher, const View& view) {
    std::vector<Raw> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Listeners run after the lock is released, so one that queues input does not block on
        // this non-recursive mutex.
        batch.swap(pending_);
    }
    for (const Raw& raw : batch) {
        if (raw.kind == Raw::Kind::KeyDown || raw.kind == Raw::Kind::KeyUp) {
            KeyEvent event(raw.key, raw.kind == Raw::Kind::KeyDown);
            dispatcher.dispatchKeyEvent(event);
        } else {
            dispatchTouch(dispatcher, view, raw);
        }
    }
}

void InputQueue::dispatchTouch(EventDispatcher& dispatcher, const View& view, const Raw& raw) {
    Point design = view.frameToDesign(raw.pixel);
    auto found = active_.find(raw.id);
    TouchEvent::Phase phase;
    Touch* touch = nullptr;
    switch (raw.kind) {
        case Raw::Kind::Down:
            if (found != active_.end()) return;
            touch = new Touch(raw.id, design);
            // The map takes over the reference that came with `new`, so there is no extra retain
            // here.
            active_[raw.id] = touch;
            phase = TouchEvent::Phase::Began;
            break;
        case Raw::Kind::Move:
            if (found == active_.end()) return;
            touch = found->second;
            touch->moveTo(design);
            phase = TouchEvent::Phase::Moved;
            break;
        default:
            if (found == active_.end()) return;
            touch = found->second;
            touch->moveTo(design);
            phase = raw.kind == Raw::Kind::Up ? TouchEvent::Phase::Ended : TouchEvent::Phase::Cancelled;
            // Erased before the listeners run: one that cancels the active touches then cannot
            // reach this touch and release it a second time.
            active_.erase(found);
            break;
    }
    TouchEvent event(phase, {touch});
    dispatcher.dispatchTouchEvent(event);
    // Ended and cancelled touches were taken off the active list; this drops the last hold.
    if (phase == TouchEvent::Phase::Ended || phase == TouchEvent::Phase::Cancelled) touch->release();
}

void InputQueue::clear(EventDispatcher& dispatcher) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.clear();
    }
    cancelActiveTouches(dispatcher);
}

void InputQueue::cancelActiveTouches(EventDispatcher& dispatcher) {
    std::map<int, Touch*> cancelled;
    // Emptying the map first means a nested call from a listener finds no finger to cancel or
    // release again.
    cancelled.swap(active_);
    for (auto& entry : cancelled) {
        TouchEvent event(TouchEvent::Phase::Cancelled, {entry.second});
        dispatcher.dispatchTouchEvent(event);
        entry.second->release();
    }
}

void InputQueue::dropActiveTouches() {
    for (auto& entry : active_) entry.second->release();
    active_.clear();
}

}  // namespace engine
