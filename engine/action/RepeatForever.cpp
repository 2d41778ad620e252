/*
 * Forwards start, step and stop to a Repetition with a practically endless run count. It derives
 * from Action, not IntervalAction, so it sets no duration and tallies no elapsed time.
 */
#include "engine/action/RepeatForever.h"

#include <limits>

#include "engine/action/MakeAutoreleased.h"

namespace engine {

RepeatForever* RepeatForever::create(IntervalAction* action) {
    auto* repeat = new RepeatForever();
    return autoreleasedIfInitialised(repeat, repeat->init(action));
}

bool RepeatForever::init(IntervalAction* action) {
    if (!action) return false;
    // The largest 64-bit count is out of practical reach, and isDone returns false without
    // consulting it.
    repetition_ = std::make_unique<Repetition>(action, std::numeric_limits<std::uint64_t>::max());
    return true;
}

// The cast down holds because init, which builds the Repetition, accepts only an IntervalAction.
IntervalAction* RepeatForever::getInnerAction() const { return static_cast<IntervalAction*>(repetition_->getInner()); }

RepeatForever* RepeatForever::clone() const { return create(getInnerAction()->clone()); }

RepeatForever* RepeatForever::reverse() const {
    IntervalAction* back = getInnerAction()->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    repetition_->start(target);
}

void RepeatForever::stop() {
    repetition_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) { repetition_->step(dt); }

}  // namespace engine
