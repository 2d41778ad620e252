#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class RefCounted;

// A timer's callback; it receives the time its step covers, in scaled seconds.
using TimerCallback = std::function<void(float dt)>;

// Runs per-frame updates and keyed interval timers, and the queue of functions posted from
// other threads.
//
// Timing rules:
// - Everything is driven by `update(dt)`; `dt` is first multiplied by the time scale.
// - Per-frame updates run first, lower priority first, equal priority in order of scheduling;
//   then interval timers in order of scheduling.
// - Anything scheduled during a frame (see `beginFrame`) waits for the next frame's update: it
//   never consumes time that passed before it existed.
// - An interval timer fires once for every whole interval that has elapsed, so one long dt that
//   spans several intervals fires it several times in that update (each call receives the
//   interval as its dt), up to its remaining repeat count; the fractional rest carries forward.
//   An interval of 0 fires once per update with that update's dt.
// - With a delay, the first call comes when the delay has elapsed, then one per interval.
// - `repeat` counts the calls after the first: 0 fires once, `repeatForever` never stops.
// - Scheduling a key that a target already has changes only its interval; elapsed time, delay
//   and repeat count are kept (so a pending one-shot keeps its fire time).
// - Unscheduling any timer, itself included, from inside a callback is safe; a removed timer
//   is never called again.
// - Targets are not owned; each is retained for the length of its callback. An owner must
//   unschedule before it dies (nodes do so in their destructor).
class Scheduler {
public:
    static constexpr unsigned repeatForever = std::numeric_limits<unsigned>::max();
    // Per-frame updates of the action manager run before any game update.
    static constexpr int systemPriority = std::numeric_limits<int>::min();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Interval timer `key` on `target`.
    void schedule(TimerCallback callback, RefCounted* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    // Interval timer that repeats forever with no delay.
    void schedule(TimerCallback callback, RefCounted* target, float interval, bool paused, const std::string& key);
    // One call after `delay` seconds.
    void scheduleOnce(TimerCallback callback, RefCounted* target, float delay, const std::string& key);
    void unschedule(const std::string& key, const RefCounted* target);
    bool isScheduled(const std::string& key, const RefCounted* target) const;

    // Per-frame update of `target`, ordered by `priority`. Scheduling the same target twice
    // replaces its callback and priority.
    void scheduleUpdate(RefCounted* target, int priority, bool paused, TimerCallback callback);
    void unscheduleUpdate(const RefCounted* target);
    bool hasUpdate(const RefCounted* target) const;

    // Removes every timer and the update of a target.
    void unscheduleAllForTarget(const RefCounted* target);
    // Removes everything but the system-priority updates.
    void unscheduleAll();

    // A paused target keeps its timers and updates but they do not advance.
    void pauseTarget(const RefCounted* target);
    void resumeTarget(const RefCounted* target);
    bool isTargetPaused(const RefCounted* target) const;

    // Multiplies every dt given to `update`: 0.5 runs the game at half speed.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Thread-safe: `fn` runs on the main thread at the start of the next update, in order of
    // posting. Functions posted while the queue runs wait for the following update.
    void performFunctionInMainThread(std::function<void()> fn);
    // Runs the queued functions now (the director does so at the start of each tick).
    void runFunctionsFromOtherThreads();
    // Drops queued functions without running them (used when shutting down).
    void discardFunctionsFromOtherThreads();

    // Marks the start of a frame: whatever is scheduled from now on, during this frame, waits
    // for the next frame's update. The director calls it first thing in a tick; `update` calls
    // it itself when nobody did.
    void beginFrame();
    // The number of the current frame.
    std::uint64_t currentFrame() const { return generation_; }

    // Advances every update and timer by `dt` scaled seconds.
    void update(float dt);

private:
    struct Timer;
    struct Update;

    Timer* findTimer(const std::string& key, const RefCounted* target);
    const Timer* findTimer(const std::string& key, const RefCounted* target) const;
    void runTimer(Timer& timer, float dt);
    void compact();
    void setPaused(const RefCounted* target, bool paused);

    std::vector<Update*> updates_;
    std::vector<Timer*> timers_;
    std::uint64_t generation_ = 0;  // bumped at every update; entries made during one wait
    bool frameBegun_ = false;
    bool updating_ = false;
    bool needsCompaction_ = false;
    std::vector<const RefCounted*> pausedTargets_;
    float timeScale_ = 1.0f;

    std::mutex queueMutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace engine
