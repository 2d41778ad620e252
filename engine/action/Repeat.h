#pragma once

#include <memory>

#include "engine/action/Action.h"
#include "engine/action/Repetition.h"

namespace engine {

// Runs an action a number of times in a row (any count up to 4294967295), each run restarted
// on the target with the time the previous one left over; see Repetition for how runs of no
// length are paced. A count of 0 ends at the first step without running anything.
class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    // The reversed action, as many times; null when the action has no reverse.
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Under an ease: the progress picks the run and the place in it (forward only from run to
    // run).
    void update(float t) override;
    bool isDone() const override { return repetition_->isDone(); }
    float getOverrun() const override { return repetition_->getOverrun(); }

    FiniteTimeAction* getInnerAction() const { return repetition_->getInner(); }
    unsigned getTimes() const { return times_; }
    // The runs ended so far in the current performance.
    std::uint64_t getFinishedRuns() const { return repetition_->getFinishedRuns(); }

protected:
    Repeat() = default;
    bool init(FiniteTimeAction* action, unsigned times);

private:
    std::unique_ptr<Repetition> repetition_;
    unsigned times_ = 0;
};

}  // namespace engine
