/*
 * Hands the life of an interval action on to a wrapped action that runs on one fixed node,
 * whichever node this one is started on. Steps are not turned into progress here: each goes
 * straight to the wrapped action, which also decides when the pair is done and what time is left
 * over.
 */
#include "engine/action/TargetedAction.h"

#include <algorithm>

#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    auto* targeted = new TargetedAction();
    return autoreleasedIfInitialised(targeted, targeted->init(target, action));
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) return false;
    assignRetained(forcedTarget_, target);
    assignRetained(action_, action);
    return initWithDuration(action->getDuration());
}

TargetedAction::~TargetedAction() {
    assignRetained(action_, static_cast<FiniteTimeAction*>(nullptr));
    assignRetained(forcedTarget_, static_cast<Node*>(nullptr));
}

TargetedAction* TargetedAction::clone() const { return create(forcedTarget_, action_->clone()); }

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* back = action_->reverse();
    return back ? create(forcedTarget_, back) : nullptr;
}

void TargetedAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Has to follow the base call, which is given the node this action was run on.
    target_ = forcedTarget_;
    action_->startWithTarget(forcedTarget_);
}

void TargetedAction::stop() {
    // A null target_ means nothing is running, so the wrapped action is left alone; it stops
    // before the base does.
    if (target_) action_->stop();
    IntervalAction::stop();
}

void TargetedAction::step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    action_->step(dt);
}

void TargetedAction::update(float t) { action_->update(t); }

}  // namespace engine
