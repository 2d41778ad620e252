#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;
class Scheduler;

// Runs actions on their targets, once per scheduler update.
//
// - Targets advance in the order their first action was added; a target's actions advance in
//   the order they were run.
// - An action added during a frame takes its first step in the next frame's update.
// - Each step holds a reference to the action and its target, so a step may stop actions,
//   remove the target from its parent or let it die; a stopped action never steps again.
// - Actions of a paused target keep their state and do not advance.
// - An action removed before it finished (stopped by tag, all at once, by clean-up) is told
//   with `stop()`, so a composite learns its step stopped it and a blink shows its node again.
class ActionManager {
public:
    explicit ActionManager(Scheduler& scheduler);
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    // Drops a dying node's actions without stopping them: a stop would act on a half-destroyed node.
    void discardActionsOfDyingTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Advances every action by dt.
    void update(float dt);

private:
    struct Entry;
    struct TargetEntry;

    TargetEntry* find(const Node* target) const;
    void removeAt(TargetEntry& target, std::size_t index);
    void compact();

    Scheduler& scheduler_;
    std::vector<TargetEntry*> targets_;
    bool updating_ = false;
    bool needsCompaction_ = false;
    bool skipStop_ = false;  // removing an action that has already stopped, or whose target is dying
};

}  // namespace engine
