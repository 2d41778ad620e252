/*
 * Keeps two lists of heap-allocated entries, per-frame updates sorted by priority and keyed timers
 * in scheduling order, and walks both on each update call. Removal during that walk only flags an
 * entry; compact frees the flagged ones once the walk is over, so an entry outlives its own
 * callback. Each entry records the frame number at its creation, which update compares with the
 * current one to hold back newcomers. Pause state sits both in the entries and in a list of paused
 * targets, so entries added later can start paused. The queue of posted functions is the only
 * state the mutex guards.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>

#include "engine/base/RefCounted.h"

namespace engine {

struct Scheduler::Timer {
    TimerCallback callback;
    RefCounted* target;
    std::string key;
    float interval;
    unsigned repeat;  // calls left after the next one, or repeatForever
    float delay;
    // Counts towards the delay while inDelay is set, and towards the next interval afterwards.
    float elapsed = 0;
    bool inDelay;
    bool paused;
    bool removed = false;
    // The value of generation_ at creation; update runs the entry only once the generation has
    // moved past it.
    std::uint64_t bornAt;
};

struct Scheduler::Update {
    TimerCallback callback;
    RefCounted* target;
    int priority;
    bool paused;
    bool removed = false;
    std::uint64_t bornAt;
    std::uint64_t order;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (Timer* t : timers_) delete t;
    for (Update* u : updates_) delete u;
}

// Skips flagged entries, so a key unscheduled inside a callback can be scheduled afresh before
// compact has freed the old timer.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const RefCounted* target) {
    for (Timer* t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const RefCounted* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::schedule(TimerCallback callback, RefCounted* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (Timer* existing = findTimer(key, target)) {
        // The new callback, repeat count, delay and pause flag are dropped here.
        existing->interval = interval;
        return;
    }
    bool targetPaused = paused || isTargetPaused(target);
    // Without a delay the timer starts in its interval phase, so a positive interval must pass in
    // full before the first call.
    timers_.push_back(new Timer{std::move(callback), target, key, interval, repeat, delay, 0, delay > 0, targetPaused,
                                false, generation_});
}

void Scheduler::schedule(TimerCallback callback, RefCounted* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, repeatForever, 0, paused, key);
}

void Scheduler::scheduleOnce(TimerCallback callback, RefCounted* target, float delay, const std::string& key) {
    // Repeat 0 removes the timer after its first call, so the zero interval never leads to a
    // second one.
    schedule(std::move(callback), target, 0, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, const RefCounted* target) {
    if (Timer* t = findTimer(key, target)) {
        t->removed = true;
        needsCompaction_ = true;
    }
    // While update is walking the lists nothing may be freed; its own compact call at the end
    // picks the entry up.
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const RefCounted* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(RefCounted* target, int priority, bool paused, TimerCallback callback) {
    unscheduleUpdate(target);
    static std::uint64_t order = 0;
    bool targetPaused = paused || isTargetPaused(target);
    auto* entry = new Update{std::move(callback), target, priority, targetPaused, false, generation_, order++};
    // Keep the list sorted by priority, then by order of scheduling.
    auto position = std::upper_bound(updates_.begin(), updates_.end(), entry,
                                     [](const Update* a, const Update* b) { return a->priority < b->priority; });
    updates_.insert(position, entry);
}

void Scheduler::unscheduleUpdate(const RefCounted* target) {
    for (Update* u : updates_) {
        if (!u->removed && u->target == target) {
            u->removed = true;
            needsCompaction_ = true;
        }
    }
    if (!updating_) compact();
}

bool Scheduler::hasUpdate(const RefCounted* target) const {
    for (const Update* u : updates_)
        if (!u->removed && u->target == target) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const RefCounted* target) {
    for (Timer* t : timers_) {
        if (t->target == target && !t->removed) {
            t->removed = true;
            needsCompaction_ = true;
        }
    }
    // Also compacts when no update is running, which frees the timers flagged just above.
    unscheduleUpdate(target);
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
}

void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) t->removed = true;
    for (Update* u : updates_)
        if (u->priority != systemPriority) u->removed = true;
    needsCompaction_ = true;
    pausedTargets_.clear();
    if (!updating_) compact();
}

void Scheduler::setPaused(const RefCounted* target, bool paused) {
    for (Timer* t : timers_)
        if (t->target == target) t->paused = paused;
    // Flags individual entries only; pauseTarget and resumeTarget keep the list of paused targets
    // in step.
    for (Update* u : updates_)
        if (u->target == target) u->paused = paused;
}

void Scheduler::pauseTarget(const RefCounted* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    setPaused(target, true);
}

void Scheduler::resumeTarget(const RefCounted* target) {
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
    // Also wakes entries that were scheduled with paused set, even if the target itself was never
    // paused.
    setPaused(target, false);
}

bool Scheduler::isTargetPaused(const RefCounted* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Scheduler::runFunctionsFromOtherThreads() {
    std::deque<std::function<void()>> running;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Taking the whole queue under the lock and running it unlocked lets a function post
        // another without deadlocking on the mutex.
        running.swap(queue_);
    }
    for (auto& fn : running) fn();
}

void Scheduler::discardFunctionsFromOtherThreads() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
}

void Scheduler::runTimer(Timer& timer, float dt) {
    auto fire = [&](float stepDt) {
        KeepAlive keep(timer.target);
        // Copy: the callback may unschedule this timer, which must not destroy the function
        // while it runs.
        TimerCallback callback = timer.callback;
        callback(stepDt);
    };
    // Counts down after a call: repeat 2 becomes 1, then 0, and the third call flags the timer as
    // removed.
    auto finishCall = [&]() {
        if (timer.repeat == 0) {
            timer.removed = true;
            needsCompaction_ = true;
        } else if (timer.repeat != repeatForever) {
            --timer.repeat;
        }
    };

    timer.elapsed += dt;
    if (timer.inDelay) {
        if (timer.elapsed < timer.delay) return;
        // Time beyond the delay carries into the intervals: delay 1, interval 0.5 and dt 2.25 give
        // one call with 1, two with 0.5, and 0.25 left over.
        timer.elapsed -= timer.delay;
        timer.inDelay = false;
        fire(timer.delay);
        finishCall();
        if (timer.interval <= 0) {
            timer.elapsed = 0;
            return;
        }
    } else if (timer.interval <= 0) {
        timer.elapsed = 0;
        fire(dt);
        finishCall();
        return;
    }
    // The flags are checked again before each call because the previous callback may have removed
    // or paused the timer; intervals still owed to a paused timer stay in elapsed until it
    // resumes.
    while (!timer.removed && !timer.paused && timer.elapsed >= timer.interval) {
        timer.elapsed -= timer.interval;
        fire(timer.interval);
        finishCall();
    }
}

void Scheduler::beginFrame() {
    ++generation_;
    frameBegun_ = true;
}

void Scheduler::update(float dt) {
    // If generation_ is 4, an entry made before this call has bornAt 4 and runs in frame 5; one
    // made after beginFrame has bornAt 5 and waits for frame 6.
    if (!frameBegun_) beginFrame();
    frameBegun_ = false;
    dt *= timeScale_;
    const std::uint64_t now = generation_;
    updating_ = true;

    // Index loops: callbacks may schedule more (appended; they wait) or remove (flagged).
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Update* u = updates_[i];
        if (u->removed || u->paused || u->bornAt >= now) continue;
        KeepAlive keep(u->target);
        TimerCallback callback = u->callback;
        callback(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (t->removed || t->paused || t->bornAt >= now) continue;
        runTimer(*t, dt);
    }

    updating_ = false;
    compact();
}

void Scheduler::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // The predicate deletes each flagged entry as it is passed over, so the erase that follows
    // only drops leftover pointers.
    auto dropTimers = std::remove_if(timers_.begin(), timers_.end(), [](Timer* t) {
        if (!t->removed) return false;
        delete t;
        return true;
    });
    timers_.erase(dropTimers, timers_.end());
    auto dropUpdates = std::remove_if(updates_.begin(), updates_.end(), [](Update* u) {
        if (!u->removed) return false;
        delete u;
        return true;
    });
    updates_.erase(dropUpdates, updates_.end());
}

}  // namespace engine
