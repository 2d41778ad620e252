/*
 * Adds a growing share of a fixed turn to the rotation read at start. Each update writes the angle
 * outright, so a rotation set by others meanwhile is overwritten.
 */
#include "engine/action/RotateBy.h"

#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    return autoreleasedIfInitialised(action, action->init(duration, degrees));
}

bool RotateBy::init(float duration, float degrees) {
    turn_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(duration_, turn_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -turn_); }

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Nothing is wrapped here: from 350 with a turn of 90, t = 0.5 passes on 395.
    if (target_) target_->setRotation(start_ + turn_ * t);
}

}  // namespace engine
