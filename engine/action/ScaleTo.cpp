/*
 * Interpolates the x and y scales separately, from those read at start to the end values. The end
 * values are read at each update, so a subclass may replace them in its own startWithTarget.
 */
#include "engine/action/ScaleTo.h"

#include "engine/action/Interpolation.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    return autoreleasedIfInitialised(action, action->init(duration, scaleX, scaleY));
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

// Copies the settings only; the clone reads its own start scales when it is started.
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    // From 1 to 3, t = 0.5 gives 2, and an eased t of 1.1 gives 3.2.
    if (target_) target_->setScale(interpolate(startX_, endX_, t), interpolate(startY_, endY_, t));
}

}  // namespace engine
