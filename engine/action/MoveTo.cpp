/*
 * Reads the start point when the action starts and places the target between it and the
 * destination at each update.
 */
#include "engine/action/MoveTo.h"

#include "engine/action/Interpolation.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Point& destination) {
    auto* action = new MoveTo();
    return autoreleasedIfInitialised(action, action->init(duration, destination));
}

bool MoveTo::init(float duration, const Point& destination) {
    destination_ = destination;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(duration_, destination_); }

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Not known at creation: an earlier action in a sequence may still move the target.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // From 10 to 30, t = 0.25 gives 15.
    if (target_) target_->setPosition(interpolate(start_, destination_, t));
}

}  // namespace engine
