/*
 * Checks when a node's actions advance and which progress they receive while the fixture's tick()
 * drives the director. RecordingAction appends each progress value to a vector that belongs to the
 * test, and its optional hook lets a test interfere from inside a step. The tests compare those
 * vectors after a few ticks of known length, so the expected numbers follow directly from elapsed
 * time over duration.
 */
#include <gtest/gtest.h>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "support/EngineFixture.h"

using engine::Node;

namespace {

// An interval action that records every progress it is given.
class RecordingAction : public engine::IntervalAction {
public:
    // The creator's reference goes to the release pool, so the caller owns nothing and an action
    // that nobody retains goes at the next drain.
    static RecordingAction* create(float duration, std::vector<float>* log) {
        auto* a = new RecordingAction(log);
        a->initWithDuration(duration);
        a->autorelease();
        return a;
    }
    void update(float t) override {
        // The value is logged before the hook runs, so a hook that looks at the log already sees
        // the current step.
        log_->push_back(t);
        if (onUpdate) onUpdate();
    }
    // The copy writes to the same log, but the hook is not carried over.
    RecordingAction* clone() const override { return create(duration_, log_); }
    std::function<void()> onUpdate;

private:
    explicit RecordingAction(std::vector<float>* log) : log_(log) {}
    // Not owned: the test's vector has to outlive every step of the action.
    std::vector<float>* log_;
};

class ActionTimingTest : public testing_support::EngineFixture {
protected:
    Node* runningNode() {
        engine::Scene* scene = runScene();
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(ActionTimingTest, FirstStepComesAtTheNextTickWithThatTicksTime) {
    Node* node = runningNode();
    std::vector<float> log;
    node->runAction(RecordingAction::create(1.0f, &log));
    EXPECT_TRUE(log.empty());
    tick(0.25f);
    tick(0.25f);
    // Progress is elapsed time over duration, so two quarter ticks of a one-second action give
    // 0.25 and 0.5. Both are exact in binary, which lets the floats be compared with ==.
    EXPECT_EQ(log, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(ActionTimingTest, ZeroDurationFinishesAtTheNextTickNeverSynchronously) {
    Node* node = runningNode();
    std::vector<float> log;
    node->runAction(RecordingAction::create(0, &log));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(log.empty());
    // Even a tick of no length is enough: the action reports its final progress of 1 once and is
    // then dropped.
    tick(0);
    EXPECT_EQ(log, (std::vector<float>{1.0f}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ActionsRunDuringATickWaitForTheNextOne) {
    Node* node = runningNode();
    std::vector<float> first, second;
    auto* a = RecordingAction::create(1.0f, &first);
    a->onUpdate = [&] {
        // The size check limits this to the first step; otherwise each step of the first action
        // would start another one.
        if (first.size() == 1) node->runAction(RecordingAction::create(1.0f, &second));
    };
    node->runAction(a);
    tick(0.5f);
    EXPECT_TRUE(second.empty());
    tick(0.5f);
    // Only the second tick counts for the new action, so its first progress is 0.5 and not 1.
    EXPECT_EQ(second, (std::vector<float>{0.5f}));
}

TEST_F(ActionTimingTest, SeveralActionsOnOneNodeAdvanceInTheOrderTheyWereRun) {
    Node* node = runningNode();
    std::vector<std::string> order;
    std::vector<float> sink;
    auto* a = RecordingAction::create(1, &sink);
    a->onUpdate = [&] { order.push_back("a"); };
    auto* b = RecordingAction::create(1, &sink);
    b->onUpdate = [&] { order.push_back("b"); };
    node->runAction(a);
    node->runAction(b);
    tick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ActionTimingTest, StopAllFromInsideAStepAndSelfDestructionAreSafe) {
    Node* node = runningNode();
    std::vector<float> log, other;
    auto* a = RecordingAction::create(1, &log);
    a->onUpdate = [&] {
        node->stopAllActions();
        node->removeFromParent();  // the last owner goes: the node dies after the step
    };
    node->runAction(a);
    // This action would be due later in the same tick, so the stop made by the first one must
    // reach a pass that is already under way.
    node->runAction(RecordingAction::create(1, &other));
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(other.empty());
}

TEST_F(ActionTimingTest, ActionsWaitUntilTheNodeRunsAndPauseWhileDetached) {
    Node* node = Node::create();
    // The test's own reference keeps the node alive while it has no parent; the release at the end
    // balances it.
    node->retain();
    std::vector<float> log;
    node->runAction(RecordingAction::create(1, &log));
    tick(0.5f);
    EXPECT_TRUE(log.empty());
    engine::Scene* scene = runScene();
    scene->addChild(node);
    tick(0.25f);
    // With false the node leaves the scene but keeps its actions, so they can go on later.
    node->removeFromParentAndCleanup(false);
    tick(0.25f);
    scene->addChild(node);
    tick(0.25f);
    // Neither the half second before the scene ran nor the quarter spent detached counts, so the
    // second step is 0.5 and not 0.75.
    EXPECT_EQ(log, (std::vector<float>{0.25f, 0.5f}));
    node->release();
}

TEST_F(ActionTimingTest, TagsFindAndStopActions) {
    Node* node = runningNode();
    std::vector<float> log;
    auto* a = RecordingAction::create(1, &log);
    a->setTag(3);
    node->runAction(a);
    EXPECT_EQ(node->getActionByTag(3), a);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    tick(0.1f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionTimingTest, TimeScaleAppliesToActions) {
    Node* node = runningNode();
    std::vector<float> log;
    node->runAction(RecordingAction::create(1, &log));
    director()->getScheduler()->setTimeScale(2);
    tick(0.25f);
    // The tick of 0.25 is doubled by the time scale before it reaches the action.
    EXPECT_EQ(log, (std::vector<float>{0.5f}));
}

}  // namespace
