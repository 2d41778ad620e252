/*
 * Checks that a spawn steps its actions side by side and lasts as long as the longest of them.
 * Moves on separate axes, or a move beside a rotation, let each child be read off the node
 * independently. The tests cover children that finish early, time handed on to a following action,
 * easing and reversal.
 */
#include <gtest/gtest.h>

#include "LocalActions.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"

namespace action_tests {
namespace {

using namespace engine;

class SpawnTest : public LocalActions {};

TEST_F(SpawnTest, RunsItsActionsTogetherForTheLongestDuration) {
    Retained<Spawn> spawn(Spawn::create(MoveBy::create(1, {100, 0}), RotateBy::create(2, 90)));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2);
    run(spawn.get());
    tick(1.5f);
    // After 1.5 s the 1 s move is over and stays at its end, while the rotation is at 1.5 / 2 of
    // 90 = 67.5.
    EXPECT_NEAR(node->getPositionX(), 100, tolerance);
    EXPECT_NEAR(node->getRotation(), 67.5f, tolerance);
    EXPECT_FALSE(spawn->isDone());
    tick(0.5f);
    EXPECT_NEAR(node->getRotation(), 90, tolerance);
    EXPECT_TRUE(spawn->isDone());
    EXPECT_EQ(running(), 0u);
}

TEST_F(SpawnTest, HandsWhatItsLongestActionLeftOverToTheNextInASequence) {
    run(Sequence::create(Spawn::create(Delay::create(0.5f), MoveBy::create(1, {10, 0})), MoveBy::create(1, {0, 10})));
    // The delay ended 1 s ago, but the spawn ended with its 1 s move. Only 0.5 s passes on, so y =
    // 5.
    tick(1.5f);
    EXPECT_NEAR(node->getPositionX(), 10, tolerance);
    EXPECT_NEAR(node->getPositionY(), 5, tolerance);
}

TEST_F(SpawnTest, AnActionOfNoLengthInsideHappensAtTheFirstStep) {
    int calls = 0;
    run(Spawn::create(CallFunction::create([&] { ++calls; }), MoveBy::create(1, {10, 0})));
    tick(0.25f);
    EXPECT_EQ(calls, 1);
    // The second step carries the spawn past its end and must not call the function again.
    tick(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(running(), 0u);
}

TEST_F(SpawnTest, UnderAnEaseHoldsShorterActionsAtTheirEnd) {
    run(EaseIn::create(Spawn::create(MoveBy::create(1, {100, 0}), MoveBy::create(2, {0, 100})), 2));
    // Progress 0.75 eases to 0.5625 of 2 s: the short move is over, the long one past half way.
    tick(1.5f);
    EXPECT_NEAR(node->getPositionX(), 100, tolerance);
    // 0.5625 of 2 s is 1.125 s, which takes the long move to 56.25.
    EXPECT_NEAR(node->getPositionY(), 56.25, tolerance);
    tick(0.5f);
    EXPECT_EQ(node->getPosition(), Point(100, 100));
}

TEST_F(SpawnTest, ReverseHoldsBackTheShorterActionsSoAllEndTogether) {
    node->setPosition(10, 10);
    Retained<Spawn> back(Spawn::create(MoveBy::create(1, {10, 0}), MoveBy::create(2, {0, 10}))->reverse());
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->getDuration(), 2);
    run(back.get());
    tick(1);
    // The 1 s move waits during the first second, so x is untouched while y has gone back from 10
    // to 5.
    EXPECT_NEAR(node->getPositionX(), 10, tolerance);
    EXPECT_NEAR(node->getPositionY(), 5, tolerance);
    tick(1);
    EXPECT_NEAR(node->getPositionX(), 0, tolerance);
    EXPECT_NEAR(node->getPositionY(), 0, tolerance);
}

}  // namespace
}  // namespace action_tests
