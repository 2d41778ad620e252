/*
 * Moves a node around a circle and turns it along with its angle. The interval base tracks elapsed
 * time, and update maps progress to an angle, a position and a rotation. With repeatForever set,
 * step begins a new turn whenever one is complete.
 */
#include "foundation/CircleAction.h"

#include <cmath>

#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace {

constexpr double kFullTurn = 2.0 * 3.14159265358979323846;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

CircleAction* CircleAction::create(float duration, const CircleConfig& config) {
    auto* action = new CircleAction();
    return engine::autoreleasedIfInitialised(action, action->initWithDuration(duration, config));
}

bool CircleAction::initWithDuration(float duration, const CircleConfig& config) {
    IntervalAction::initWithDuration(duration);
    config_ = config;
    return true;
}

engine::Point CircleAction::getPositionByRadian(float radian) const {
    return {config_.center.x + config_.radius * std::cos(radian), config_.center.y + config_.radius * std::sin(radian)};
}

// The copy gets the duration and configuration only, not the target or the progress made.
CircleAction* CircleAction::clone() const { return create(getDuration(), config_); }

void CircleAction::step(float dt) {
    IntervalAction::step(dt);
    // A turn of no length has no time to carry over and would start again without end.
    if (!config_.repeatForever || duration_ <= 0 || !target_ || elapsed_ < duration_) return;
    restartWithOvershoot();
}

void CircleAction::restartWithOvershoot() {
    float overshoot = elapsed_ - duration_;
    // Whole missed turns are dropped: with a duration of 2 and 7 elapsed, the overshoot of 5
    // becomes 1, half a turn.
    if (overshoot > duration_) overshoot = std::fmod(overshoot, duration_);
    startWithTarget(target_);
    step(0);
    step(overshoot);
}

void CircleAction::update(float t) {
    if (!target_) return;
    // At t = 0.25 from startRadian 0, the angle is a quarter turn, or minus a quarter when
    // clockwise.
    const double sweep = kFullTurn * t;
    const float angle = static_cast<float>(config_.startRadian + (config_.clockwise ? -sweep : sweep));
    target_->setPosition(getPositionByRadian(angle));
    target_->setRotation(-(angle * kDegreesPerRadian + config_.rotationOffset));
}
