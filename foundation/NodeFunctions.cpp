#include "foundation/NodeFunctions.h"

#include <functional>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "guilib/Classes/gui/brxNodeFunctions.h"

using engine::Node;

namespace {

// Applies `operate` to a running node and then to each child's subtree, over a copy of the
// child list taken at that moment, so that changes made on the way do not disturb the walk.
void walkRunningTree(Node* node, const std::function<void(Node*)>& operate) {
    if (!node || !node->isRunning()) return;
    operate(node);
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) walkRunningTree(child, operate);
}

bool isTouchOnContent(const Node* node, const engine::Touch* touch) {
    const engine::Rect content(engine::Point(), node->getContentSize());
    return content.containsPoint(node->convertTouchToNodeSpace(touch));
}

}  // namespace

bool g_isVisibleInSecene(const Node* node) { return isVisibleInScene(node); }

Node* seekNodeByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren())
        if (Node* found = seekNodeByName(child, name)) return found;
    return nullptr;
}

void operateAllSchedulerAndActions(Node* node, OperateFlag flag) {
    walkRunningTree(node, [flag](Node* n) {
        if (flag == OperateFlag_Pause) n->pause();
        if (flag == OperateFlag_Resume) n->resume();
    });
}

void operateVisible(Node* node, OperateFlag flag) {
    walkRunningTree(node, [flag](Node* n) {
        if (flag == OperateFlag_Hide) n->setVisible(false);
        if (flag == OperateFlag_Show) n->setVisible(true);
    });
}

void addSwallowListener(Node* node) {
    if (!node) return;
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    // The listener lives no longer than the node it belongs to, so the node may be captured.
    listener->onTouchBegan = [node](engine::Touch* touch, engine::Event*) {
        return isVisibleInScene(node) && isTouchOnContent(node, touch);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}
