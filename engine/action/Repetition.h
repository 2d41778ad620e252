#pragma once

#include <cstdint>

namespace engine {

class FiniteTimeAction;
class Node;

// The engine of the repeating actions: runs an inner action on a target over and over, up to
// a number of runs, restarting it each time it ends and handing it the time its last run left
// over.
//
// A run that uses none of the step's time (an inner action of no length) ends that step's
// runs, so such an inner action repeats at most once per step instead of forever within one.
class Repetition {
public:
    // Retains `inner`; `runs` may be as large as the type allows.
    Repetition(FiniteTimeAction* inner, std::uint64_t runs);
    ~Repetition();
    Repetition(const Repetition&) = delete;
    Repetition& operator=(const Repetition&) = delete;

    // Starts the first run on the target (none when there are no runs to make).
    void start(Node* target);
    // Stops the run under way, if any.
    void stop();
    // Advances by dt, through as many runs as the time covers.
    void step(float dt);
    // Puts the runs at `position`, counted in runs (2.5: halfway through the third). Only goes
    // forward from run to run; the last run stays current to the end so that an overshooting
    // ease can bring it back.
    void seek(double position);

    bool isDone() const { return finished_ >= runs_; }
    // What the last run left over of the step in which it ended.
    float getOverrun() const { return overrun_; }
    std::uint64_t getFinishedRuns() const { return finished_; }
    FiniteTimeAction* getInner() const { return inner_; }

private:
    // Ends the run under way; starts the next one unless it was the last. Returns false when
    // no run follows.
    bool finishRun();

    FiniteTimeAction* inner_;
    std::uint64_t runs_;
    std::uint64_t finished_ = 0;
    Node* target_ = nullptr;
    bool running_ = false;  // a run is under way
    float overrun_ = 0;
};

}  // namespace engine
