#pragma once

#include "engine/action/Action.h"

namespace engine {

// Moves a progress timer's percentage from one value to another over its duration. Targets
// that are not progress timers are left alone.
class ProgressFromTo : public IntervalAction {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    // The same move backwards.
    ProgressFromTo* reverse() const override;
    void update(float t) override;

protected:
    ProgressFromTo() = default;
    bool init(float duration, float fromPercentage, float toPercentage);

    float from_ = 0;
    float to_ = 100;
};

// Moves a progress timer's percentage from wherever it stands when the action starts to a
// given value over its duration.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float toPercentage);

    ProgressTo* clone() const override;
    // Without a known start there is nothing to go back to: null.
    ProgressFromTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    ProgressTo() = default;
};

}  // namespace engine
