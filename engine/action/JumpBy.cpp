#include "engine/action/JumpBy.h"

#include <cmath>

#include "engine/action/MakeAutoreleased.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Point& offset, float height, unsigned jumps) {
    auto* action = new JumpBy();
    return autoreleasedIfInitialised(action, action->init(duration, offset, height, jumps));
}

bool JumpBy::init(float duration, const Point& offset, float height, unsigned jumps) {
    offset_ = offset;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(duration_, offset_, height_, jumps_); }

JumpBy* JumpBy::reverse() const { return create(duration_, -offset_, height_, jumps_); }

Point JumpBy::offsetAt(float t) const {
    // Each hop is the parabola 4h·f·(1 − f) over its own fraction f of the way, so it is on the
    // straight line at every landing and h above it halfway.
    float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    float lift = height_ * 4 * hop * (1 - hop);
    return {offset_.x * t, offset_.y * t + lift};
}

}  // namespace engine
