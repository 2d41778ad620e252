/*
 * Creates, copies and queries the concrete listener kinds that the dispatcher calls. Each create
 * hands out an autoreleased object, and each clone builds on create, then copies the shared
 * settings and its own handlers.
 */
#include "engine/input/EventListener.h"

#include <algorithm>

namespace engine {

TouchOneByOneListener* TouchOneByOneListener::create() {
    auto* listener = new TouchOneByOneListener();
    // The caller owns no reference; whoever keeps the listener must retain it, as the dispatcher
    // does on registration.
    listener->autorelease();
    return listener;
}

bool TouchOneByOneListener::hasClaimed(const Touch* touch) const {
    // Matches by address, so it is the same Touch object that counts, not its contents.
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

// Claims are not copied: the clone has to see a touch begin, or be given it through claimTouch,
// before it hears its moves.
TouchOneByOneListener* TouchOneByOneListener::clone() const {
    auto* copy = create();
    copy->copySettingsFrom(*this);
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallow_ = swallow_;
    return copy;
}

TouchAllAtOnceListener* TouchAllAtOnceListener::create() {
    auto* listener = new TouchAllAtOnceListener();
    listener->autorelease();
    return listener;
}

// The list of seen touches is left out, so the clone starts with none.
TouchAllAtOnceListener* TouchAllAtOnceListener::clone() const {
    auto* copy = create();
    copy->copySettingsFrom(*this);
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

KeyboardListener* KeyboardListener::create() {
    auto* listener = new KeyboardListener();
    listener->autorelease();
    return listener;
}

KeyboardListener* KeyboardListener::clone() const {
    auto* copy = create();
    copy->copySettingsFrom(*this);
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

CustomEventListener* CustomEventListener::create(const std::string& eventName,
                                                 std::function<void(CustomEvent*)> callback) {
    auto* listener = new CustomEventListener();
    listener->eventName_ = eventName;
    listener->callback_ = std::move(callback);
    listener->autorelease();
    return listener;
}

CustomEventListener* CustomEventListener::clone() const {
    // The name and callback go in through create, which leaves only the shared settings to copy.
    auto* copy = create(eventName_, callback_);
    copy->copySettingsFrom(*this);
    return copy;
}

}  // namespace engine
