/*
 * Keeps a list of heap-allocated observers and calls those that match a posted name, in list
 * order. Removal only marks an entry; compact() frees marked entries once no post is running, so a
 * callback may add, remove or post again while an outer loop still walks the list. Ids that only
 * grow tell each post which observers existed when it began.
 */
#include "engine/notify/NotificationCentre.h"

#include <algorithm>

#include "engine/base/RefCounted.h"

namespace engine {

NotificationCentre& NotificationCentre::getInstance() {
    // Never destroyed: nodes that die during the program's exit still unregister here.
    static NotificationCentre* centre = new NotificationCentre();
    return *centre;
}

void NotificationCentre::addObserver(RefCounted* target, NotificationCallback callback, const std::string& name,
                                     RefCounted* sender) {
    // The sender is not compared: a second registration of the same target and name is dropped
    // even when its sender differs.
    for (const Observer* o : observers_)
        if (!o->removed && o->target == target && o->name == name) return;
    observers_.push_back(new Observer{target, std::move(callback), name, sender, nextId_++});
}

void NotificationCentre::removeObserver(const RefCounted* target, const std::string& name) {
    for (Observer* o : observers_)
        if (!o->removed && o->target == target && o->name == name) o->removed = true;
    compact();
}

int NotificationCentre::removeAllObservers(const RefCounted* target) {
    int count = 0;
    for (Observer* o : observers_)
        if (!o->removed && o->target == target) {
            o->removed = true;
            ++count;
        }
    compact();
    return count;
}

void NotificationCentre::postNotification(const std::string& name, RefCounted* object) {
    // Observers added during this post get ids past this bound and wait for the next post.
    const unsigned bound = nextId_;
    ++posting_;
    // Walks by index because a callback may append and reallocate the vector. With nextId_ at 5 on
    // entry, an observer added meanwhile gets id 5 and is skipped here, though a nested post would
    // reach it.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        Observer* o = observers_[i];
        if (o->removed || o->id >= bound || o->name != name) continue;
        if (o->sender && object && o->sender != object) continue;
        KeepAlive keep(o->target);
        NotificationCallback callback = o->callback;
        callback(object);
    }
    --posting_;
    compact();
}

void NotificationCentre::reset() {
    for (Observer* o : observers_) o->removed = true;
    compact();
}

void NotificationCentre::compact() {
    // Nested posts count up posting_, so only the outermost one frees entries.
    if (posting_ > 0) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [](Observer* o) {
                                        if (!o->removed) return false;
                                        delete o;
                                        return true;
                                    }),
                     observers_.end());
}

}  // namespace engine
