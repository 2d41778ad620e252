#pragma once

#include "engine/action/Action.h"

// Jolts its target to a new random offset about its place at every step: up to the strength
// on each axis, either way. When the shake stops, early or at its end, the target is back
// where it started.
class Shake : public engine::IntervalAction {
public:
    // A shake of the same strength on both axes; auto-released.
    static Shake* create(float duration, float strength);
    // A shake of its own strength on each axis; auto-released.
    static Shake* create(float duration, float strengthX, float strengthY);
    // Sets the duration and, when that succeeds, the strengths; returns whether it succeeded.
    bool initWithDuration(float duration, float strengthX, float strengthY);

    // A fresh shake of the same duration and strengths.
    Shake* clone() const override;
    // The same duration with both strengths negated.
    Shake* reverse() const override;
    // Remembers where the target stands.
    void startWithTarget(engine::Node* target) override;
    // Puts the target at a new random offset from where it started; the progress is unused.
    void update(float t) override;
    // Puts the target back where it started.
    void stop() override;

    float getStrengthX() const { return strengthX_; }
    float getStrengthY() const { return strengthY_; }

protected:
    Shake() = default;

private:
    float startX_ = 0;
    float startY_ = 0;
    float strengthX_ = 0;
    float strengthY_ = 0;
};
