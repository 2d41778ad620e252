#pragma once

#include "engine/action/Action.h"

namespace engine {

// Turns its target by an angle in degrees, clockwise for positive angles.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);

    RotateBy* clone() const override;
    // The turn by the opposite angle.
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    bool init(float duration, float degrees);

private:
    float turn_ = 0;
    float start_ = 0;
};

}  // namespace engine
