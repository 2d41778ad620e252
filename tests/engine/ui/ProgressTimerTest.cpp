/*
 * Checks which part of a picture a progress timer shows, as a bar or as a radial sweep, and how
 * actions change its percentage over time. The tests read the timer's triangle fan and reduce it
 * with fanArea() and bounds(), so they check the visible shape and not a particular vertex order.
 * Percentages are set directly or by actions that advance with the scene's ticks. Two
 * parameterised suites cover the bar directions and the radial shares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Sequence.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ProgressActions.h"
#include "engine/ui/ProgressTimer.h"

namespace ui_test {
namespace {

using engine::Point;
using engine::ProgressFromTo;
using engine::ProgressTimer;
using engine::ProgressTo;
using engine::Rect;
using engine::Size;
using engine::SpriteVertex;

// The area a triangle fan covers.
float fanArea(const std::vector<SpriteVertex>& fan) {
    // Vertex 0 is the hub of the fan, and the triangles are (0, i - 1, i). Each adds half the
    // absolute cross product of its two sides from the hub, so clockwise and anticlockwise fans
    // measure the same. Fewer than three vertices give 0.
    float area = 0;
    for (std::size_t i = 2; i < fan.size(); ++i) {
        Point a = fan[0].position, b = fan[i - 1].position, c = fan[i].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

Rect bounds(const std::vector<SpriteVertex>& fan) {
    // Reads the first vertex before the loop, so the fan must not be empty.
    float x0 = fan[0].position.x, x1 = x0, y0 = fan[0].position.y, y1 = y0;
    for (const SpriteVertex& v : fan) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The checks are not fatal, so one call can report a wrong origin and a wrong size together.
void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_TRUE(actual.origin.near(expected.origin, 1e-3f)) << actual << " vs " << expected;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << actual << " vs " << expected;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << actual << " vs " << expected;
}

class ProgressTimerTest : public UiFixture {
protected:
    // The picture must be written before the sprite loads it. The timer is already in the scene on
    // return, so actions run on it advance with tick().
    ProgressTimer* timerOf(int width, int height) {
        writePicture("bar.png", width, height);
        ProgressTimer* timer = ProgressTimer::create(engine::Sprite::create("bar.png"));
        scene->addChild(timer);
        return timer;
    }
};

TEST_F(ProgressTimerTest, StartsRadialAtZeroWithThePicturesSize) {
    ProgressTimer* timer = timerOf(100, 50);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Radial);
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_EQ(timer->getContentSize(), Size(100, 50));
    EXPECT_EQ(timer->getMidpoint(), Point(0.5f, 0.5f));
    // At 0 % there is nothing to show, and the fan has no vertices at all instead of a degenerate
    // triangle.
    EXPECT_TRUE(timer->getFanVertices().empty());
}

TEST_F(ProgressTimerTest, PercentageStaysWithinZeroAndHundred) {
    ProgressTimer* timer = timerOf(10, 10);
    timer->setPercentage(140);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_EQ(timer->getPercentage(), 0);
}

TEST_F(ProgressTimerTest, ProgressToFillsOverStepsOfAQuarterSecond) {
    ProgressTimer* timer = timerOf(100, 50);
    timer->runAction(ProgressTo::create(1.0f, 100));

    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        tick(0.25f);
        seen.push_back(timer->getPercentage());
    }
    // The first tick already counts in full. Quarters are exact in floating point, so the values
    // can be compared without a tolerance.
    EXPECT_EQ(seen, (std::vector<float>{25, 50, 75, 100}));
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressTimerTest, ProgressToStartsFromTheCurrentPercentageThenRunsWhatFollows) {
    ProgressTimer* timer = timerOf(100, 50);
    timer->setPercentage(40);
    int done = 0;
    timer->runAction(
        engine::Sequence::create(ProgressTo::create(1.0f, 80), engine::CallFunction::create([&done] { ++done; })));

    tick(0.5f);
    // Halfway from the current 40 to 80 is 40 + 40 × 0.5 = 60.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 60);
    tick(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);
    // A tick of no length gives the callback a step to run in without moving time on.
    tick(0);
    EXPECT_EQ(done, 1);
}

TEST_F(ProgressTimerTest, ProgressFromToAndItsReverse) {
    ProgressTimer* timer = timerOf(100, 50);
    timer->setPercentage(90);
    timer->runAction(ProgressFromTo::create(1.0f, 80, 20));
    tick(0.25f);
    // The action starts from its own 80, not from the timer's 90: 80 - 60 × 0.25 = 65.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 65);
    tick(0.75f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);

    engine::Retained<ProgressFromTo> back(ProgressFromTo::create(1.0f, 80, 20)->reverse());
    timer->runAction(back.get());
    tick(0.5f);
    // Halfway between 20 and 80 is 50.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50);
}

TEST_F(ProgressTimerTest, ActionsLeaveOtherNodesAlone) {
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    // A plain node has no percentage to change. The action must still run its time and end there
    // without effect.
    plain->runAction(ProgressTo::create(0.5f, 100));
    tick(0.5f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

// The rate says per axis whether the picture shrinks with the percentage (1) or keeps its full
// extent (0). The midpoint is the point, as a fraction of the picture, towards which it shrinks.
struct BarCase {
    const char* name;
    Point midpoint;
    Point rate;
    Rect shown;  // at 40 % of a 100 × 50 picture
};

class ProgressBarTest : public ProgressTimerTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarTest, ShowsTheBandTheMidpointAndRateChoose) {
    ProgressTimer* timer = timerOf(100, 50);
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint(GetParam().midpoint);
    timer->setBarChangeRate(GetParam().rate);
    timer->setPercentage(40);

    std::vector<SpriteVertex> fan = timer->getFanVertices();
    // A bar is a rectangle, so its fan has four corners.
    ASSERT_EQ(fan.size(), 4u);
    expectNear(bounds(fan), GetParam().shown);
}

// On an axis with rate 1 the band is 0.4 of the length and starts at midpoint × 0.6 of it. From
// the right that is 1 × 60 = 60; from the centre it is 30 across and 15 up. Since y grows upwards,
// a midpoint of y = 1 holds the top edge, and the band starts at 30.
INSTANTIATE_TEST_SUITE_P(Directions, ProgressBarTest,
                         ::testing::Values(BarCase{"fromLeft", {0, 0}, {1, 0}, {0, 0, 40, 50}},
                                           BarCase{"fromRight", {1, 0}, {1, 0}, {60, 0, 40, 50}},
                                           BarCase{"fromTop", {0, 1}, {0, 1}, {0, 30, 100, 20}},
                                           BarCase{"fromBottom", {0, 0}, {0, 1}, {0, 0, 100, 20}},
                                           BarCase{"fromCentreBothWays", {0.5f, 0.5f}, {1, 1}, {30, 15, 40, 20}}),
                         [](const ::testing::TestParamInfo<BarCase>& info) { return info.param.name; });

TEST_F(ProgressTimerTest, BarSamplesTheMatchingPartOfTheTexture) {
    ProgressTimer* timer = timerOf(100, 50);
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    timer->setPercentage(40);

    float maxU = 0;
    for (const SpriteVertex& v : timer->getFanVertices()) maxU = std::max(maxU, v.u);
    // The visible 40 of 100 pixels must end at u = 0.4. A larger value would squeeze more of the
    // picture into the band.
    EXPECT_FLOAT_EQ(maxU, 0.4f);
}

struct RadialCase {
    float percentage;
    float areaFraction;
};

class ProgressRadialTest : public ProgressTimerTest, public ::testing::WithParamInterface<RadialCase> {};

// On a square swept from its centre, the share of the area equals the percentage at multiples of
// 12.5, which are steps of 45 degrees. At 12.5 % the triangle covers 32 × 32 / 2 = 512 of 4096.
// Between those steps the two shares differ, so further cases have to keep to them.
TEST_P(ProgressRadialTest, SweepCoversItsShareOfASquare) {
    ProgressTimer* timer = timerOf(64, 64);
    timer->setPercentage(GetParam().percentage);
    EXPECT_NEAR(fanArea(timer->getFanVertices()), GetParam().areaFraction * 64 * 64, 1e-2);
    // The reversed sweep is the mirror image, so its area is the same.
    timer->setReverseDirection(true);
    EXPECT_NEAR(fanArea(timer->getFanVertices()), GetParam().areaFraction * 64 * 64, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, ProgressRadialTest,
                         ::testing::Values(RadialCase{12.5f, 0.125f}, RadialCase{25, 0.25f}, RadialCase{50, 0.5f},
                                           RadialCase{62.5f, 0.625f}, RadialCase{100, 1}));

TEST_F(ProgressTimerTest, RadialQuarterLiesClockwiseFromTwelveOrAnticlockwiseReversed) {
    ProgressTimer* timer = timerOf(100, 50);
    timer->setPercentage(25);
    // With y upwards, the quarter from twelve to three o'clock is the upper right one, reaching
    // from the centre (50, 25) to (100, 50). Reversed, it lies to the left, from x = 0 to 50.
    expectNear(bounds(timer->getFanVertices()), Rect(50, 25, 50, 25));

    timer->setReverseDirection(true);
    expectNear(bounds(timer->getFanVertices()), Rect(0, 25, 50, 25));
}

TEST_F(ProgressTimerTest, ColourAndOpacityTintThePicture) {
    ProgressTimer* timer = timerOf(20, 20);
    timer->setType(ProgressTimer::Type::Bar);
    timer->setPercentage(100);
    timer->setColour({255, 0, 0});
    // At full opacity, multiplying by alpha changes nothing, so the expected vertex colour is the
    // same with or without premultiplied alpha.
    timer->setOpacity(255);

    for (const SpriteVertex& v : timer->getFanVertices()) EXPECT_EQ(v.colour, engine::Colour4(255, 0, 0, 255));
    EXPECT_EQ(timer->getSprite()->getDisplayedColour(), engine::Colour3(255, 0, 0));
}

TEST_F(ProgressTimerTest, WithoutASpriteTheTimerIsEmptyAndHarmless) {
    ProgressTimer* timer = ProgressTimer::create(nullptr);
    ASSERT_NE(timer, nullptr);
    // The percentage is above zero here, so the empty fan below is due to the missing sprite.
    timer->setPercentage(50);
    EXPECT_EQ(timer->getContentSize(), Size());
    EXPECT_TRUE(timer->getFanVertices().empty());
    EXPECT_EQ(timer->getTexture(), nullptr);
}

}  // namespace
}  // namespace ui_test
