/*
 * Animates a progress timer's percentage as an interval action. Each update blends the two stored
 * ends by the action's progress and hands the result to the target's setPercentage, which clamps
 * it to 0 to 100. The variant with an open start shares all of this and fills in its first end
 * when it starts.
 */
#include "engine/ui/ProgressActions.h"

#include "engine/action/Interpolation.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    return autoreleasedIfInitialised(action, action->init(duration, fromPercentage, toPercentage));
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(interpolate(from_, to_, t));
}

ProgressTo* ProgressTo::create(float duration, float toPercentage) {
    auto* action = new ProgressTo();
    return autoreleasedIfInitialised(action, action->init(duration, 0, toPercentage));
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

// The 0 that create stores in from_ is replaced here by the timer's current value, so each start
// measures afresh.
void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

}  // namespace engine
