/*
 * Runs a stored function by one path, whether the step is updated as an action or executed
 * directly: execute() guards the lifetimes and the virtual invoke() picks which function to call.
 */
#include "engine/action/CallFunction.h"

#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunction* CallFunction::create(std::function<void()> function) {
    auto* action = new CallFunction();
    action->function_ = std::move(function);
    return autoreleasedIfInitialised(action, true);
}

CallFunction* CallFunction::clone() const { return create(function_); }

void CallFunction::update(float) { execute(); }

void CallFunction::execute() {
    // Both guards must come before the call, since members are still in use while the function
    // runs.
    KeepAlive keepSelf(this);
    KeepAlive keepTarget(target_);
    invoke(target_);
}

void CallFunction::invoke(Node*) {
    if (function_) function_();
}

CallFunctionN* CallFunctionN::create(std::function<void(Node*)> function) {
    auto* action = new CallFunctionN();
    action->function_ = std::move(function);
    return autoreleasedIfInitialised(action, true);
}

CallFunctionN* CallFunctionN::clone() const { return create(function_); }

// Uses this class's own function_; the base's private one stays empty for this type.
void CallFunctionN::invoke(Node* target) {
    if (function_) function_(target);
}

}  // namespace engine
