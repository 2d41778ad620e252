/*
 * Steps CircleAction through exact times and compares the node's place and rotation with values
 * worked out by hand. The circles share the centre (100, 200) and radius 50, so the quarter points
 * are easy to name: (150, 200), (100, 250), (50, 200) and (100, 150). Repeating, zero-length and
 * cloned circles are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/CircleAction.h"
#include "support/EngineFixture.h"

namespace {

using engine::Point;

constexpr float kPi = 3.14159265358979f;
constexpr float kTolerance = 1e-3f;

class CircleActionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = engine::Node::create();
        scene->addChild(node);
    }

    // A circle of radius 50 about (100, 200).
    static CircleConfig circle(float startRadian, bool clockwise, bool repeatForever, float rotationOffset = 0) {
        CircleConfig config;
        config.center = Point(100, 200);
        config.radius = 50;
        config.startRadian = startRadian;
        config.rotationOffset = rotationOffset;
        config.clockwise = clockwise;
        config.repeatForever = repeatForever;
        return config;
    }

    // Rotation is compared as a plain number, not modulo 360, so 0 and -360 count as different;
    // the repeat tests rely on that.
    void expectAt(Point position, float rotation) const {
        EXPECT_NEAR(node->getPositionX(), position.x, kTolerance);
        EXPECT_NEAR(node->getPositionY(), position.y, kTolerance);
        EXPECT_NEAR(node->getRotation(), rotation, kTolerance);
    }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

TEST_F(CircleActionTest, GoesRoundTurningWithItsPath) {
    struct Case {
        const char* name;
        CircleConfig config;
        float elapsed;
        Point position;
        float rotation;
    };
    // Rotation is the negated angle on the circle, in degrees. Half a turn from the top ends at 90
    // + 180 = 270, giving -270, and an offset of 30 turns the quarter's -90 into -120.
    const Case cases[] = {
        {"quarter, counter-clockwise", circle(0, false, false), 0.25f, Point(100, 250), -90},
        {"quarter, clockwise", circle(0, true, false), 0.25f, Point(100, 150), 90},
        {"half from the top", circle(kPi / 2, false, false), 0.5f, Point(100, 150), -270},
        {"offset rotation", circle(0, false, false, 30), 0.25f, Point(100, 250), -120},
    };
    for (const Case& c : cases) {
        // The cases share one node, and a quarter of a turn leaves the last action running; it
        // would go on moving the node.
        node->stopAllActions();
        node->runAction(CircleAction::create(1, c.config));
        tick(c.elapsed);
        SCOPED_TRACE(c.name);
        expectAt(c.position, c.rotation);
    }
}

TEST_F(CircleActionTest, PositionByRadianIsOnTheCircle) {
    CircleAction* action = CircleAction::create(1, circle(0, false, false));
    const Point left = action->getPositionByRadian(kPi);
    EXPECT_NEAR(left.x, 50, kTolerance);
    EXPECT_NEAR(left.y, 200, kTolerance);
}

TEST_F(CircleActionTest, OneTurnEndsWhereItBeganTurnedAFullCircle) {
    node->runAction(CircleAction::create(2, circle(kPi / 2, false, false, 10)));
    // 120 steps of 1/60 s add up to 2 s only up to rounding, so the extra tick makes sure the
    // action has ended. The rotation counts the start angle of 90, the full 360 and the offset of
    // 10.
    ticks(120, 1.0f / 60);
    tick(0.1f);
    expectAt(Point(100, 250), -(90 + 360 + 10));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CircleActionTest, ARepeatingCircleCarriesALongFramesOvershootIntoTheNextTurn) {
    node->runAction(CircleAction::create(1, circle(0, false, true)));
    // 2.25 s: two turns and a quarter. The turn starts again once and goes on a quarter in.
    tick(2.25f);
    expectAt(Point(100, 250), -90);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick(0.25f);
    expectAt(Point(50, 200), -180);
    // The end of a turn is the start of the next.
    tick(0.5f);
    // After 3 s in all the third turn is complete. The rotation is 0, not -360, because the next
    // turn has already begun.
    expectAt(Point(150, 200), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A repeating circle of no length would start again and again within one step, without end.
TEST_F(CircleActionTest, ARepeatingCircleOfNoLengthEndsAfterItsStep) {
    // Even though it is set to repeat, the action jumps to the end of one turn, back at (150, 200)
    // with the rotation at -360, and is then finished.
    node->runAction(CircleAction::create(0, circle(0, false, true)));
    tick(0.1f);
    expectAt(Point(150, 200), -360);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The copy is compared exactly, without a tolerance, because the settings are carried over and not
// computed.
TEST_F(CircleActionTest, ACloneGoesTheSameWay) {
    CircleAction* original = CircleAction::create(4, circle(1, true, true, 5));
    CircleAction* copy = original->clone();
    EXPECT_EQ(copy->getDuration(), 4);
    EXPECT_EQ(copy->getConfig().startRadian, 1);
    EXPECT_TRUE(copy->getConfig().clockwise);
    EXPECT_TRUE(copy->getConfig().repeatForever);
    EXPECT_EQ(copy->getConfig().rotationOffset, 5);
    EXPECT_EQ(copy->getConfig().center, Point(100, 200));
}

}  // namespace
