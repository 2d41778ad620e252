#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/ActionList.h"

namespace engine {

// Runs actions one after the other; its duration is the sum of theirs.
//
// Timing: time left over when an action ends within a step goes to the next action in that
// same step, so a long frame never makes a sequence drift; instant actions reached in a step
// happen in that step; the sequence's own overrun is what its last action left over. Each
// action starts (reads its target's state) when the one before it ends, the first when the
// sequence starts.
//
// Stopping: an action inside may stop the sequence (a call-function step that stops every
// action of the target, or removes it with clean-up). The sequence learns it through `stop`,
// which the action manager calls on an action it removes, and then goes no further, not even
// within the step under way.
//
// Under an ease, `update(t)` maps the eased progress onto the actions by their durations. It
// only moves forward from one action to the next: progress that falls back into an action
// already ended does not return to it, though the current action follows it both ways.
class Sequence : public IntervalAction {
public:
    // Null entries are skipped, so a failed factory inside the list leaves a shorter sequence.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // The same with the actions as separate arguments.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create({first, rest...});
    }

    Sequence* clone() const override;
    // The reversed actions in the opposite order; null when one of them has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return current_ >= actions_.size(); }
    float getOverrun() const override { return overrun_; }

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_.actions(); }

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions) : actions_(actions) {}

private:
    // Ends the current action and starts the next one.
    void advanceToNext();
    // Whether a stop came from inside the step or update under way.
    bool wasStopped() const { return target_ == nullptr; }

    ActionList actions_;
    std::size_t current_ = 0;
    double currentStart_ = 0;  // time at which the current action began, for `update`
    float overrun_ = 0;
};

}  // namespace engine
