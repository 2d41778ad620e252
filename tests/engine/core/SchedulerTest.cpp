/*
 * Checks when scheduled callbacks fire, how often, and what ends or suspends them. The first group
 * drives a bare scheduler by hand, so time moves only by the amounts passed to update() and call
 * counts can be worked out exactly. The second group schedules through nodes and moves time with
 * the director's ticks, which shows how timers wait, pause and end with a node's place in the
 * scene. Targets are kept alive by a retain or by the scene while timers refer to them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/ReleasePool.h"
#include "engine/scene/Node.h"
#include "engine/sched/Scheduler.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::Scheduler;

namespace {

// A bare scheduler with a counted target, for the timing rules on their own.
class SchedulerTest : public ::testing::Test {
protected:
    Scheduler scheduler;
    Node* target = nullptr;
    void SetUp() override {
        target = Node::create();
        // Keeps the target alive for the whole test, whatever happens to the release pool;
        // TearDown() gives the reference back.
        target->retain();
    }
    void TearDown() override {
        // Timers go before the target is released, so the scheduler holds no entry for a node that
        // may be gone. Their callbacks also refer to locals of the finished test body.
        scheduler.unscheduleAllForTarget(target);
        target->release();
        engine::Director::destroyInstance();
        // No director may exist here, so nothing else drains the nodes the test made.
        engine::ReleasePool::instance().drain();
    }
};

TEST_F(SchedulerTest, OneLongStepFiresOncePerWholeIntervalAndCarriesTheRest) {
    std::vector<float> calls;
    scheduler.schedule([&](float dt) { calls.push_back(dt); }, target, 0.2f, false, "clock");
    scheduler.update(0.5f);  // 0.2, 0.4 fire; 0.1 carried
    EXPECT_EQ(calls.size(), 2u);
    scheduler.update(0.1f);  // reaches 0.6
    EXPECT_EQ(calls.size(), 3u);
    // Each call gets the interval as its dt, not the 0.5 or 0.1 that was passed to update().
    for (float dt : calls) EXPECT_FLOAT_EQ(dt, 0.2f);
}

// A repeat of 2 means three calls in all. The delay replaces the first interval: 0.4 + 0.1 reaches
// the 0.5 delay and the first call comes right then.
TEST_F(SchedulerTest, RepeatCountsCallsAfterTheFirstAndDelayComesFirst) {
    int calls = 0;
    scheduler.schedule([&](float) { ++calls; }, target, 1.0f, 2, 0.5f, false, "r");
    scheduler.update(0.4f);
    EXPECT_EQ(calls, 0);
    scheduler.update(0.1f);  // delay over
    EXPECT_EQ(calls, 1);
    // There is time here for ten intervals of 1.0, but the repeat count stops the timer after two
    // more calls.
    scheduler.update(10.0f);  // two repeats left, no more
    EXPECT_EQ(calls, 3);
    // A timer that has used up its repeats is forgotten, so its key is free again.
    EXPECT_FALSE(scheduler.isScheduled("r", target));
}

TEST_F(SchedulerTest, ZeroIntervalFiresOncePerUpdateWithItsDt) {
    std::vector<float> calls;
    scheduler.schedule([&](float dt) { calls.push_back(dt); }, target, 0, false, "frame");
    scheduler.update(0.25f);
    scheduler.update(0.5f);
    // With no interval there is nothing to carry or split: one call for each update, with that
    // update's own dt.
    EXPECT_EQ(calls, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(SchedulerTest, ReschedulingAKeyChangesOnlyItsInterval) {
    int calls = 0;
    scheduler.schedule([&](float) { ++calls; }, target, 1.0f, false, "k");
    scheduler.update(0.6f);
    // The second callback adds 100 so that the result tells the cases apart: 1 means the old
    // callback ran with its elapsed time kept, 100 that it was replaced, and 0 that the time was
    // reset.
    scheduler.schedule([&](float) { calls += 100; }, target, 0.5f, false, "k");
    scheduler.update(0.0f);  // elapsed 0.6 kept: now past the new interval
    EXPECT_EQ(calls, 1);     // the first callback is kept too
}

TEST_F(SchedulerTest, PendingOneShotKeepsItsFireTimeWhenScheduledAgain) {
    int calls = 0;
    scheduler.scheduleOnce([&](float) { ++calls; }, target, 1.0f, "once");
    scheduler.update(0.7f);
    scheduler.scheduleOnce([&](float) { ++calls; }, target, 1.0f, "once");
    // Completes the first request: 0.7 + 0.3 = 1.0. A timer restarted by the second request would
    // not be due until 1.7.
    scheduler.update(0.3f);
    EXPECT_EQ(calls, 1);
    // Leaves plenty of time for a second one-shot, to show that the repeated request did not queue
    // one.
    scheduler.update(5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UnschedulingItselfOrAnotherFromInsideACallbackIsSafe) {
    int first = 0, second = 0;
    scheduler.schedule(
        [&](float) {
            ++first;
            // Ends the timer in the middle of its own step, so the firings still due in that step
            // are dropped.
            scheduler.unschedule("first", target);
            scheduler.unschedule("second", target);
        },
        target, 0.1f, false, "first");
    scheduler.schedule([&](float) { ++second; }, target, 0.1f, false, "second");
    scheduler.update(1.0f);  // would fire ten times each
    EXPECT_EQ(first, 1);
    // It was scheduled after "first" and was due in the same update, but was removed before its
    // turn came.
    EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, SomethingScheduledDuringAnUpdateWaitsForTheNextOne) {
    int inner = 0;
    // The inner timer has interval 0 and would be due at once, so the only thing that holds it
    // back in the first update is the rule being tested.
    scheduler.scheduleOnce([&](float) { scheduler.schedule([&](float) { ++inner; }, target, 0, false, "inner"); },
                           target, 0, "outer");
    scheduler.update(0.1f);
    EXPECT_EQ(inner, 0);
    scheduler.update(0.1f);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimers) {
    std::vector<std::string> order;
    Node* other = Node::create();
    other->retain();
    // Scheduled before both updates, yet it runs last: the kind of callback and the priority
    // decide, not the order of scheduling.
    scheduler.schedule([&](float) { order.push_back("timer"); }, target, 0, false, "t");
    scheduler.scheduleUpdate(target, 5, false, [&](float) { order.push_back("p5"); });
    scheduler.scheduleUpdate(other, -1, false, [&](float) { order.push_back("p-1"); });
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"p-1", "p5", "timer"}));
    // TearDown() clears only target, so this node's update has to be taken out here, before the
    // node is released.
    scheduler.unscheduleAllForTarget(other);
    other->release();
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTimeAndTimeScaleStretchesIt) {
    int calls = 0;
    scheduler.schedule([&](float) { ++calls; }, target, 1.0f, false, "k");
    scheduler.pauseTarget(target);
    scheduler.update(5.0f);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(target);
    scheduler.setTimeScale(2.0f);
    scheduler.update(0.5f);
    // The 5 seconds spent paused do not count. After that 0.5 at double speed gives exactly 1.0,
    // hence one call; with the paused time counted there would be more.
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, FunctionsPostedFromAnotherThreadRunInOrderOnTheNextDrain) {
    std::vector<int> seen;
    std::thread poster([&] {
        // The loop variable i is captured by value, because the functions run after the loop and
        // its thread have ended. The vector is touched only when they run, on the thread that
        // drains them.
        for (int i = 0; i < 3; ++i) scheduler.performFunctionInMainThread([&seen, i] { seen.push_back(i); });
    });
    // Once joined, all three functions have been posted, so the empty vector shows that posting
    // does not run them.
    poster.join();
    EXPECT_TRUE(seen.empty());
    scheduler.runFunctionsFromOtherThreads();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

// Node timers go through the director's scheduler and follow the node's life.
class NodeTimerTest : public testing_support::EngineFixture {};

TEST_F(NodeTimerTest, TimersSetBeforeEnteringWaitForTheScene) {
    Node* node = Node::create();
    // The ticks below empty the release pool, and no parent holds the node yet.
    node->retain();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.1f, "t");
    ticks(3, 0.1f);
    EXPECT_EQ(calls, 0);
    engine::Scene* scene = runScene();
    scene->addChild(node);
    node->release();
    ticks(2, 0.1f);
    // Just the two ticks after entering count. The 0.3 seconds that passed while the node was
    // outside a scene were not saved up.
    EXPECT_EQ(calls, 2);
}

TEST_F(NodeTimerTest, DetachingWithoutCleanupPausesAndReattachingResumes) {
    engine::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.1f, "t");
    tick(0.1f);
    // The scene is the only owner after the tick, so without this the removal would destroy the
    // node.
    node->retain();
    node->removeFromParentAndCleanup(false);
    ticks(3, 0.1f);
    // Three intervals passed while the node was detached, and none of them fired or was stored for
    // later.
    EXPECT_EQ(calls, 1);
    scene->addChild(node);
    node->release();
    tick(0.1f);
    EXPECT_EQ(calls, 2);
    node->retain();
    node->removeFromParent();  // with clean-up: gone for good
    // Removal with clean-up drops the timer itself, whereas removal without it only paused the
    // timer.
    EXPECT_FALSE(node->isScheduled("t"));
    node->release();
}

TEST_F(NodeTimerTest, ANodeMayRemoveAndDestroyItselfInsideItsTimer) {
    engine::Scene* scene = runScene();
    std::vector<std::string> journal;
    testing_support::SpyNode* node = testing_support::SpyNode::create("n", &journal);
    scene->addChild(node);
    // The callback removes the node that owns the timer being run, so the scheduler has to cope
    // with its target leaving in the middle of a call.
    node->scheduleOnce([node](float) { node->removeFromParent(); }, 0.1f, "bye");
    tick(0.1f);
    EXPECT_EQ(journal.back(), "n.destroyed");
    // One more frame after the node's death, to show that nothing left in the scheduler reaches
    // for it.
    tick(0.1f);
}

}  // namespace
