#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

namespace engine {

class EventListener;
class Node;
class Touch;

// Hands events to listeners.
//
// Order: fixed-priority listeners below 0 (lowest first), then scene-graph listeners, topmost
// node first (exactly the reverse of drawing order), then fixed-priority listeners of 0 and
// above. Scene-graph listeners of nodes that are not running, or are paused, are skipped;
// visibility is not looked at (listeners test it themselves).
//
// Re-entrancy: a listener added while an event is being dispatched takes no part in that
// event; one removed during it is not called again. Each listener and its node are kept alive
// for the length of their callback, and the callback itself too, even when it replaces itself.
// A listener hears only the touches it saw begin.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers (and retains) a listener ordered by the node's place in the scene graph.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Registers (and retains) a listener with a fixed priority; 0 is not allowed.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A convenience for custom events; returns the registered listener.
    EventListener* addCustomEventListener(const std::string& name, std::function<void(CustomEvent*)> callback);

    void removeEventListener(EventListener* listener);
    // Removes the listeners of a node, and of its descendants when `recursive`.
    void removeEventListenersForTarget(const Node* node, bool recursive);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    // Scene-graph listeners of a node, registered now.
    std::vector<EventListener*> listenersForTarget(const Node* node) const;

    // Lets a registered listener hold a touch as if it had claimed it at its began: its moves
    // and end reach the listener from now on (after the claimers before it, as ever). A scroll
    // view does so for the touches the widgets inside it claimed. False when it cannot.
    bool claimTouch(TouchOneByOneListener* listener, Touch* touch);
    // Drops a listener's claim on a touch without telling it: it hears no more of that touch.
    void releaseTouch(TouchOneByOneListener* listener, const Touch* touch);

    // Switches dispatching off and on (the director does so while a transition runs).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Dispatches one touch change; each touch goes through the one-by-one listeners in turn,
    // then the ones nobody swallowed reach the all-at-once listeners.
    void dispatchTouchEvent(TouchEvent& event);
    void dispatchKeyEvent(KeyEvent& event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

private:
    std::vector<EventListener*> orderedListeners(EventListener::Kind kind) const;
    bool isCallable(const EventListener* listener) const;
    void dispatchOneByOne(TouchEvent& event, std::vector<Touch*>& remaining);
    void dispatchAllAtOnce(TouchEvent& event, const std::vector<Touch*>& touches);
    // The touches of an event a listener of the all-at-once kind may hear: those it saw begin.
    static std::vector<Touch*> touchesHeardBy(TouchAllAtOnceListener& listener, TouchEvent::Phase phase,
                                              const std::vector<Touch*>& touches);
    void addListener(EventListener* listener);
    // The touches a touch listener holds (claimed, or seen begin); null for other kinds.
    static std::vector<const Touch*>* heldTouches(EventListener* listener);
    void dropClaims(const std::vector<Touch*>& touches);

    std::vector<EventListener*> listeners_;  // retained, in order of registration
    std::uint64_t dispatchDepth_ = 0;
    std::uint64_t dispatchStamp_ = 0;  // listeners added at or after the current stamp wait
    bool enabled_ = true;
};

}  // namespace engine
