#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class FiniteTimeAction;

// The actions a sequence or a spawn holds: retained, in the order given, missing (null)
// entries left out, so a failed factory inside the list costs one action and nothing else.
class ActionList {
public:
    ActionList() = default;
    explicit ActionList(const std::vector<FiniteTimeAction*>& actions);
    ~ActionList();
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    const std::vector<FiniteTimeAction*>& actions() const { return actions_; }
    std::size_t size() const { return actions_.size(); }
    FiniteTimeAction* operator[](std::size_t index) const { return actions_[index]; }

    // Fresh copies of every action, in order.
    std::vector<FiniteTimeAction*> clones() const;
    // The durations added up, and the longest of them.
    float totalDuration() const;
    float longestDuration() const;

private:
    std::vector<FiniteTimeAction*> actions_;
};

}  // namespace engine
