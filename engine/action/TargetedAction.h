#pragma once

#include "engine/action/Action.h"

namespace engine {

// Runs an action on another node than the one it is run on: in a sequence of one node it
// moves, fades or calls on a second node. `getTarget` is that other node, which the action
// keeps alive; `getOriginalTarget` the node it was run on.
class TargetedAction : public IntervalAction {
public:
    // Null when either is null.
    static TargetedAction* create(Node* target, FiniteTimeAction* action);

    ~TargetedAction() override;

    TargetedAction* clone() const override;
    // The reversed action on the same node; null when the action has no reverse.
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return action_->isDone(); }
    float getOverrun() const override { return action_->getOverrun(); }

    Node* getForcedTarget() const { return forcedTarget_; }
    FiniteTimeAction* getAction() const { return action_; }

protected:
    TargetedAction() = default;
    bool init(Node* target, FiniteTimeAction* action);

private:
    Node* forcedTarget_ = nullptr;        // retained
    FiniteTimeAction* action_ = nullptr;  // retained
};

}  // namespace engine
