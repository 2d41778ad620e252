/*
 * Exercises the finite and the endless repeat through a real action manager, with steps longer
 * than one run, zero-length actions, extreme counts, easing and reversal. Each test puts a repeat
 * on the fixture's node, advances it with `tick`, then reads the node and the number of running
 * actions. A move shows time spent down to a fraction of a run, while a counting callback shows
 * how many times the inner action was reached. A repeat that is queried after it has started is
 * held in a `Retained`.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "LocalActions.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"

namespace action_tests {
namespace {

using namespace engine;

class RepeatTest : public LocalActions {
protected:
    CallFunction* count() {
        // The callback adds to the fixture's counter, so a test that starts several repeats has to
        // reset `calls` between them.
        return CallFunction::create([this] { ++calls; });
    }
    int calls = 0;
};

TEST_F(RepeatTest, RestartsItsActionWithTheTimeLeftOver) {
    run(Repeat::create(MoveBy::create(1, {10, 0}), 3));
    // 2.5 s over runs of 1 s is two whole runs and half of a third: 10 + 10 + 5 = 25.
    tick(2.5f);
    EXPECT_NEAR(node->getPositionX(), 25, tolerance);
    EXPECT_EQ(running(), 1u);
    tick(1);
    EXPECT_NEAR(node->getPositionX(), 30, tolerance);
    EXPECT_EQ(running(), 0u);
}

TEST_F(RepeatTest, RunsExactlyItsCount) {
    for (unsigned times : {1u, 2u, 5u}) {
        calls = 0;
        run(Repeat::create(Sequence::create(Delay::create(0.5f), count()), times));
        // Each run fills one tick, so the three spare ticks would expose a run too many: a count
        // of 5 gets 8 ticks.
        for (unsigned i = 0; i < times + 3; ++i) tick(0.5f);
        EXPECT_EQ(calls, static_cast<int>(times)) << times << " times";
        EXPECT_EQ(running(), 0u);
    }
}

TEST_F(RepeatTest, ACountOfZeroRunsNothingAndEndsAtItsFirstStep) {
    run(Repeat::create(count(), 0));
    EXPECT_EQ(running(), 1u);
    // Adding the repeat does not end it; the first update finds nothing to run and lets it go.
    tick(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(running(), 0u);
}

TEST_F(RepeatTest, HandsItsOverrunToTheNextActionOfASequence) {
    run(Sequence::create(Repeat::create(MoveBy::create(1, {10, 0}), 2), MoveBy::create(1, {0, 10})));
    // The repeat uses 2 s, which leaves 0.5 s for the second move: y = 5.
    tick(2.5f);
    EXPECT_NEAR(node->getPositionX(), 20, tolerance);
    EXPECT_NEAR(node->getPositionY(), 5, tolerance);
}

TEST_F(RepeatTest, TakesTheLargestCountWithoutOverflow) {
    Retained<Repeat> repeat(Repeat::create(Sequence::create(Delay::create(1), count()), 4294967295u));
    EXPECT_EQ(repeat->getTimes(), 4294967295u);
    // As a float the literal rounds to 4294967296, so this checks the size of the duration, not
    // its last digit.
    EXPECT_FLOAT_EQ(repeat->getDuration(), 4294967295.0f);
    run(repeat.get());
    for (int i = 0; i < 3; ++i) tick(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(repeat->getFinishedRuns(), 3u);
    EXPECT_FALSE(repeat->isDone());
    EXPECT_EQ(running(), 1u);
}

TEST_F(RepeatTest, CountsAboveTheSignedRangeStayPositive) {
    // A signed 32-bit integer ends at 2147483647, so this count would turn negative in one, and
    // the duration of 1.5e9 s with it.
    Retained<Repeat> repeat(Repeat::create(MoveBy::create(0.5f, {1, 0}), 3000000000u));
    EXPECT_EQ(repeat->getTimes(), 3000000000u);
    EXPECT_GT(repeat->getDuration(), 1.0e9f);
    run(repeat.get());
    tick(1.25f);
    EXPECT_NEAR(node->getPositionX(), 2.5f, tolerance);
    EXPECT_FALSE(repeat->isDone());
}

TEST_F(RepeatTest, AnActionOfNoLengthRepeatsOncePerStep) {
    run(Repeat::create(count(), 3));
    // A callback uses up no time, so the 10 s left over must not be spent on further runs in the
    // same step.
    tick(10);
    EXPECT_EQ(calls, 1);
    tick(10);
    tick(10);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(running(), 0u);
    tick(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(RepeatTest, UnderAnEasePicksTheRunFromTheCurvedProgress) {
    // Four runs last 4 s, so the ticks below land on progress 0.5, 0.75 and 1, which a rate of 2
    // squares.
    run(EaseIn::create(Repeat::create(MoveBy::create(1, {10, 0}), 4), 2));
    // Progress 0.5 eases to 0.25: one run of four.
    tick(2);
    EXPECT_NEAR(node->getPositionX(), 10, tolerance);
    // Progress 0.75 eases to 0.5625: two and a quarter runs.
    tick(1);
    EXPECT_NEAR(node->getPositionX(), 22.5, tolerance);
    tick(1);
    EXPECT_NEAR(node->getPositionX(), 40, tolerance);
    EXPECT_EQ(running(), 0u);
}

TEST_F(RepeatTest, ReverseRepeatsTheReversedAction) {
    Retained<Repeat> back(Repeat::create(MoveBy::create(1, {10, 0}), 2)->reverse());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getTimes(), 2u);
    run(back.get());
    tick(2);
    EXPECT_NEAR(node->getPositionX(), -20, tolerance);
}

class RepeatForeverTest : public RepeatTest {};

TEST_F(RepeatForeverTest, CarriesTheTimeLeftOverAndNeverEnds) {
    run(RepeatForever::create(MoveBy::create(1, {10, 0})));
    tick(3.5f);
    EXPECT_NEAR(node->getPositionX(), 35, tolerance);
    // A hundred more whole runs add 1000 to the 35 already covered.
    for (int i = 0; i < 100; ++i) tick(1);
    EXPECT_NEAR(node->getPositionX(), 1035, tolerance);
    EXPECT_EQ(running(), 1u);
}

TEST_F(RepeatForeverTest, AnActionOfNoLengthRunsOncePerStepInsteadOfHanging) {
    run(RepeatForever::create(Sequence::create(count())));
    for (int i = 0; i < 5; ++i) tick(1);
    EXPECT_EQ(calls, 5);
    // With no time used per run, looping until the step's time is spent would never return. The
    // first repeat still runs, hence two.
    run(RepeatForever::create(Delay::create(0)));
    tick(1);
    EXPECT_EQ(running(), 2u);
}

TEST_F(RepeatForeverTest, HasNoEndSoCannotBeSequenced) {
    // A compile-time rule: a sequence takes actions of finite time; this one is not.
    static_assert(!std::is_convertible_v<RepeatForever*, FiniteTimeAction*>);
    Retained<RepeatForever> spin(RepeatForever::create(MoveBy::create(1, {1, 0})));
    EXPECT_FALSE(spin->isDone());
    EXPECT_NE(spin->clone(), spin.get());
    ASSERT_NE(spin->reverse(), nullptr);
}

}  // namespace
}  // namespace action_tests
