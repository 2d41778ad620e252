#pragma once

#include <functional>

#include "engine/action/Action.h"

namespace engine {

// A step that calls a function. Besides running in a sequence, it can be kept (retained)
// outside the action manager and executed directly: widgets store one as their callback, set
// themselves as its target and call `execute`. The action and its target stay alive while
// the function runs, so the function may drop the last reference to either.
class CallFunction : public InstantAction {
public:
    static CallFunction* create(std::function<void()> function);

    CallFunction* clone() const override;
    // Calling again is its own mirror image: a copy.
    CallFunction* reverse() const override { return clone(); }
    void update(float t) override;

    // Calls the function now, with the current target (see `setTarget`).
    void execute();

protected:
    CallFunction() = default;
    // Calls whatever function this step holds.
    virtual void invoke(Node* target);

private:
    std::function<void()> function_;
};

// A call-function step whose function receives the target: the node the step runs on, or the
// one set with `setTarget` before `execute`.
class CallFunctionN : public CallFunction {
public:
    static CallFunctionN* create(std::function<void(Node*)> function);

    CallFunctionN* clone() const override;
    CallFunctionN* reverse() const override { return clone(); }

protected:
    CallFunctionN() = default;
    void invoke(Node* target) override;

private:
    std::function<void(Node*)> function_;
};

}  // namespace engine
