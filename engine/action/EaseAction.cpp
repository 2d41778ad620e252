/*
 * Wraps an inner interval action, passing on start, stop and progress, with the progress bent by
 * ease() on the way.
 */
#include "engine/action/EaseAction.h"

#include "engine/base/RefCounted.h"

namespace engine {

bool EaseAction::init(IntervalAction* inner) {
    // A null inner action fails here, so the other methods can use inner_ unchecked.
    if (!inner) return false;
    assignRetained(inner_, inner);
    return initWithDuration(inner->getDuration());
}

EaseAction::~EaseAction() { assignRetained(inner_, static_cast<IntervalAction*>(nullptr)); }

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    // The inner action is stopped only while this ease has a target, and before the base stop.
    if (target_) inner_->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    if (t <= 0)
        inner_->update(0);
    else if (t >= 1)
        inner_->update(1);
    else
        inner_->update(ease(t));
}

}  // namespace engine
