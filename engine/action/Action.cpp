/*
 * Supplies the default life cycle of actions and turns elapsed seconds into the progress that
 * update receives. Subclasses put their effect in update; the step methods here decide when it is
 * called and with what value.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool IntervalAction::initWithDuration(float seconds) {
    duration_ = std::max(0.0f, seconds);
    elapsed_ = 0;
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void IntervalAction::step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    // Two seconds into an 8-second action gives 0.25. A duration of 0 skips the division and goes
    // straight to 1, and an overlong step also ends at exactly 1, so the final state is applied in
    // full.
    double progress = duration_ > 0 && !ElapsedTime::reached(elapsed_, duration_) ? elapsed_ / duration_ : 1.0;
    update(static_cast<float>(progress));
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Clearing the flag lets a finished action be started again.
    done_ = false;
    overrun_ = 0;
}

void InstantAction::step(float dt) {
    overrun_ = std::max(0.0f, dt);
    done_ = true;
    update(1);
}

}  // namespace engine
