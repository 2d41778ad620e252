/*
 * Checks actions that spread a change over time: moves, jumps, curves, turns, scales, fades, tints
 * and blinks. Each test starts actions on the fixture's node, steps time with tick and reads the
 * node's state part way and at the end. Values part way are mostly compared with a tolerance,
 * while absolute actions are often held to their exact end value. Two rules recur: relative
 * actions add to whatever state the node has, so they combine with each other and with changes
 * made by other code, while absolute ones set it. Reverses are generally run from where the
 * forward action ended.
 */
#include <gtest/gtest.h>

#include <string>

#include "LocalActions.h"
#include "engine/action/BezierBy.h"
#include "engine/action/BezierTo.h"
#include "engine/action/Blink.h"
#include "engine/action/Delay.h"
#include "engine/action/FadeActions.h"
#include "engine/action/JumpBy.h"
#include "engine/action/JumpTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/TintBy.h"
#include "engine/action/TintTo.h"

namespace action_tests {
namespace {

using namespace engine;

class IntervalActionTest : public LocalActions {};

// --- Timing ------------------------------------------------------------------------------

TEST_F(IntervalActionTest, TakesItsFirstStepAtTheNextUpdateWithThatUpdatesTime) {
    run(MoveBy::create(1, {100, 0}));
    // Starting an action must not move the node; the next tick then counts in full, so 0.25 s
    // gives 25 of 100.
    EXPECT_EQ(node->getPositionX(), 0);
    tick(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, tolerance);
}

TEST_F(IntervalActionTest, EndsOnTheTickItsDurationIsReachedHoweverLongItIs) {
    // Steps of 1/60 summed in float fall short of a long duration by more than a rounding.
    struct Case {
        float duration;
        // The number of 1/60 s updates that make up the duration, such as 12 · 60 = 720.
        int ticks;
    };
    const Case cases[] = {{1, 60}, {12, 720}, {20, 1200}, {60, 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        // Held here because isDone is still asked after the manager has let go of the finished
        // action.
        Retained<Delay> delay(Delay::create(c.duration));
        run(delay.get());
        // Starts at 1 and so stops one tick short of the end.
        for (int i = 1; i < c.ticks; ++i) tick(1.0f / 60);
        // Whatever allowance the action makes for rounding must stay below one tick, or it would
        // end early here.
        EXPECT_FALSE(delay->isDone());
        tick(1.0f / 60);
        EXPECT_TRUE(delay->isDone());
        EXPECT_EQ(running(), 0u);
    }
}

struct ZeroLengthCase {
    // Also serves as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    // A factory and not a finished action, because the table is built before any test runs; each
    // test makes and owns its own action.
    FiniteTimeAction* (*make)();
};

// Must share a namespace with ZeroLengthCase for GoogleTest to find it.
void PrintTo(const ZeroLengthCase& c, std::ostream* os) { *os << c.name; }

// LocalActions already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would add that base a second time.
class ZeroLengthTest : public LocalActions, public ::testing::WithParamInterface<ZeroLengthCase> {};

TEST_P(ZeroLengthTest, FinishesAtItsFirstStepNeverWhenRun) {
    node->setPosition(1, 1);
    Retained<FiniteTimeAction> action(GetParam().make());
    run(action.get());
    // Even with no duration the action has to wait in the manager for an update, and the position
    // must still be untouched.
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(node->getPosition(), Point(1, 1));
    tick(0.125f);
    EXPECT_EQ(running(), 0u);
    // With no duration to use it up, the whole 0.125 s of the tick is left over.
    EXPECT_NEAR(action->getOverrun(), 0.125f, tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZeroLengthTest,
    ::testing::Values(
        ZeroLengthCase{"moveBy",
                       [] {
                           // The cast makes the lambda's return type exactly that of the function
                           // pointer; a lambda returning MoveBy* would not convert.
                           return static_cast<FiniteTimeAction*>(MoveBy::create(0, {5, 0}));
                       }},
        ZeroLengthCase{"moveTo",
                       [] {
                           return static_cast<FiniteTimeAction*>(MoveTo::create(0, {5, 0}));
                       }},
        ZeroLengthCase{"delay", [] { return static_cast<FiniteTimeAction*>(Delay::create(0)); }},
        ZeroLengthCase{
            "sequenceOfZeros",
            [] {
                // A sequence whose parts are all of zero length must also finish within one step.
                return static_cast<FiniteTimeAction*>(Sequence::create(Delay::create(0), MoveBy::create(0, {5, 0})));
            }},
        ZeroLengthCase{"negativeDurationCountsAsZero",
                       [] { return static_cast<FiniteTimeAction*>(ScaleTo::create(-1, 2)); }}),
    [](const ::testing::TestParamInfo<ZeroLengthCase>& info) { return info.param.name; });

TEST_F(IntervalActionTest, AZeroLengthMoveLandsOnItsEndAtTheFirstStep) {
    run(MoveBy::create(0, {5, 0}));
    // A tick of zero time still takes the first step, so the full offset is applied at once.
    tick(0);
    EXPECT_EQ(node->getPosition(), Point(5, 0));
}

// --- Moves -------------------------------------------------------------------------------

TEST_F(IntervalActionTest, TwoRelativeMovesOnOneNodeAddUp) {
    run(MoveBy::create(1, {100, 0}));
    run(MoveBy::create(1, {0, 50}));
    tick(0.5f);
    // Both moves apply their own change in the same tick, and neither overwrites the other's axis.
    EXPECT_NEAR(node->getPositionX(), 50, tolerance);
    EXPECT_NEAR(node->getPositionY(), 25, tolerance);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, tolerance);
    EXPECT_NEAR(node->getPositionY(), 50, tolerance);
}

TEST_F(IntervalActionTest, ARelativeMoveKeepsAPositionSetByGameCode) {
    run(MoveBy::create(1, {100, 0}));
    tick(0.5f);
    // The node is at 50 here. The move adds its remaining 50 to the new x, giving 110, and leaves
    // y at 20.
    node->setPosition(60, 20);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 110, tolerance);
    EXPECT_NEAR(node->getPositionY(), 20, tolerance);
}

TEST_F(IntervalActionTest, MoveToIsAbsolute) {
    run(MoveTo::create(1, {100, 0}));
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, tolerance);
    // Unlike the relative move, this one discards the change: the last step sets both coordinates,
    // so y returns to 0.
    node->setPosition(0, 20);
    tick(0.5f);
    EXPECT_EQ(node->getPosition(), Point(100, 0));
}

TEST_F(IntervalActionTest, MoveByReverseComesBack) {
    // The original is kept unstarted; one clone goes out and the reverse, made from the original,
    // applies (−30, 40).
    Retained<MoveBy> there(MoveBy::create(1, {30, -40}));
    run(there->clone());
    tick(1);
    run(there->reverse());
    tick(1);
    EXPECT_NEAR(node->getPositionX(), 0, tolerance);
    EXPECT_NEAR(node->getPositionY(), 0, tolerance);
}

TEST_F(IntervalActionTest, JumpsHopOverTheLineAndLandOnTheOffset) {
    run(JumpBy::create(1, {100, 0}, 50, 2));
    // A quarter of the way is the top of the first of two hops.
    tick(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, tolerance);
    EXPECT_NEAR(node->getPositionY(), 50, tolerance);
    tick(0.25f);
    // Half way is the landing between the two hops, so the height is back at 0.
    EXPECT_NEAR(node->getPositionY(), 0, tolerance);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, tolerance);
    EXPECT_NEAR(node->getPositionY(), 0, tolerance);
}

TEST_F(IntervalActionTest, AJumpAddsUpWithAMove) {
    run(JumpBy::create(1, {100, 0}, 50, 1));
    run(MoveBy::create(1, {0, 100}));
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, tolerance);
    // At the top of the single hop, 50 of jump height and 50 of the move add up to 100. By the end
    // the hop adds nothing and the move adds 100.
    EXPECT_NEAR(node->getPositionY(), 100, tolerance);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, tolerance);
    EXPECT_NEAR(node->getPositionY(), 100, tolerance);
}

TEST_F(IntervalActionTest, JumpToLandsOnItsDestination) {
    node->setPosition(10, 10);
    run(JumpTo::create(1, {110, 10}, 30, 1));
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 60, tolerance);
    // The hop's height of 30 is added to the line between start and destination, which lies at 10.
    EXPECT_NEAR(node->getPositionY(), 40, tolerance);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 110, tolerance);
    EXPECT_NEAR(node->getPositionY(), 10, tolerance);
}

TEST_F(IntervalActionTest, BezierByFollowsTheCubicCurve) {
    node->setPosition(10, 10);
    // The points are offsets from the node's position at the start. Half way, x is (0 + 300 + 100)
    // / 8 = 50 and y is (300 + 300 + 0) / 8 = 75.
    run(BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}));
    // B(0.5) = (3·P1 + 3·P2 + P3) / 8.
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 10 + 50, tolerance);
    EXPECT_NEAR(node->getPositionY(), 10 + 75, tolerance);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 110, tolerance);
    EXPECT_NEAR(node->getPositionY(), 10, tolerance);
}

TEST_F(IntervalActionTest, BezierToTakesPointsInTheParentsSpaceAndItsReverseRetracesIt) {
    node->setPosition(10, 10);
    // The same curve as above with the start (10, 10) added to each point, so the half-way
    // position is the same.
    run(BezierTo::create(1, {{10, 110}, {110, 110}, {110, 10}}));
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 60, tolerance);
    EXPECT_NEAR(node->getPositionY(), 85, tolerance);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 110, tolerance);

    // Begins at (110, 10), where the last curve ended. The reversed offsets are (0, 100), (−100,
    // 100) and (−100, 0), so half way is again (60, 85).
    run(BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}})->reverse());
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 60, tolerance);
    EXPECT_NEAR(node->getPositionY(), 85, tolerance);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 10, tolerance);
    EXPECT_NEAR(node->getPositionY(), 10, tolerance);
}

// --- Turns and scales --------------------------------------------------------------------

struct TurnCase {
    float from;
    float to;
    // The signed turn in degrees, above −180 and up to 180; a half turn in either direction counts
    // as +180.
    float turn;
};

class RotateToTest : public LocalActions, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateToTest, TurnsTheShortWayAndEndsOnTheAngleAskedFor) {
    const TurnCase& c = GetParam();
    EXPECT_NEAR(RotateTo::shortestTurn(c.from, c.to), c.turn, tolerance);
    node->setRotation(c.from);
    run(RotateTo::create(1, c.to));
    tick(0.5f);
    // The turn is not wrapped part way: from 350 to 10 it passes through 360.
    EXPECT_NEAR(node->getRotation(), c.from + c.turn / 2, tolerance);
    tick(0.5f);
    // The end is the angle asked for, not the sum: 350 + 20 would be 370, but the node must hold
    // 10.
    EXPECT_EQ(node->getRotation(), c.to);
}

// Whole turns are dropped: 45 to 1155 is 1110 degrees, or three turns and 30. From 720 to 0 the
// turn is 0, so the rotation stays at 720 until the end sets it to 0.
INSTANTIATE_TEST_SUITE_P(Angles, RotateToTest,
                         ::testing::Values(TurnCase{350, 10, 20}, TurnCase{10, 350, -20}, TurnCase{0, 90, 90},
                                           TurnCase{0, 180, 180}, TurnCase{0, -180, 180}, TurnCase{-170, 170, -20},
                                           TurnCase{720, 0, 0}, TurnCase{45, 45 + 3 * 360 + 30, 30}));

TEST_F(IntervalActionTest, RotateByTurnsByItsAngleAndBack) {
    node->setRotation(10);
    // RotateBy keeps its full angle, so 400 is not shortened to 40 and the node ends at 410.
    Retained<RotateBy> turn(RotateBy::create(1, 400));
    run(turn->clone());
    tick(1);
    EXPECT_NEAR(node->getRotation(), 410, tolerance);
    run(turn->reverse());
    tick(1);
    EXPECT_NEAR(node->getRotation(), 10, tolerance);
}

TEST_F(IntervalActionTest, ScaleToAndScaleByAndItsReverse) {
    node->setScale(1.5f, 1);
    // One factor serves both axes, and each moves from its own start: x from 1.5 through 1.75, y
    // from 1 through 1.5.
    run(ScaleTo::create(1, 2));
    tick(0.5f);
    EXPECT_NEAR(node->getScaleX(), 1.75f, tolerance);
    EXPECT_NEAR(node->getScaleY(), 1.5f, tolerance);
    tick(0.5f);
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 2);

    // The factors multiply the current scale of 2, giving 4 and 6; the reverse divides by 2 and 3
    // and brings both back to 2.
    Retained<ScaleBy> grow(ScaleBy::create(1, 2, 3));
    run(grow->clone());
    tick(1);
    EXPECT_NEAR(node->getScaleX(), 4, tolerance);
    EXPECT_NEAR(node->getScaleY(), 6, tolerance);
    run(grow->reverse());
    tick(1);
    EXPECT_NEAR(node->getScaleX(), 2, tolerance);
    EXPECT_NEAR(node->getScaleY(), 2, tolerance);
}

// --- Look --------------------------------------------------------------------------------

TEST_F(IntervalActionTest, FadesActOnTheOpacity) {
    node->setOpacity(0);
    run(FadeTo::create(1, 255));
    tick(0.5f);
    // Half of 255 is 127.5, which must round up to 128 and not be cut to 127.
    EXPECT_EQ(node->getOpacity(), 128);
    tick(0.5f);
    EXPECT_EQ(node->getOpacity(), 255);
    run(FadeOut::create(1));
    tick(0.25f);
    // Three quarters of 255 is 191.25, rounded to 191.
    EXPECT_EQ(node->getOpacity(), 191);
    tick(1);
    EXPECT_EQ(node->getOpacity(), 0);
    run(FadeIn::create(1));
    tick(1);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(IntervalActionTest, FadeInAndFadeOutReverseEachOther) {
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(0.5f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(0.5f)->reverse()), nullptr);
    // The reverse keeps the duration as well as swapping the kind.
    EXPECT_FLOAT_EQ(FadeIn::create(0.5f)->reverse()->getDuration(), 0.5f);
}

TEST_F(IntervalActionTest, TintsActOnTheColourAndStopAtTheChannelLimits) {
    node->setColour({200, 50, 10});
    Retained<TintBy> tint(TintBy::create(1, 100, -100, 0));
    run(tint->clone());
    tick(0.25f);
    // A quarter of the change adds 25 to red and takes 25 from green.
    EXPECT_EQ(node->getColour(), Colour3(225, 25, 10));
    tick(0.75f);
    // Unlimited, red would reach 300 and green −50; they must stop at 255 and 0 and not wrap
    // around.
    EXPECT_EQ(node->getColour(), Colour3(255, 0, 10));
    // Works from the limited colour: 255 − 100 = 155 and 0 + 100 = 100. What was cut off is not
    // remembered, so the first colour does not return.
    run(tint->reverse());
    tick(1);
    EXPECT_EQ(node->getColour(), Colour3(155, 100, 10));

    run(TintTo::create(1, {55, 0, 210}));
    tick(0.5f);
    // Each channel is half way between its start and its goal, such as (10 + 210) / 2 = 110 for
    // blue.
    EXPECT_EQ(node->getColour(), Colour3(105, 50, 110));
    tick(0.5f);
    EXPECT_EQ(node->getColour(), Colour3(55, 0, 210));
}

TEST_F(IntervalActionTest, BlinkHidesForTheFirstHalfOfEachBlinkAndEndsAsItBegan) {
    // Two blinks in one second last 0.5 s each, hidden for the first 0.25 s. The ticks reach 0.125
    // (hidden), 0.375 (shown) and 0.625 (hidden again), then pass the end.
    run(Blink::create(1, 2));
    tick(0.125f);
    EXPECT_FALSE(node->isVisible());
    tick(0.25f);
    EXPECT_TRUE(node->isVisible());
    tick(0.25f);
    EXPECT_FALSE(node->isVisible());
    tick(0.5f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(running(), 0u);
}

TEST_F(IntervalActionTest, BlinkStoppedWhileHiddenShowsTheNodeAgain) {
    Action* blink = run(Blink::create(1, 2));
    tick(0.125f);
    ASSERT_FALSE(node->isVisible());
    // Removing the action early must restore visibility, or an interrupted blink would leave the
    // node hidden for good.
    actions.removeAction(blink);
    EXPECT_TRUE(node->isVisible());
}

}  // namespace
}  // namespace action_tests
