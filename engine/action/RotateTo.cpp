#include "engine/action/RotateTo.h"

#include <cmath>

#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    return autoreleasedIfInitialised(action, action->init(duration, degrees));
}

bool RotateTo::init(float duration, float degrees) {
    destination_ = degrees;
    return initWithDuration(duration);
}

float RotateTo::shortestTurn(float from, float to) {
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180) return turn - 360;
    if (turn <= -180) return turn + 360;
    return turn;
}

RotateTo* RotateTo::clone() const { return create(duration_, destination_); }

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    turn_ = shortestTurn(start_, destination_);
}

void RotateTo::update(float t) {
    if (!target_) return;
    // On the way the angle may run past 360 or below 0; at the end it is the one asked for.
    target_->setRotation(t == 1 ? destination_ : start_ + turn_ * t);
}

}  // namespace engine
