/*
 * Checks the easing curves first as plain functions and then inside the actions that use them. The
 * curve tests compare each table entry with five expected values, and a separate test reaches
 * points the table skips. The action tests start an ease around a MoveBy on the fixture's node,
 * advance time with tick and read the node's position, so they cover the path from elapsed time
 * through the curve to the inner action. The last two look at what clones and reverses keep and
 * which kind of ease a reverse becomes.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "LocalActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/Easing.h"
#include "engine/action/MoveBy.h"

namespace action_tests {
namespace {

using namespace engine;

struct CurveCase {
    // Only printed in failure messages, so it may hold spaces; the suite passes no name generator,
    // and its tests are told apart by index.
    std::string name;
    // Takes progress from 0 to 1. A std::function lets plain curve functions and lambdas that fix
    // a rate or period share one table.
    std::function<float(float)> curve;
    // The curve at 0, 0.25, 0.5, 0.75 and 1, worked out from the textbook formulas.
    std::array<double, 5> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CurveCase; otherwise failures would show raw bytes instead of the name.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class EasingCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurveTest, MatchesTheFormulaAtSamplePoints) {
    const CurveCase& c = GetParam();
    // All five samples are exact in binary floating point, so any difference comes from the curve
    // and not from its input. The order must match the expected array.
    const std::array<float, 5> samples{0, 0.25f, 0.5f, 0.75f, 1};
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(c.curve(samples[i]), c.expected[i], 1e-5) << c.name << " at " << samples[i];
}

// For example, powerInOut at rate 2 gives 0.5·(2·0.25)² = 0.125 at 0.25, and bounceIn there is 1 −
// bounceOut(0.75) = 1 − 0.97265625 = 0.02734375. The back and elastic rows leave the range 0 to 1
// on purpose, so a curve must not be clamped.
INSTANTIATE_TEST_SUITE_P(
    Families, EasingCurveTest,
    ::testing::Values(
        CurveCase{"powerIn rate 2", [](float t) { return easing::powerIn(t, 2); }, {0, 0.0625, 0.25, 0.5625, 1}},
        CurveCase{"powerIn rate 3", [](float t) { return easing::powerIn(t, 3); }, {0, 0.015625, 0.125, 0.421875, 1}},
        CurveCase{
            "powerOut rate 2", [](float t) { return easing::powerOut(t, 2); }, {0, 0.5, 0.707106781, 0.866025404, 1}},
        CurveCase{"powerInOut rate 2", [](float t) { return easing::powerInOut(t, 2); }, {0, 0.125, 0.5, 0.875, 1}},
        CurveCase{"powerInOut rate 3", [](float t) { return easing::powerInOut(t, 3); }, {0, 0.0625, 0.5, 0.9375, 1}},
        CurveCase{"sineIn", easing::sineIn, {0, 0.0761204675, 0.292893219, 0.617316568, 1}},
        CurveCase{"sineOut", easing::sineOut, {0, 0.382683432, 0.707106781, 0.923879533, 1}},
        CurveCase{"sineInOut", easing::sineInOut, {0, 0.146446609, 0.5, 0.853553391, 1}},
        CurveCase{"exponentialIn", easing::exponentialIn, {0, 0.00552427173, 0.03125, 0.176776695, 1}},
        CurveCase{"exponentialOut", easing::exponentialOut, {0, 0.823223305, 0.96875, 0.994475728, 1}},
        CurveCase{"exponentialInOut", easing::exponentialInOut, {0, 0.015625, 0.5, 0.984375, 1}},
        CurveCase{"backIn", easing::backIn, {0, -0.0641365625, -0.0876975, 0.182590312, 1}},
        CurveCase{"backOut", easing::backOut, {0, 0.817409688, 1.0876975, 1.06413656, 1}},
        CurveCase{"backInOut", easing::backInOut, {0, -0.0996818437, 0.5, 1.09968184, 1}},
        CurveCase{"elasticIn period 0.3",
                  [](float t) { return easing::elasticIn(t, 0.3f); },
                  {0, -0.00552427173, -0.015625, 0.0883883476, 1}},
        CurveCase{"elasticOut period 0.3",
                  [](float t) { return easing::elasticOut(t, 0.3f); },
                  {0, 0.911611652, 1.015625, 1.00552427, 1}},
        CurveCase{"elasticOut period 0.5",
                  [](float t) { return easing::elasticOut(t, 0.5f); },
                  {0, 1.1767767, 0.96875, 1.00552427, 1}},
        CurveCase{"elasticInOut period 0.45",
                  [](float t) { return easing::elasticInOut(t, 0.45f); },
                  {0, 0.0119694444, 0.5, 0.988030556, 1}},
        CurveCase{"bounceIn", easing::bounceIn, {0, 0.02734375, 0.234375, 0.52734375, 1}},
        CurveCase{"bounceOut", easing::bounceOut, {0, 0.47265625, 0.765625, 0.97265625, 1}},
        CurveCase{"bounceInOut", easing::bounceInOut, {0, 0.1171875, 0.5, 0.8828125, 1}}));

TEST(EasingCurves, ReachTheOtherBouncesAndSwings) {
    // The last bounce and the first swings of the elastic curve lie between the table's points.
    EXPECT_NEAR(easing::bounceOut(0.95f), 0.98453125, 1e-5);
    // 2^(−10·0.1) = 0.5 times sin 30° = 0.5 adds 0.25 to 1; the phase is (0.1 − 0.3/4)·360°/0.3.
    EXPECT_NEAR(easing::elasticOut(0.1f, 0.3f), 1.25, 1e-5);
    // Here the swing has decayed to 2^(−2) = 0.25 and the phase is 150°, whose sine is again 0.5,
    // so 0.125 is added.
    EXPECT_NEAR(easing::elasticOut(0.2f, 0.3f), 1.125, 1e-5);
}

// --- The ease actions --------------------------------------------------------------------

class EaseActionTest : public LocalActions {};

TEST_F(EaseActionTest, FeedsTheCurvedProgressToTheInnerAction) {
    run(EaseIn::create(MoveBy::create(1, {100, 0}), 2));
    tick(0.5f);
    // Half the time gives 0.5² = 0.25 of the 100 units; at 0.75 it is 0.5625.
    EXPECT_NEAR(node->getPositionX(), 25, tolerance);
    tick(0.25f);
    EXPECT_NEAR(node->getPositionX(), 56.25, tolerance);
}

TEST_F(EaseActionTest, OvershootsOnTheWayAndEndsExactlyOnTheDestination) {
    run(EaseBackIn::create(MoveBy::create(2, {100, 0})));
    tick(1);
    // One of two seconds is progress 0.5, where backIn is −0.0876975, so the node stands behind
    // its start.
    EXPECT_NEAR(node->getPositionX(), -8.76975, tolerance);
    tick(1);
    // Compared without a tolerance: the final step must land on the destination itself, whatever
    // rounding the overshoot left behind.
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(running(), 0u);
}

TEST_F(EaseActionTest, ElasticEndsExactlyOnTheDestination) {
    run(EaseElasticOut::create(MoveBy::create(1, {0, 64})));
    tick(0.5f);
    // No period is given, so the default of 0.3 applies and the table's value at 0.5 holds.
    EXPECT_NEAR(node->getPositionY(), 64 * 1.015625, tolerance);
    // This runs 0.25 past the end; the surplus time must not carry the node beyond 64.
    tick(0.75f);
    EXPECT_EQ(node->getPositionY(), 64);
}

TEST_F(EaseActionTest, DefaultsParametersAndKeepsThemInClones) {
    EXPECT_FLOAT_EQ(EaseElasticIn::create(MoveBy::create(1, {}))->getParameter(), 0.3f);
    EXPECT_FLOAT_EQ(EaseElasticInOut::create(MoveBy::create(1, {}))->getParameter(), 0.45f);
    EaseOut* ease = EaseOut::create(MoveBy::create(1.5f, {}), 3);
    EaseOut* copy = ease->clone();
    EXPECT_NE(copy, ease);
    EXPECT_FLOAT_EQ(copy->getParameter(), 3);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.5f);
    // A copy needs an inner action of its own, or running the ease and its copy together would
    // drive one shared move.
    EXPECT_NE(copy->getInnerAction(), ease->getInnerAction());
}

TEST_F(EaseActionTest, ReverseFollowsTheMirrorCurveWithTheReversedAction) {
    // The casts yield null if the reverse is of another kind. In and Out swap, while an InOut
    // curve is its own mirror and stays the same kind.
    EXPECT_NE(dynamic_cast<EaseOut*>(EaseIn::create(MoveBy::create(1, {}), 3)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseIn*>(EaseOut::create(MoveBy::create(1, {}), 3)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseSineOut*>(EaseSineIn::create(MoveBy::create(1, {}))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBounceIn*>(EaseBounceOut::create(MoveBy::create(1, {}))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackInOut*>(EaseBackInOut::create(MoveBy::create(1, {}))->reverse()), nullptr);
    auto* back = dynamic_cast<EaseOut*>(EaseIn::create(MoveBy::create(1, {10, 0}), 3)->reverse());
    ASSERT_NE(back, nullptr);
    // The rate carries over as 3 and is not inverted to 1/3.
    EXPECT_FLOAT_EQ(back->getParameter(), 3);

    // An eased move and its reverse bring the node home.
    node->setPosition(5, 5);
    // The original is held but never run; a clone makes the trip out, and the reverse is made from
    // the original afterwards.
    Retained<EaseSineIn> there(EaseSineIn::create(MoveBy::create(1, {40, 0})));
    run(there->clone());
    tick(1);
    run(there->reverse());
    tick(0.5f);
    // Half way back on the sine-out curve: 40·(1 − 0.707106781).
    EXPECT_NEAR(node->getPositionX(), 5 + 40 * (1 - 0.707106781), tolerance);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 5, tolerance);
}

}  // namespace
}  // namespace action_tests
