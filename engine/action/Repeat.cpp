/*
 * Lets a counted repeat be driven either by time through step or by progress through update. Both
 * end in the same Repetition, which tracks the runs and is reset by startWithTarget.
 */
#include "engine/action/Repeat.h"

#include "engine/action/MakeAutoreleased.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    return autoreleasedIfInitialised(repeat, repeat->init(action, times));
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    // Checked before the Repetition is built, since its constructor retains the action at once;
    // create then returns null.
    if (!action) return false;
    times_ = times;
    repetition_ = std::make_unique<Repetition>(action, times);
    // In double: a long action repeated billions of times must not round to a shorter total.
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat* Repeat::clone() const { return create(getInnerAction()->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = getInnerAction()->reverse();
    return back ? create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    repetition_->start(target);
}

void Repeat::stop() {
    repetition_->stop();
    IntervalAction::stop();
}

void Repeat::step(float dt) {
    // Negative time is not counted, just as Repetition::step treats it as 0.
    if (dt > 0) elapsed_ += dt;
    repetition_->step(dt);
}

// With 4 runs, t = 0.625 gives position 2.5, halfway through the third.
void Repeat::update(float t) { repetition_->seek(static_cast<double>(t) * times_); }

}  // namespace engine
