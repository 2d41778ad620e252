/*
 * Runs actions on nodes: addAction files an action under its target, update steps it until it is
 * done, and the remove methods take it out early. A step may call back into this class while
 * update is walking the lists, so removal has two stages: removeAt clears a slot, and compact
 * later erases cleared slots and deletes targets left without actions. Outside an update the
 * remove methods compact at once; during one they leave that to its end.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "engine/sched/Scheduler.h"

namespace engine {

struct ActionManager::Entry {
    Action* action;  // retained; null once removed
    // The scheduler's frame number when the action was added; update uses it to hold back actions
    // added in the current frame.
    std::uint64_t bornAt;
};

struct ActionManager::TargetEntry {
    Node* target;  // not retained: a node removes its actions when it dies
    std::vector<Entry> actions;
    bool paused = false;
};

ActionManager::ActionManager(Scheduler& scheduler) : scheduler_(scheduler) {}

ActionManager::~ActionManager() {
    // Actions still running are released without a call to stop.
    for (TargetEntry* t : targets_) {
        for (Entry& e : t->actions)
            if (e.action) e.action->release();
        delete t;
    }
}

ActionManager::TargetEntry* ActionManager::find(const Node* target) const {
    for (TargetEntry* t : targets_)
        if (t->target == target) return t;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetEntry* entry = find(target);
    if (!entry) {
        // The paused argument counts only for a target that has no entry yet; an existing entry
        // keeps its own pause state.
        entry = new TargetEntry{target, {}, paused};
        targets_.push_back(entry);
    }
    // The action is retained and filed before it starts, so it can already be found or removed
    // from within startWithTarget.
    action->retain();
    entry->actions.push_back({action, scheduler_.currentFrame()});
    action->startWithTarget(target);
}

void ActionManager::removeAt(TargetEntry& target, std::size_t index) {
    Action* action = target.actions[index].action;
    if (!action) return;
    // The slot is cleared before stop runs, so a removal called from inside stop finds it empty
    // and doesn't release the action twice. The release comes last because it may destroy the
    // action.
    target.actions[index].action = nullptr;
    needsCompaction_ = true;
    if (!skipStop_) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (TargetEntry* t : targets_)
        for (std::size_t i = 0; i < t->actions.size(); ++i)
            if (t->actions[i].action == action) {
                removeAt(*t, i);
                if (!updating_) compact();
                // Leaving at once matters, because compact may have deleted the entry that both
                // loops are walking.
                return;
            }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    TargetEntry* t = find(target);
    if (!t) return;
    for (std::size_t i = 0; i < t->actions.size(); ++i)
        if (t->actions[i].action && t->actions[i].action->getTag() == tag) {
            removeAt(*t, i);
            break;
        }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    TargetEntry* t = find(target);
    if (!t) return;
    for (std::size_t i = 0; i < t->actions.size(); ++i)
        if (t->actions[i].action && t->actions[i].action->getTag() == tag) removeAt(*t, i);
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    TargetEntry* t = find(target);
    if (!t) return;
    for (std::size_t i = 0; i < t->actions.size(); ++i) removeAt(*t, i);
    if (!updating_) compact();
}

void ActionManager::discardActionsOfDyingTarget(const Node* target) {
    // The node is being destroyed, so its actions are dropped without running stop code that might
    // still use it.
    skipStop_ = true;
    removeAllActionsFromTarget(target);
    skipStop_ = false;
}

void ActionManager::removeAllActions() {
    for (TargetEntry* t : targets_)
        for (std::size_t i = 0; i < t->actions.size(); ++i) removeAt(*t, i);
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    TargetEntry* t = find(target);
    if (!t) return nullptr;
    for (const Entry& e : t->actions)
        if (e.action && e.action->getTag() == tag) return e.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetEntry* t = find(target);
    if (!t) return 0;
    return static_cast<std::size_t>(
        std::count_if(t->actions.begin(), t->actions.end(), [](const Entry& e) { return e.action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (TargetEntry* t : targets_) n += getNumberOfRunningActionsInTarget(t->target);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    // Pausing does nothing for a target without an entry, and the pause is forgotten once compact
    // deletes the entry.
    if (TargetEntry* t = find(target)) t->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (TargetEntry* t = find(target)) t->paused = false;
}

void ActionManager::update(float dt) {
    const std::uint64_t now = scheduler_.currentFrame();
    updating_ = true;
    // Index loops throughout: steps may add targets and actions (appended, they wait) or
    // remove them (cleared in place, compacted after the update).
    for (std::size_t ti = 0; ti < targets_.size(); ++ti) {
        TargetEntry* t = targets_[ti];
        for (std::size_t ai = 0; ai < t->actions.size(); ++ai) {
            // Checked before each action, because a step can pause its own target and the
            // remaining actions must then wait.
            if (t->paused) break;
            // Works on a copy, since a step that adds an action can reallocate the vector and
            // leave a reference dangling.
            Entry entry = t->actions[ai];
            // An action added in frame 10 is skipped while the frame is 10 and gets its first step
            // in frame 11.
            if (!entry.action || entry.bornAt >= now) continue;
            Action* action = entry.action;
            Node* target = t->target;
            // These references keep action and node alive through the step, even if it removes the
            // action or drops the last other reference to the node.
            KeepAlive keepAction(action);
            KeepAlive keepTarget(target);
            action->step(dt);
            // The step may have removed the action, or even every action of the target.
            if (t->actions[ai].action == action && action->isDone()) {
                // A finished action is stopped here while still in its slot, and the flag then
                // keeps removeAt from stopping it a second time. The slot is compared again
                // because stop itself may have removed the action.
                action->stop();
                skipStop_ = true;
                if (t->actions[ai].action == action) removeAt(*t, ai);
                skipStop_ = false;
            }
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    // The flag set by removeAt spares updates that removed nothing a pass over every list.
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    for (TargetEntry* t : targets_)
        t->actions.erase(
            std::remove_if(t->actions.begin(), t->actions.end(), [](const Entry& e) { return e.action == nullptr; }),
            t->actions.end());
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](TargetEntry* t) {
                                      // Emptiness is judged only now, so a target that lost its
                                      // last action and gained a new one during the same update
                                      // keeps its entry and pause state.
                                      if (!t->actions.empty()) return false;
                                      delete t;
                                      return true;
                                  }),
                   targets_.end());
}

}  // namespace engine
