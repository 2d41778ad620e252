#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/ActionList.h"

namespace engine {

// Runs actions together on one target; its duration is the longest of theirs, and the shorter
// ones simply end early. It is done when all of them are, and its overrun is what the last of
// them to end left over. An action inside may stop the spawn (see Sequence); the others then
// do not step any further.
class Spawn : public IntervalAction {
public:
    // Null entries are skipped.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // The same with the actions as separate arguments.
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create({first, rest...});
    }

    Spawn* clone() const override;
    // The reversed actions together, each shorter one held back so that it ends with the
    // longest; null when one of them has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Under an ease: each action follows the progress by its own length, a shorter one held at
    // its end once past it.
    void update(float t) override;
    bool isDone() const override { return done_; }
    float getOverrun() const override { return overrun_; }

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_.actions(); }

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions) : actions_(actions), ended_(actions_.size()) {}

private:
    // Stops the action at `index`, which takes no more steps.
    void endAt(std::size_t index);
    bool wasStopped() const { return target_ == nullptr; }

    ActionList actions_;
    std::vector<bool> ended_;
    bool done_ = false;
    float overrun_ = 0;
};

}  // namespace engine
