#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;
class Touch;

// Keys the game listens to; the desktop maps its keys onto them.
enum class KeyCode { None, Back, Menu, Enter, Space, Left, Right, Up, Down, Other };

// The base of the events the dispatcher hands to listeners.
class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // The node of the listener being called now (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    // Stops the event from reaching further listeners.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

// A change of one or more touches.
class TouchEvent : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    TouchEvent(Phase phase, std::vector<Touch*> touches)
        : Event(Type::Touch), phase_(phase), touches_(std::move(touches)) {}
    Phase getPhase() const { return phase_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    Phase phase_;
    std::vector<Touch*> touches_;
};

// A key going down or up.
class KeyEvent : public Event {
public:
    KeyEvent(KeyCode code, bool pressed) : Event(Type::Keyboard), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

// A named event with an optional pointer the sender owns.
class CustomEvent : public Event {
public:
    CustomEvent(std::string name, void* userData) : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

}  // namespace engine
