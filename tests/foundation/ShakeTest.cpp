/*
 * Runs the shake action on a node at (100, 200) and checks the node's position after each tick.
 * Offsets come from the shared random generator, so a test that replays them must seed it with
 * srand48 first. However the action ends, the node must return to the position it had at the
 * start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/Shake.h"
#include "foundation/fgRangeRand.h"
#include "support/EngineFixture.h"

namespace {

using engine::Point;

class ShakeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = engine::Node::create();
        node->setPosition(100, 200);
        scene->addChild(node);
    }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

TEST_F(ShakeTest, EveryStepIsANewOffsetWithinTheStrengthsDrawnXFirst) {
    const unsigned seed = 4242;
    srand48(seed);
    // Twenty ticks of 1/60 take a third of the one-second duration, so the shake is still running
    // at each check.
    node->runAction(Shake::create(1, 10, 4));
    std::vector<Point> seen;
    for (int i = 0; i < 20; ++i) {
        tick(1.0f / 60);
        seen.push_back(node->getPosition());
        EXPECT_GE(node->getPositionX(), 90);
        EXPECT_LE(node->getPositionX(), 110);
        EXPECT_GE(node->getPositionY(), 196);
        EXPECT_LE(node->getPositionY(), 204);
    }
    // The same draws, in the same order, from the same seed.
    srand48(seed);
    for (const Point& position : seen) {
        // The x draw must stay before the y draw: swapping them would hand each axis the other's
        // random number. Each offset is added to the starting point, not to the previous position.
        const float dx = fgRangeRand(-10, 10);
        const float dy = fgRangeRand(-4, 4);
        EXPECT_EQ(position, Point(100 + dx, 200 + dy));
    }
    std::set<float> xs;
    for (const Point& position : seen) xs.insert(position.x);
    // Leaves room for a few equal draws among the twenty.
    EXPECT_GT(xs.size(), 15u);
}

TEST_F(ShakeTest, AnAxisOfNoStrengthStaysStillAndAnEarlyStopPutsTheNodeBack) {
    srand48(1);
    node->runAction(Shake::create(5, 12, 0));
    bool movedAlongX = false;
    for (int i = 0; i < 10; ++i) {
        tick(0.1f);
        EXPECT_EQ(node->getPositionY(), 200);
        movedAlongX = movedAlongX || node->getPositionX() != 100;
    }
    EXPECT_TRUE(movedAlongX);
    // One of five seconds has passed, so this stops the action midway.
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), Point(100, 200));
}

TEST_F(ShakeTest, AtItsEndTheNodeIsBackWhereItStarted) {
    // With one strength given, both axes use it. The ten ticks cover a full second, twice the
    // duration.
    node->runAction(Shake::create(0.5f, 8));
    ticks(10, 0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Point(100, 200));
}

TEST_F(ShakeTest, CloneKeepsAndReverseNegatesTheStrengths) {
    Shake* shake = Shake::create(2, 3, 5);
    Shake* copy = shake->clone();
    Shake* back = shake->reverse();
    EXPECT_EQ(copy->getDuration(), 2);
    EXPECT_EQ(copy->getStrengthX(), 3);
    EXPECT_EQ(copy->getStrengthY(), 5);
    EXPECT_EQ(back->getDuration(), 2);
    EXPECT_EQ(back->getStrengthX(), -3);
    EXPECT_EQ(back->getStrengthY(), -5);
    Shake* even = Shake::create(1, 6);
    EXPECT_EQ(even->getStrengthX(), 6);
    EXPECT_EQ(even->getStrengthY(), 6);
}

}  // namespace
