/*
 * Keeps a flat list of retained listeners and, for each event, builds an ordered snapshot of one
 * kind, retains it and calls the listeners that are still callable when their turn comes. The
 * snapshot lets callbacks add or remove listeners during the loop: removal clears a flag that
 * isCallable tests, and addition is held back by a stamp that DispatchScope advances. A touch
 * event goes through dispatchOneByOne first, and what it leaves over goes to dispatchAllAtOnce.
 * Both rely on touch lists stored in the listeners, which are cleaned when touches end or a
 * listener is removed.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Compares pointers only and never reads the touch, and does nothing when the touch is not in the
// list.
void forget(std::vector<const Touch*>& held, const Touch* touch) {
    held.erase(std::remove(held.begin(), held.end(), touch), held.end());
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// Both public ways of registering end here, after they have checked `registered_`; a listener is
// therefore in the list at most once, with one matching retain.
void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    // Remembers the stamp of the current or latest dispatch, which isCallable compares to tell a
    // newcomer from an older listener.
    listener->addedAt_ = dispatchStamp_;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener that is already registered keeps its present node and priority; it must be
    // removed before it can be registered differently.
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_ || priority == 0) return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    addListener(listener);
}

EventListener* EventDispatcher::addCustomEventListener(const std::string& name,
                                                       std::function<void(CustomEvent*)> callback) {
    CustomEventListener* listener = CustomEventListener::create(name, std::move(callback));
    // Priority 1 places it after the scene-graph listeners and those with negative priorities.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// A null or unregistered listener is not found in the list, so removing twice is harmless to the
// reference count.
void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    // A dispatch in progress may still have this listener in its snapshot; the cleared flag is
    // what keeps it from being called again.
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Touches it held may be gone by the time it comes back; it starts afresh then.
    if (std::vector<const Touch*>* held = heldTouches(listener)) held->clear();
    // This may drop the last reference, so it has to stay the final use of the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (!node) return;
    // Matches are collected first because removeEventListener erases from `listeners_`, which
    // would invalidate the iterators of a loop over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
    if (recursive)
        for (const Node* child : node->getOwnChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->getKind() == EventListener::Kind::Custom && static_cast<CustomEventListener*>(l)->eventName_ == name)
            doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    // Iterates over a copy, since each removal shrinks the member list.
    std::vector<EventListener*> doomed = listeners_;
    for (EventListener* l : doomed) removeEventListener(l);
}

std::vector<EventListener*> EventDispatcher::listenersForTarget(const Node* node) const {
    std::vector<EventListener*> found;
    for (EventListener* l : listeners_)
        if (l->node_ == node) found.push_back(l);
    return found;
}

// Records the touch without calling onTouchBegan. Claiming it twice still leaves one entry, so the
// single erase at the end of the touch removes the claim completely.
bool EventDispatcher::claimTouch(TouchOneByOneListener* listener, Touch* touch) {
    if (!listener || !touch || !listener->registered_) return false;
    if (!listener->hasClaimed(touch)) listener->claimed_.push_back(touch);
    return true;
}

void EventDispatcher::releaseTouch(TouchOneByOneListener* listener, const Touch* touch) {
    if (listener) forget(listener->claimed_, touch);
}

// Gives removal and dropClaims one way to clean up both touch kinds, whose lists are separate
// members of different classes.
std::vector<const Touch*>* EventDispatcher::heldTouches(EventListener* listener) {
    switch (listener->getKind()) {
        case EventListener::Kind::TouchOneByOne:
            return &static_cast<TouchOneByOneListener*>(listener)->claimed_;
        case EventListener::Kind::TouchAllAtOnce:
            return &static_cast<TouchAllAtOnceListener*>(listener)->seen_;
        default:
            return nullptr;
    }
}

// Asked again right before each call, not once per event, because an earlier callback may have
// removed or disabled the listener or paused its node.
bool EventDispatcher::isCallable(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_ || !listener->checkAvailable()) return false;
    // The first dispatch raises the stamp from 0 to 1. A listener added before it holds 0 and may
    // be called; one added inside it holds 1 and waits until the next outermost dispatch makes the
    // stamp 2. A listener removed and added again during a dispatch waits as well.
    if (listener->addedAt_ >= dispatchStamp_ && dispatchDepth_ > 0) return false;
    if (const Node* node = listener->node_) return node->isRunning() && !node->isPaused();
    return true;
}

// Builds a new vector of one kind on each call, so later changes to `listeners_` do not disturb a
// loop over the result. Whether a listener may be called is not decided here but in isCallable.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Kind kind) const {
    std::vector<EventListener*> low, graph, high;
    // Noted so that the walk over the scene is skipped when no listener of this kind has a node.
    bool anyGraph = false;
    for (EventListener* l : listeners_) {
        if (l->getKind() != kind) continue;
        if (l->node_)
            anyGraph = true;
        else if (l->fixedPriority_ < 0)
            low.push_back(l);
        else
            high.push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // The stable sort keeps listeners of equal priority in their order of registration.
    std::stable_sort(low.begin(), low.end(), byPriority);
    std::stable_sort(high.begin(), high.end(), byPriority);

    if (anyGraph) {
        // Listeners of one node keep their order of registration; nodes go topmost first.
        Scene* scene = Director::getInstance()->getRunningScene();
        // Without a running scene the scene-graph listeners are left out; the fixed-priority ones
        // are still returned.
        if (scene) {
            std::vector<Node*> drawOrder;
            scene->walkInVisitOrder([&](Node* n) { drawOrder.push_back(n); });
            // Reading the visit order backwards puts the node drawn last first. Nodes outside the
            // running scene are never met, so their listeners drop out. The cost is visited nodes
            // times registered listeners.
            for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it)
                for (EventListener* l : listeners_)
                    if (l->getKind() == kind && l->node_ == *it) graph.push_back(l);
        }
    }
    std::vector<EventListener*> ordered;
    ordered.reserve(low.size() + graph.size() + high.size());
    ordered.insert(ordered.end(), low.begin(), low.end());
    ordered.insert(ordered.end(), graph.begin(), graph.end());
    ordered.insert(ordered.end(), high.begin(), high.end());
    return ordered;
}

namespace {

// Holds every listener of a dispatch (and their nodes) for its whole length.
class KeepAllAlive {
public:
    // Works on its own copy of the list, so the destructor releases exactly the listeners retained
    // here.
    explicit KeepAllAlive(const std::vector<EventListener*>& listeners) : listeners_(listeners) {
        for (EventListener* l : listeners_) l->retain();
    }
    ~KeepAllAlive() {
        for (EventListener* l : listeners_) l->release();
    }

private:
    std::vector<EventListener*> listeners_;
};

using TouchBeganCallback = std::function<bool(Touch*, Event*)>;

// Calls a copy of a handler, if it is set: the handler may replace or clear itself while it
// runs, which must not destroy the function being executed.
template <typename Callback, typename... Args>
void callCopy(const Callback& handler, Args&&... args) {
    if (!handler) return;
    Callback copy = handler;
    copy(std::forward<Args>(args)...);
}

// Marks a dispatch in progress, so listeners added during it wait for the next event.
class DispatchScope {
public:
    DispatchScope(std::uint64_t& depth, std::uint64_t& stamp) : depth_(depth) {
        // Only the outermost dispatch advances the stamp. If a nested one did too, a listener
        // added during the outer event could be called before that event is over.
        if (depth_++ == 0) ++stamp;
    }
    ~DispatchScope() { --depth_; }

private:
    std::uint64_t& depth_;
};

}  // namespace

// Takes each touch through all listeners before the next touch. On return `remaining` holds the
// touches no listener swallowed: with touches 1 and 2, if a swallowing listener claims 1, only 2
// is left for the all-at-once listeners.
void EventDispatcher::dispatchOneByOne(TouchEvent& event, std::vector<Touch*>& remaining) {
    std::vector<EventListener*> ordered = orderedListeners(EventListener::Kind::TouchOneByOne);
    if (ordered.empty()) return;
    KeepAllAlive keep(ordered);
    std::vector<Touch*> unswallowed;
    for (Touch* touch : remaining) {
        bool swallowed = false;
        for (EventListener* base : ordered) {
            auto* l = static_cast<TouchOneByOneListener*>(base);
            if (!isCallable(l)) continue;
            Node* node = l->node_;
            // The callback may remove the listener, which clears its `node_`; the local pointer
            // and this guard keep the node usable until the call is over.
            KeepAlive keepNode(node);
            event.setCurrentTarget(node);
            bool claims = false;
            switch (event.getPhase()) {
                case TouchEvent::Phase::Began:
                    // Each handler is copied for its call: it may replace itself while it runs.
                    if (TouchBeganCallback began = l->onTouchBegan; began(touch, &event)) {
                        claims = true;
                        // A listener that removed itself in its callback must not gain a claim, as
                        // removal has already emptied its list. Its claim still counts for
                        // swallowing below.
                        if (l->registered_) l->claimed_.push_back(touch);
                    }
                    break;
                case TouchEvent::Phase::Moved:
                    if (l->hasClaimed(touch)) {
                        claims = true;
                        callCopy(l->onTouchMoved, touch, &event);
                    }
                    break;
                case TouchEvent::Phase::Ended:
                case TouchEvent::Phase::Cancelled:
                    if (l->hasClaimed(touch)) {
                        claims = true;
                        // The claim is dropped before the callback, so hasClaimed is already false
                        // for this touch while the handler runs.
                        l->claimed_.erase(std::find(l->claimed_.begin(), l->claimed_.end(), touch));
                        callCopy(event.getPhase() == TouchEvent::Phase::Ended ? l->onTouchEnded : l->onTouchCancelled,
                                 touch, &event);
                    }
                    break;
            }
            // Swallowing needs a claim as well as the flag: a swallowing listener that declined
            // the touch at its began lets it pass.
            if (claims && l->swallow_) {
                swallowed = true;
                break;
            }
            // Stopping ends the whole event, not just this touch: the check after this loop leaves
            // the outer loop too, and dispatchTouchEvent then skips the all-at-once listeners.
            if (event.isStopped()) break;
        }
        if (!swallowed) unswallowed.push_back(touch);
        if (event.isStopped()) break;
    }
    remaining.swap(unswallowed);
}

void EventDispatcher::dispatchAllAtOnce(TouchEvent& event, const std::vector<Touch*>& touches) {
    if (touches.empty()) return;
    std::vector<EventListener*> ordered = orderedListeners(EventListener::Kind::TouchAllAtOnce);
    KeepAllAlive keep(ordered);
    const TouchEvent::Phase phase = event.getPhase();
    for (EventListener* base : ordered) {
        auto* l = static_cast<TouchAllAtOnceListener*>(base);
        if (!isCallable(l)) continue;
        // Runs after isCallable, so a listener that was disabled or paused at the began records
        // nothing and also misses the later phases of those touches.
        std::vector<Touch*> heard = touchesHeardBy(*l, phase, touches);
        if (heard.empty()) continue;
        KeepAlive keepNode(l->node_);
        event.setCurrentTarget(l->node_);
        switch (phase) {
            case TouchEvent::Phase::Began:
                callCopy(l->onTouchesBegan, heard, &event);
                break;
            case TouchEvent::Phase::Moved:
                callCopy(l->onTouchesMoved, heard, &event);
                break;
            case TouchEvent::Phase::Ended:
                callCopy(l->onTouchesEnded, heard, &event);
                break;
            case TouchEvent::Phase::Cancelled:
                callCopy(l->onTouchesCancelled, heard, &event);
                break;
        }
        if (event.isStopped()) break;
    }
}

// A began both records the touches and returns them all; other phases return the recorded ones in
// the order of the event. Entries are not erased here at the end of a touch, since dropClaims does
// that after the dispatch.
std::vector<Touch*> EventDispatcher::touchesHeardBy(TouchAllAtOnceListener& listener, TouchEvent::Phase phase,
                                                    const std::vector<Touch*>& touches) {
    auto& seen = listener.seen_;
    if (phase == TouchEvent::Phase::Began) {
        seen.insert(seen.end(), touches.begin(), touches.end());
        return touches;
    }
    std::vector<Touch*> heard;
    for (Touch* t : touches)
        if (std::find(seen.begin(), seen.end(), t) != seen.end()) heard.push_back(t);
    return heard;
}

// Covers registered listeners only; a removed one had its list cleared on removal.
void EventDispatcher::dropClaims(const std::vector<Touch*>& touches) {
    for (EventListener* l : listeners_) {
        std::vector<const Touch*>* held = heldTouches(l);
        if (!held) continue;
        for (Touch* t : touches) forget(*held, t);
    }
}

void EventDispatcher::dispatchTouchEvent(TouchEvent& event) {
    const bool lastOfTouch =
        event.getPhase() == TouchEvent::Phase::Ended || event.getPhase() == TouchEvent::Phase::Cancelled;
    if (enabled_) {
        DispatchScope scope(dispatchDepth_, dispatchStamp_);
        // A working copy that dispatchOneByOne narrows down, while the event keeps its full list.
        std::vector<Touch*> remaining = event.getTouches();
        for (Touch* t : remaining) t->retain();
        // Swallowed touches disappear from `remaining`, so this second copy is needed to release
        // every touch retained above.
        std::vector<Touch*> all = remaining;
        dispatchOneByOne(event, remaining);
        if (!event.isStopped()) dispatchAllAtOnce(event, remaining);
        for (Touch* t : all) t->release();
    }
    // A finger that lifted is gone for every claimer, also for those that could not be called
    // (dispatching off, node covered by another scene): no claim may outlive its touch.
    if (lastOfTouch) dropClaims(event.getTouches());
}

void EventDispatcher::dispatchKeyEvent(KeyEvent& event) {
    if (!enabled_) return;
    DispatchScope scope(dispatchDepth_, dispatchStamp_);
    std::vector<EventListener*> ordered = orderedListeners(EventListener::Kind::Keyboard);
    KeepAllAlive keep(ordered);
    for (EventListener* base : ordered) {
        auto* l = static_cast<KeyboardListener*>(base);
        if (!isCallable(l)) continue;
        KeepAlive keepNode(l->node_);
        event.setCurrentTarget(l->node_);
        // Press and release are independent: no record is kept of who heard the press, so a
        // listener may receive a release alone.
        callCopy(event.isPressed() ? l->onKeyPressed : l->onKeyReleased, event.getKeyCode(), &event);
        if (event.isStopped()) break;
    }
}

// Does not consult `enabled_`, so custom events are delivered even while touches and keys are
// switched off.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    DispatchScope scope(dispatchDepth_, dispatchStamp_);
    CustomEvent event(name, userData);
    std::vector<EventListener*> ordered = orderedListeners(EventListener::Kind::Custom);
    KeepAllAlive keep(ordered);
    for (EventListener* base : ordered) {
        auto* l = static_cast<CustomEventListener*>(base);
        // The snapshot holds custom listeners of every name, so the name is matched here.
        if (l->eventName_ != name || !isCallable(l)) continue;
        KeepAlive keepNode(l->node_);
        event.setCurrentTarget(l->node_);
        callCopy(l->callback_, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
