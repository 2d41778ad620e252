#pragma once

#include <memory>

#include "engine/action/Action.h"
#include "engine/action/Repetition.h"

namespace engine {

// Runs an interval action over and over until it is stopped; it is never done, and having no
// end it cannot be part of a sequence, a spawn or a repeat. Runs of no length happen once per
// step (see Repetition).
class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* action);

    RepeatForever* clone() const override;
    // The reversed action, forever; null when the action has no reverse.
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    IntervalAction* getInnerAction() const;

protected:
    RepeatForever() = default;
    bool init(IntervalAction* action);

private:
    std::unique_ptr<Repetition> repetition_;
};

}  // namespace engine
