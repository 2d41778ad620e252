#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

// What `operateAllSchedulerAndActions` and `operateVisible` do to each node of a tree.
enum OperateFlag {
    // Pause the node's scheduled callbacks and actions.
    OperateFlag_Pause = 0,
    // Resume them.
    OperateFlag_Resume = 1,
    // Hide the node.
    OperateFlag_Hide = 2,
    // Show the node.
    OperateFlag_Show = 3,
};

// True when the node is not null and it and every ancestor up to the root are visible.
bool g_isVisibleInSecene(const engine::Node* node);

// The first node of that name, depth first: the root, then each child's subtree in the order of
// the child list; null when there is none or the root is null.
engine::Node* seekNodeByName(engine::Node* root, const std::string& name);

// Pauses (flag 0) or resumes (flag 1) a running node and then, the same way, each of its
// children; a node that is not running is left alone with its subtree.
void operateAllSchedulerAndActions(engine::Node* node, OperateFlag flag);
// Hides (flag 2) or shows (flag 3) a running node and its subtree, walking as above.
void operateVisible(engine::Node* node, OperateFlag flag);

// Makes the node swallow the touches that begin on its content while it and its ancestors are
// shown, so that nothing behind it sees them.
void addSwallowListener(engine::Node* node);
