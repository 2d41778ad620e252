#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class RefCounted;

// Observer callback: receives the object posted with the notification (may be null).
using NotificationCallback = std::function<void(RefCounted* object)>;

// Delivers named notifications to observers on the main thread, synchronously.
//
// An observer registered with a sender gets a post when the posted object is that sender, or
// when the post carries no object; one registered without a sender gets every post of its
// name. Observers are called in order of registration. Adding or removing observers during a
// post is safe: removed ones are not called again, added ones wait for the next post. The
// target is not owned and is kept alive for its callback; a node removes its observers as it
// is destroyed, so a destroyed node is never called. Other targets remove theirs themselves.
class NotificationCentre {
public:
    static NotificationCentre& getInstance();

    // Registers `callback` for `name` on behalf of `target`. The same target and name twice
    // is ignored.
    void addObserver(RefCounted* target, NotificationCallback callback, const std::string& name,
                     RefCounted* sender = nullptr);
    void removeObserver(const RefCounted* target, const std::string& name);
    // Removes every observer of a target; returns how many went.
    int removeAllObservers(const RefCounted* target);
    // Calls the matching observers.
    void postNotification(const std::string& name, RefCounted* object = nullptr);
    std::size_t observerCount() const { return observers_.size(); }
    // Forgets every observer (tests start from a clean centre).
    void reset();

private:
    struct Observer {
        RefCounted* target;
        NotificationCallback callback;
        std::string name;
        RefCounted* sender;
        unsigned id;
        bool removed = false;
    };

    std::vector<Observer*> observers_;
    unsigned nextId_ = 1;
    int posting_ = 0;
    void compact();
};

}  // namespace engine
