#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/input/Event.h"

namespace engine {

class Node;
class Touch;

// The base of everything that listens to the event dispatcher.
class EventListener : public RefCounted {
public:
    enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };

    Kind getKind() const { return kind_; }
    // A disabled listener is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node whose scene-graph place orders this listener; null for fixed priority.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    // A fresh, unregistered copy with the same callbacks and settings.
    virtual EventListener* clone() const = 0;
    // True when the listener has what it needs to be called.
    virtual bool checkAvailable() const { return true; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}
    void copySettingsFrom(const EventListener& other) { enabled_ = other.enabled_; }

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t addedAt_ = 0;
};

// Gets one touch at a time. `onTouchBegan` decides whether the listener claims the touch; a
// claimed touch's moves, end and cancel go to its claimers only. A swallowing claim stops the
// began from reaching later listeners.
class TouchOneByOneListener : public EventListener {
public:
    static TouchOneByOneListener* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // True while the listener holds a claim on that touch.
    bool hasClaimed(const Touch* touch) const;

    TouchOneByOneListener* clone() const override;
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

private:
    friend class EventDispatcher;
    TouchOneByOneListener() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
    std::vector<const Touch*> claimed_;
};

// Gets every touch of an event together (the ones no one-by-one listener swallowed), each
// only from its began on: a touch that began before the listener could hear it never reaches it.
class TouchAllAtOnceListener : public EventListener {
public:
    static TouchAllAtOnceListener* create();

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

    TouchAllAtOnceListener* clone() const override;
    bool checkAvailable() const override {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }

private:
    friend class EventDispatcher;
    TouchAllAtOnceListener() : EventListener(Kind::TouchAllAtOnce) {}
    // The touches whose began this listener heard; only these reach it afterwards.
    std::vector<const Touch*> seen_;
};

// Gets key presses and releases.
class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    KeyboardListener* clone() const override;
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

private:
    KeyboardListener() : EventListener(Kind::Keyboard) {}
};

// Gets custom events of one name.
class CustomEventListener : public EventListener {
public:
    static CustomEventListener* create(const std::string& eventName, std::function<void(CustomEvent*)> callback);

    const std::string& getEventName() const { return eventName_; }
    CustomEventListener* clone() const override;
    bool checkAvailable() const override { return static_cast<bool>(callback_); }

private:
    friend class EventDispatcher;
    CustomEventListener() : EventListener(Kind::Custom) {}
    std::string eventName_;
    std::function<void(CustomEvent*)> callback_;
};

}  // namespace engine
