/*
 * Reuses the interpolation of ScaleTo, with end scales worked out from the target at each start.
 */
#include "engine/action/ScaleBy.h"

#include "engine/action/MakeAutoreleased.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    // Kept apart from endX_ and endY_, which each start overwrites, so that clone and reverse
    // still find the factors.
    action->factorX_ = factorX;
    action->factorY_ = factorY;
    return autoreleasedIfInitialised(action, action->init(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const { return create(duration_, 1 / factorX_, 1 / factorY_); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scales read by the base call: 3 with a factor of 2 ends at 6.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace engine
