/*
 * Checks helpers that work on a node and its subtree or ancestors: search by name, pause and
 * resume, hide and show, visibility through the ancestors, and a touch blocker. The trees are
 * built by hand, and those that are to be paused or hidden hang in a running scene, because the
 * helpers leave other nodes alone. The blocker tests count the touches that get past it to a
 * listener that claims whatever it is offered.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/NodeFunctions.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Size;

class NodeFunctionsTest : public testing_support::EngineFixture {};

// Returns the new node, so calls can be nested to build a branch from the top down.
Node* named(const std::string& name, Node* parent = nullptr) {
    Node* node = Node::create();
    node->setName(name);
    if (parent) parent->addChild(node);
    return node;
}

TEST_F(NodeFunctionsTest, SeekFindsTheFirstMatchDepthFirst) {
    Node* root = named("root");
    Node* a = named("a", root);
    // Lies three levels down, while the other "target" is a direct child of the root. A search
    // level by level would find that one first.
    Node* deep = named("target", named("inner", a));
    Node* later = named("target", root);
    named("b", later);

    EXPECT_EQ(seekNodeByName(root, "root"), root);
    // The first child's subtree is searched before the second child.
    EXPECT_EQ(seekNodeByName(root, "target"), deep);
    // The search begins with the node it is given, not with its children.
    EXPECT_EQ(seekNodeByName(later, "target"), later);
    EXPECT_EQ(seekNodeByName(root, "b")->getParent(), later);
    EXPECT_EQ(seekNodeByName(root, "none"), nullptr);
    EXPECT_EQ(seekNodeByName(nullptr, "root"), nullptr);
}

// An empty name gets no special treatment: it equals the name of a node that was never given one.
// In the second tree the root has a name, so the search goes on to the child.
TEST_F(NodeFunctionsTest, SeekWithAnEmptyNameFindsAnUnnamedRoot) {
    Node* root = Node::create();
    named("child", root);
    EXPECT_EQ(seekNodeByName(root, ""), root);
    Node* namedRoot = named("root");
    Node* unnamed = Node::create();
    namedRoot->addChild(unnamed);
    EXPECT_EQ(seekNodeByName(namedRoot, ""), unnamed);
}

TEST_F(NodeFunctionsTest, PausesAndResumesARunningTree) {
    engine::Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    child->runAction(engine::MoveBy::create(1.0f, Point(100, 0)));
    tick(0);

    operateAllSchedulerAndActions(parent, OperateFlag_Pause);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_TRUE(child->isPaused());
    // 0.75 seconds pass, which would carry a running action to 75.
    ticks(3, 0.25f);
    EXPECT_EQ(child->getPositionX(), 0);

    // Flags for visibility leave the timers alone.
    operateAllSchedulerAndActions(parent, OperateFlag_Show);
    EXPECT_TRUE(child->isPaused());

    operateAllSchedulerAndActions(parent, OperateFlag_Resume);
    EXPECT_FALSE(child->isPaused());
    tick(0.5f);
    // Half of the one-second move gives 50. The time spent paused is not made up.
    EXPECT_NEAR(child->getPositionX(), 50, 1e-3);
}

TEST_F(NodeFunctionsTest, LeavesANodeOutsideARunningSceneAndItsChildrenAlone) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    operateVisible(parent, OperateFlag_Hide);
    operateAllSchedulerAndActions(parent, OperateFlag_Pause);
    EXPECT_TRUE(parent->isVisible());
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isPaused());
    // A null node is accepted and ignored.
    operateVisible(nullptr, OperateFlag_Hide);
    operateAllSchedulerAndActions(nullptr, OperateFlag_Pause);
}

TEST_F(NodeFunctionsTest, HidesAndShowsARunningTree) {
    engine::Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);

    operateVisible(parent, OperateFlag_Hide);
    EXPECT_FALSE(parent->isVisible());
    EXPECT_FALSE(child->isVisible());
    // A flag meant for the timers neither shows the nodes again nor pauses them here.
    operateVisible(parent, OperateFlag_Pause);
    EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(child->isPaused());
    operateVisible(parent, OperateFlag_Show);
    EXPECT_TRUE(parent->isVisible());
    EXPECT_TRUE(child->isVisible());
}

TEST_F(NodeFunctionsTest, VisibleInSceneNeedsEveryAncestorVisible) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Unlike pausing and hiding, this query needs no running scene; it looks only at the visible
    // flags up the chain.
    EXPECT_TRUE(g_isVisibleInSecene(child));
    parent->setVisible(false);
    EXPECT_FALSE(g_isVisibleInSecene(child));
    EXPECT_FALSE(g_isVisibleInSecene(nullptr));
}

// A blocker over a listener that would take every touch behind it.
class SwallowListenerTest : public NodeFunctionsTest {
protected:
    void SetUp() override {
        NodeFunctionsTest::SetUp();
        engine::Scene* scene = runScene();
        Node* behind = Node::create();
        scene->addChild(behind, 0);
        // Sits at a lower z-order than the blocker's holder, so the blocker is asked first and
        // this one counts only what was let through.
        auto* listener = engine::TouchOneByOneListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBehind;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, behind);

        holder = Node::create();
        scene->addChild(holder, 1);
        blocker = Node::create();
        blocker->setContentSize(Size(100, 50));
        // With the anchor in the corner, the blocker covers x from 200 to 300 and y from 300 to
        // 350.
        blocker->setAnchorPoint({0, 0});
        blocker->setPosition(200, 300);
        holder->addChild(blocker);
        addSwallowListener(blocker);
        tick(0);
    }
    int touchesBehind = 0;
    // Parent of the blocker, so that a test can hide an ancestor without touching the blocker's
    // own flag.
    Node* holder = nullptr;
    Node* blocker = nullptr;
};

TEST_F(SwallowListenerTest, SwallowsTouchesOnItsContentWhileShown) {
    struct Case {
        Point at;
        bool swallowed;
    };
    // The edges belong to the blocker: both corners (200, 300) and (300, 350) are swallowed, while
    // one unit beyond, at x 199 or y 351, the touch passes.
    const Case cases[] = {
        {{250, 325}, true}, {{200, 300}, true}, {{300, 350}, true}, {{199, 325}, false}, {{250, 351}, false},
    };
    for (const Case& c : cases) {
        // The counter keeps growing over the cases, so each one compares the difference.
        const int before = touchesBehind;
        tap(c.at);
        EXPECT_EQ(touchesBehind - before, c.swallowed ? 0 : 1) << c.at;
    }
}

TEST_F(SwallowListenerTest, LetsTouchesThroughWhileItOrAnAncestorIsHidden) {
    holder->setVisible(false);
    tap({250, 325});
    EXPECT_EQ(touchesBehind, 1);
    holder->setVisible(true);
    blocker->setVisible(false);
    tap({250, 325});
    EXPECT_EQ(touchesBehind, 2);
    // Once shown again, the blocker swallows as before and the count stays at 2; nothing has to be
    // registered anew.
    blocker->setVisible(true);
    tap({250, 325});
    EXPECT_EQ(touchesBehind, 2);
    // A null node is accepted.
    addSwallowListener(nullptr);
}

}  // namespace
