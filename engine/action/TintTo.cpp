/*
 * Blends its target's colour from the one it has at the start to a fixed end colour, working out
 * each channel anew from the two saved colours.
 */
#include "engine/action/TintTo.h"

#include "engine/action/Interpolation.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, const Colour3& colour) {
    auto* action = new TintTo();
    return autoreleasedIfInitialised(action, action->init(duration, colour));
}

bool TintTo::init(float duration, const Colour3& colour) {
    end_ = colour;
    return initWithDuration(duration);
}

// Only the duration and end colour carry over; the copy reads a start colour when it is itself
// started.
TintTo* TintTo::clone() const { return create(duration_, end_); }

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getColour();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColour({toByte(interpolate(start_.r, end_.r, t)), toByte(interpolate(start_.g, end_.g, t)),
                        toByte(interpolate(start_.b, end_.b, t))});
}

}  // namespace engine
