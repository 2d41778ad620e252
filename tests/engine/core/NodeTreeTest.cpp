/*
 * Builds small node trees and checks how they draw, look up, own and notify their children, mostly
 * by comparing a journal of strings. A spy appends entries such as "b.draw" or "child.destroyed"
 * to the journal it was created with, so one vector comparison covers both which hooks ran and
 * their order. Nodes come out of create() held by the release pool. A test that wants to see one
 * die therefore empties the pool first, with drain() or a tick, and then drops the last owner.
 * Where a node must outlast that emptying, the test retains it and releases it at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/base/ReleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::Point;
using testing_support::EngineFixture;
using testing_support::SpyNode;

namespace {

class NodeTreeTest : public EngineFixture {
protected:
    // Outlives every spy: the scene's spies die when the fixture tears the director down.
    std::vector<std::string> journal;
};

// Clears the journal before the walk, so the result holds just the entries of this one visit. The
// visit is started by hand with a null renderer, so it suits only nodes whose drawing needs none.
// The result is a copy and stays valid when the next call clears the journal.
std::vector<std::string> drawOrder(Node* root, std::vector<std::string>& journal) {
    journal.clear();
    root->visit(nullptr, engine::AffineTransform::identity());
    return journal;
}

// Children with a negative z are drawn before their parent and those from zero up after it, each
// side in rising z. The z values are a=1, b=-1, c=1, d=0, e=-1, which gives b and e, then root,
// then d, then a and c.
TEST_F(NodeTreeTest, VisitsNegativeZThenNodeThenRestInArrivalOrder) {
    SpyNode* root = SpyNode::create("root", &journal);
    root->retain();
    SpyNode* a = SpyNode::create("a", &journal);
    root->addChild(a, 1);
    root->addChild(SpyNode::create("b", &journal), -1);
    root->addChild(SpyNode::create("c", &journal), 1);
    root->addChild(SpyNode::create("d", &journal), 0);
    root->addChild(SpyNode::create("e", &journal), -1);
    EXPECT_EQ(drawOrder(root, journal),
              (std::vector<std::string>{"b.draw", "e.draw", "root.draw", "d.draw", "a.draw", "c.draw"}));

    // Changing a z re-sorts; equal z keeps order of arrival, not of the change.
    a->setLocalZOrder(-1);
    // All three nodes at -1 tie now. The node a got that z last but was added first, so it is
    // drawn ahead of b and e.
    EXPECT_EQ(drawOrder(root, journal),
              (std::vector<std::string>{"a.draw", "b.draw", "e.draw", "root.draw", "d.draw", "c.draw"}));
    root->release();
}

TEST_F(NodeTreeTest, InvisibleNodeSkipsItsSubtree) {
    SpyNode* root = SpyNode::create("root", &journal);
    root->retain();
    SpyNode* hidden = SpyNode::create("hidden", &journal);
    // The inner node stays visible itself, so its missing draw entry shows that the walk stops at
    // the hidden parent and does not go on to the children.
    hidden->addChild(SpyNode::create("inner", &journal));
    hidden->setVisible(false);
    root->addChild(hidden);
    EXPECT_EQ(drawOrder(root, journal), (std::vector<std::string>{"root.draw"}));
    root->release();
}

TEST_F(NodeTreeTest, ChildLookupAndRemovalByTagAndName) {
    Node* root = Node::create();
    root->retain();
    Node* a = Node::create();
    Node* b = Node::create();
    root->addChild(a, 0, 7);
    root->addChild(b, 0, "bee");
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByName("bee"), b);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    // Asking for invalidTag gives null, although b was added with a name and without a tag.
    EXPECT_EQ(root->getChildByTag(Node::invalidTag), nullptr);
    root->removeChildByTag(7);
    root->removeChildByName("bee");
    // The first removal matched by tag and the second by name; a count of zero shows that each
    // took out its own child.
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->release();
}

TEST_F(NodeTreeTest, ParentRetainsChildrenAndReleasesThemWhenRemoved) {
    Node* root = Node::create();
    root->retain();
    SpyNode* child = SpyNode::create("child", &journal);
    root->addChild(child);
    engine::ReleasePool::instance().drain();  // only the parent holds it now
    // A new node is held by the pool and addChild() adds the parent's reference. The drain took
    // away the pool's share, which leaves 1.
    EXPECT_EQ(child->referenceCount(), 1u);
    // Drops the last reference, so the child is destroyed inside this call and the pointer must
    // not be used afterwards.
    child->removeFromParent();
    EXPECT_EQ(journal.back(), "child.destroyed");
    root->release();
}

// A second addChild() does not move the child: it keeps its first parent and the other node gains
// nothing. To move a node, remove it from its old parent first.
TEST_F(NodeTreeTest, AddingANodeThatHasAParentIsRefused) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, EnterAndExitPropagateInTreeOrder) {
    engine::Scene* scene = runScene();
    SpyNode* parent = SpyNode::create("parent", &journal);
    parent->addChild(SpyNode::create("child", &journal));
    // The scene is already running, so the added branch enters within this call and no tick is
    // needed before the checks.
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    // Each phase runs through the whole branch, parent first, before the next one starts:
    // enterDone comes only after every node in the branch has entered.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"parent.enter", "child.enter", "parent.enterDone", "child.enterDone"}));
    journal.clear();
    // Passing false leaves out the clean-up, so the journal shows the two exit phases and no
    // cleanup entries.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.exitStart", "child.exitStart", "parent.exit", "child.exit"}));
    tick(0);  // the release pool held the new parent until the end of the frame
    // The parent holds a reference to its child, so the child cannot go before it and its entry is
    // the last one.
    EXPECT_EQ(journal.back(), "child.destroyed");
}

TEST_F(NodeTreeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    // Cascading is off until asked for, so the parent's 128 does not reach the child yet.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    // Switching the cascade on updates children already in the tree; the parent's opacity need not
    // be set again.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The two opacities multiply on a scale of 255: 128 * 128 / 255 is 64.25, kept as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);

    parent->setCascadeColourEnabled(true);
    parent->setColour({255, 0, 128});
    child->setColour({128, 255, 255});
    // Colours multiply channel by channel: 255 * 128 / 255 = 128, 0 * 255 / 255 = 0 and 128 * 255
    // / 255 = 128.
    EXPECT_EQ(child->getDisplayedColour(), engine::Colour3(128, 0, 128));
    parent->setCascadeColourEnabled(false);
    // The child's own colour was kept apart from the displayed one, so it comes back unchanged
    // once the cascade is off.
    EXPECT_EQ(child->getDisplayedColour(), engine::Colour3(128, 255, 255));
}

TEST_F(NodeTreeTest, LayersSpanTheWindowAndIgnoreTheirAnchor) {
    // Both sizes have the shape 9:16, so holding the height at 1280 gives a width of 1280 * 1080 /
    // 1920 = 720, the same as the design width.
    setScreen({1080, 1920}, {720, 1280}, engine::ResolutionPolicy::FixedHeight);
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), engine::Size(720, 1280));
    layer->setPosition(10, 20);
    // The layer's corner lands on its position. If an anchor at the centre counted, the corner
    // would be at (10 - 360, 20 - 640) = (-350, -620).
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Point(10, 20));

    engine::ColourLayer* colour = engine::ColourLayer::create({1, 2, 3, 4}, 50, 60);
    EXPECT_EQ(colour->getContentSize(), engine::Size(50, 60));
    EXPECT_EQ(colour->getFillColour(), engine::Colour4(1, 2, 3, 4));
    // Initialising again without a size drops the earlier 50 by 60 and spans the window.
    colour->initWithColour({9, 9, 9, 255});
    EXPECT_EQ(colour->getContentSize(), engine::Size(720, 1280));
}

TEST_F(NodeTreeTest, UserObjectIsRetainedUntilReplaced) {
    Node* holder = Node::create();
    holder->retain();
    SpyNode* payload = SpyNode::create("payload", &journal);
    holder->setUserObject(payload);
    // After this the holder's reference is the only one left on the payload, so the empty journal
    // below shows that setUserObject() retained it.
    engine::ReleasePool::instance().drain();
    EXPECT_TRUE(journal.empty());
    // Replacing the object releases the old one at once, without waiting for the pool.
    holder->setUserObject(nullptr);
    EXPECT_EQ(journal.back(), "payload.destroyed");
    holder->release();
}

TEST_F(NodeTreeTest, GetSceneFindsTheRoot) {
    engine::Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    // Having a parent is not enough: the branch's topmost node is no scene, so the result is null.
    EXPECT_EQ(b->getScene(), nullptr);
    scene->addChild(a);
    // Only a was added to the scene; b finds it by way of its parent.
    EXPECT_EQ(b->getScene(), scene);
}

// A node whose drawing runs a change of the tree once, as a game node's draw override may.
class TreeChangingNode : public Node {
public:
    // The new node is owned by the release pool alone, so a caller must add it to a parent or
    // retain it before the pool is next emptied.
    static TreeChangingNode* create() {
        auto* node = new TreeChangingNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Stores the change for the next draw; arming again before that draw replaces the earlier one.
    void armChange(std::function<void()> change) { change_ = std::move(change); }
    void draw(engine::Renderer*, const engine::AffineTransform&) override {
        // Empties change_ before the call, so the change runs once even if it leads to another
        // draw. The function being run is a temporary outside the member, so it stays alive until
        // the call returns, whatever happens to change_ meanwhile.
        if (change_) std::exchange(change_, nullptr)();
    }

private:
    std::function<void()> change_;
};

TEST_F(NodeTreeTest, AVisitSurvivesADrawThatRemovesItsOwnBranch) {
    engine::Scene* scene = runScene();
    Node* branch = Node::create();
    scene->addChild(branch);
    TreeChangingNode* changer = TreeChangingNode::create();
    branch->addChild(changer);
    branch->addChild(SpyNode::create("after", &journal));
    scene->addChild(SpyNode::create("sibling", &journal));
    tick();  // the pool lets go: the tree alone holds the nodes now
    // The change runs while the walk is inside branch, with "after" and "sibling" still to be
    // visited. Only the tree owns branch by then, so removing it drops the reference that kept it
    // alive.
    changer->armChange([branch] { branch->removeFromParent(); });
    journal.clear();
    tick();
    // The removal takes effect in the tree at once, and just the sibling is left. The journal
    // below shows the rest: "after" is still drawn although it has exited, and it is destroyed
    // only after the sibling's draw.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // The walk finishes over the children it started with; the branch goes once it is done.
    EXPECT_EQ(journal, (std::vector<std::string>{"after.exitStart", "after.exit", "after.cleanup", "after.draw",
                                                 "sibling.draw", "after.destroyed"}));
}

TEST_F(NodeTreeTest, CleanupWithoutADirectorMakesNone) {
    Node* node = Node::create();
    node->retain();
    node->addChild(Node::create());
    // The retained node and its child outlive the director, so the clean-up below has none to turn
    // to.
    engine::Director::destroyInstance();
    node->cleanup();
    // If cleaning up the node or its child had created a director on demand, it would show up
    // here.
    EXPECT_EQ(engine::Director::existingInstance(), nullptr);
    node->release();
}

}  // namespace
