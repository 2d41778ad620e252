#pragma once

#include "engine/base/ElapsedTime.h"
#include "engine/base/RefCounted.h"

namespace engine {

class Node;

// The base of every action. An action runs on a target node through the action manager.
//
// Protocol: `startWithTarget` once, then `step(dt)` once per update until `isDone`, then
// `stop`. Actions are single-use while running; `clone` gives a fresh copy to run elsewhere.
class Action : public RefCounted {
public:
    static constexpr int invalidTag = -1;

    virtual Action* clone() const = 0;
    // The action that undoes this one, when that means something; null otherwise.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies the state at progress t, 0 to 1.
    virtual void update(float t);

    // The node the action acts on (a targeted action acts on another node than it runs on).
    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was run on.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = invalidTag;
};

// An action with a duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    // Time past the end that the last step carried: a sequence hands it to its next action.
    virtual float getOverrun() const { return 0; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float duration_ = 0;
};

// An action spread over time. Its first step comes at the first update after it is run and
// adds that update's dt; it is done once the elapsed time reaches the duration, so one of
// duration 0 finishes at its first step, never when it is run.
class IntervalAction : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);

    void startWithTarget(Node* target) override;
    // Within a rounding of the duration counts as done: summed steps fall a hair short.
    bool isDone() const override { return ElapsedTime::reached(elapsed_, duration_); }
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }
    float getOverrun() const override { return elapsed_ > duration_ ? static_cast<float>(elapsed_ - duration_) : 0; }

    IntervalAction* clone() const override = 0;
    IntervalAction* reverse() const override { return nullptr; }

protected:
    // Summed in double, as ElapsedTime does: in float the steps of a long action drift further
    // below its duration than the tolerance allows (at 60 steps a second, past about 12 s).
    double elapsed_ = 0;
};

// An action that happens at once: at its first step, it calls `update(1)` and is done.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    // Carries the whole step's time on, so a sequence loses nothing to an instant step.
    float getOverrun() const override { return overrun_; }

    InstantAction* clone() const override = 0;
    InstantAction* reverse() const override { return nullptr; }

protected:
    bool done_ = false;
    float overrun_ = 0;
};

}  // namespace engine
