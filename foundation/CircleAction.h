#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

// Where and how a `CircleAction` goes round.
struct CircleConfig {
    // The centre, in the target's parent space.
    engine::Point center;
    float radius = 0;
    // The start point's angle in radians, counter-clockwise from the +x axis.
    float startRadian = 0;
    // Degrees added to the path angle before the node's rotation is set.
    float rotationOffset = 0;
    // True: the angle decreases with time.
    bool clockwise = false;
    // True: the turn starts again each time it ends.
    bool repeatForever = false;
};

// Moves its target once round a circle over its duration, turning it with its direction of
// travel; repeating, it goes round again and again, carrying over the time a long frame
// overshoots the end of a turn.
class CircleAction : public engine::IntervalAction {
public:
    // A turn of `duration` seconds along a copy of the configuration; auto-released.
    static CircleAction* create(float duration, const CircleConfig& config);
    // The same on an existing action. Always true.
    bool initWithDuration(float duration, const CircleConfig& config);

    // The point of the circle at that angle.
    engine::Point getPositionByRadian(float radian) const;
    const CircleConfig& getConfig() const { return config_; }

    CircleAction* clone() const override;
    // The base step, then, when repeating and the turn is over, a new turn from the overshoot.
    void step(float dt) override;
    // Places and turns the target at progress t of the turn.
    void update(float t) override;

protected:
    CircleAction() = default;

private:
    // Starts the turn again on the same target and moves on by the time the last step ran past
    // the end (reduced to less than a turn).
    void restartWithOvershoot();

    CircleConfig config_;
};
