/*
 * Owns the child actions of a composite: the constructor takes one reference to each non-null
 * entry and the destructor gives it back. Copying goes through clones, so two composites don't
 * share running state.
 */
#include "engine/action/ActionList.h"

#include <algorithm>

#include "engine/action/Action.h"

namespace engine {

ActionList::ActionList(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        actions_.push_back(action);
    }
}

ActionList::~ActionList() {
    for (FiniteTimeAction* action : actions_) action->release();
}

std::vector<FiniteTimeAction*> ActionList::clones() const {
    std::vector<FiniteTimeAction*> copies;
    // The copies are not retained here; a list constructed from them takes its own references.
    for (const FiniteTimeAction* action : actions_) copies.push_back(action->clone());
    return copies;
}

float ActionList::totalDuration() const {
    float total = 0;
    for (const FiniteTimeAction* action : actions_) total += action->getDuration();
    return total;
}

float ActionList::longestDuration() const {
    // Starting from 0 makes an empty list last 0 seconds.
    float longest = 0;
    for (const FiniteTimeAction* action : actions_) longest = std::max(longest, action->getDuration());
    return longest;
}

}  // namespace engine
