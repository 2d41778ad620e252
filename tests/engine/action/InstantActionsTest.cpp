/*
 * Checks actions that do their whole work in one step: showing, hiding, placing, flipping and
 * calling functions, and also an action that redirects another to a node of its own. The tests
 * hand actions to the fixture's run and then call tick, since nothing may happen before the first
 * update; a tick of zero time is enough. Callbacks are also executed directly, without the
 * manager. Much of the rest concerns ownership: objects start out in the release pool, so a test
 * that needs one beyond a drain retains it or gives it an owner.
 */
#include <gtest/gtest.h>

#include "LocalActions.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Flippable.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/action/TargetedAction.h"

namespace action_tests {
namespace {

using namespace engine;

class InstantActionTest : public LocalActions {};

TEST_F(InstantActionTest, HappensAtTheFirstStepNotWhenRun) {
    node->setVisible(false);
    run(Show::create());
    EXPECT_FALSE(node->isVisible());
    tick(0);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(InstantActionTest, ShowHideToggleAndPlace) {
    // Hide comes first, so the result does not depend on the starting state: hidden, toggled to
    // visible, then moved, all within a single tick.
    run(Sequence::create({Hide::create(), ToggleVisibility::create(), Place::create({3, 4})}));
    tick(0);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(3, 4));
    // The reverse of Show hides, the reverse of a toggle is a toggle, and the last toggle hides
    // again. Had the reverse of Show still shown the node, it would end visible.
    run(Sequence::create(Show::create()->reverse(), ToggleVisibility::create()->reverse(), ToggleVisibility::create()));
    tick(0);
    EXPECT_FALSE(node->isVisible());
    // Place has no reverse and returns null, so a caller must check before using the result.
    EXPECT_EQ(Place::create({})->reverse(), nullptr);
}

// A node with a picture to mirror, as sprites have.
class FlippableNode : public Node, public Flippable {
public:
    // The pool owns the new node after autorelease, so a caller who keeps it across a drain must
    // retain it.
    static FlippableNode* create() {
        auto* node = new FlippableNode();
        node->init();
        node->autorelease();
        return node;
    }
    void setFlippedX(bool flipped) override { flippedX_ = flipped; }
    void setFlippedY(bool flipped) override { flippedY_ = flipped; }
    bool isFlippedX() const override { return flippedX_; }
    bool isFlippedY() const override { return flippedY_; }

private:
    bool flippedX_ = false;
    bool flippedY_ = false;
};

TEST_F(InstantActionTest, FlipsMirrorFlippableNodesAndLeaveOthersAlone) {
    Retained<FlippableNode> sprite(FlippableNode::create());
    // Runs on the sprite instead of the fixture's node. The reverse of FlipY true sets false,
    // which undoes the second step and leaves only X flipped.
    run(Sequence::create(FlipX::create(true), FlipY::create(true), FlipY::create(true)->reverse()), sprite.get());
    // The fixture's node is not Flippable; these steps must pass over it and still finish.
    run(Sequence::create(FlipX::create(true), FlipY::create(true)));
    tick(0);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    EXPECT_EQ(running(), 0u);
}

// --- Call-function steps -----------------------------------------------------------------

TEST_F(InstantActionTest, CallFunctionRunsInASequenceAndCanBeExecutedDirectly) {
    int calls = 0;
    Retained<CallFunction> call(CallFunction::create([&] { ++calls; }));
    // Needs neither a target nor a running manager.
    call->execute();
    EXPECT_EQ(calls, 1);
    run(Sequence::create(call.get()));
    tick(0);
    EXPECT_EQ(calls, 2);
    // Kept outside the manager, it still works after frames have passed.
    tick(0);
    call->execute();
    EXPECT_EQ(calls, 3);
}

TEST_F(InstantActionTest, CallFunctionNReceivesTheNodeItRunsOnOrTheTargetItWasGiven) {
    Node* received = nullptr;
    Retained<CallFunctionN> call(CallFunctionN::create([&](Node* target) { received = target; }));
    // Running a clone leaves the held action without a target from this run; both share the
    // callback that writes to received.
    run(call->clone());
    tick(0);
    EXPECT_EQ(received, node.get());

    Retained<Node> widget(Node::create());
    call->setTarget(widget.get());
    call->execute();
    EXPECT_EQ(received, widget.get());
    // A later setTarget replaces the earlier one, and the next execute reports the new node.
    call->setTarget(node.get());
    call->execute();
    EXPECT_EQ(received, node.get());
}

TEST_F(InstantActionTest, AKeptCallbackCanBeHeldAsTheBaseKindAndExecuted) {
    // Widgets keep either kind behind one pointer and make themselves the target.
    Node* received = nullptr;
    Retained<CallFunction> kept(CallFunctionN::create([&](Node* target) { received = target; }));
    Retained<Node> widget(Node::create());
    kept->setTarget(widget.get());
    // Called through the base type, execute must still reach the version that passes the target,
    // or received would stay null.
    kept->execute();
    EXPECT_EQ(received, widget.get());
}

TEST_F(InstantActionTest, ACallbackMayDropTheLastReferenceToItselfAndItsTarget) {
    // The widget owns the callback and is owned by nobody else; the callback lets both go.
    auto* widget = Node::create();
    // Retaining has to come before the drain: the drain drops the pool's reference, and this one
    // is then all that keeps the widget.
    widget->retain();
    engine::ReleasePool::instance().drain();
    CallFunctionN* callback = CallFunctionN::create([](Node* target) {
        target->setTag(7);
        // The lambda is still running when its owner drops it, so execute has to keep the callback
        // and the target alive until the lambda returns.
        target->setUserObject(nullptr);  // the widget lets go of its callback
        target->release();               // and its owner lets go of the widget
    });
    widget->setUserObject(callback);
    // Drops the pool's reference to the callback, leaving the widget as its owner.
    engine::ReleasePool::instance().drain();
    callback->setTarget(widget);
    callback->execute();  // must neither crash nor leak (the address sanitiser watches)
}

TEST_F(InstantActionTest, TargetedActionActsOnItsOwnNodeAndKeepsItAlive) {
    auto* other = Node::create();
    Retained<TargetedAction> targeted(TargetedAction::create(other, MoveBy::create(1, {10, 0})));
    engine::ReleasePool::instance().drain();  // the test's `other` now lives through the action alone
    EXPECT_EQ(targeted->getForcedTarget(), other);
    run(targeted.get());
    // Run on the fixture's node, the action reports its own node as target and keeps the node it
    // was started on as the original target.
    EXPECT_EQ(targeted->getTarget(), other);
    EXPECT_EQ(targeted->getOriginalTarget(), node.get());
    tick(0.5f);
    EXPECT_NEAR(other->getPositionX(), 5, tolerance);
    // The inner move must leave the node it was started on where it was.
    EXPECT_EQ(node->getPositionX(), 0);
    tick(0.5f);
    EXPECT_NEAR(other->getPositionX(), 10, tolerance);
    EXPECT_EQ(running(), 0u);
    // Without a node to act on, create returns null instead of an action.
    EXPECT_EQ(TargetedAction::create(nullptr, MoveBy::create(1, {})), nullptr);
}

}  // namespace
}  // namespace action_tests
