/*
 * Drives a sliding scene transition frame by frame and checks where both scenes stand and which
 * scene the director runs. Each test hands a transition to the director, sends a tick of zero
 * length so that the switch takes effect with both scenes at their starting places, and then
 * advances the time by hand. The fixture starts one scene, which slides out, and prepares a
 * second, which slides in. The last tests cover a start without an outgoing scene and the requests
 * that yield no transition.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/RefCounted.h"
#include "engine/scene/Scene.h"
#include "foundation/TransitionMoveLR.h"
#include "support/EngineFixture.h"

namespace {

using engine::Point;
using engine::Scene;

constexpr float kTolerance = 1e-3f;

// A 720-point-wide window with a running scene.
class TransitionMoveLRTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Held here too: the finished transition lets go of the scene it replaced.
        outgoing = runScene();
        incoming = Scene::create();
    }

    static void expectNear(const Point& actual, const Point& expected) {
        EXPECT_NEAR(actual.x, expected.x, kTolerance);
        EXPECT_NEAR(actual.y, expected.y, kTolerance);
    }

    engine::Retained<Scene> outgoing;
    // Retained because the tests read its position after the transition that carried it is gone.
    engine::Retained<Scene> incoming;
};

TEST_F(TransitionMoveLRTest, SlidesTheNewSceneInFromTheRightAndTheOldOneOutToTheLeft) {
    TransitionMoveLR* transition = TransitionMoveLR::create(1, incoming.get());
    ASSERT_NE(transition, nullptr);
    director()->replaceScene(transition);
    tick(0);
    EXPECT_EQ(incoming->getPosition(), Point(720, 0));
    EXPECT_EQ(outgoing->getPosition(), Point(0, 0));

    // Eased out at rate 2: halfway through the time, the square root of a half of the way.
    tick(0.5f);
    // About 0.7071, so the new scene stands at 720 × 0.2929 = 210.9 and the old one at −509.1; the
    // two stay one window width apart.
    const float covered = std::sqrt(0.5f);
    expectNear(incoming->getPosition(), Point(720 * (1 - covered), 0));
    expectNear(outgoing->getPosition(), Point(-720 * covered, 0));
    EXPECT_EQ(director()->getRunningScene(), transition);
    EXPECT_TRUE(incoming->isRunning()) << "the new scene runs while it slides in";

    tick(0.5f);
    EXPECT_EQ(director()->getRunningScene(), incoming.get());
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_EQ(incoming->getPosition(), Point(0, 0));
}

TEST_F(TransitionMoveLRTest, APushedSlidePopsBackToTheOldSceneInItsPlace) {
    director()->pushScene(TransitionMoveLR::create(0.5f, incoming.get()));
    tick(0);
    tick(0.25f);
    // Half the time is gone. A slide at even speed would stand at exactly −360, while the eased
    // one is already near −509.
    EXPECT_LT(outgoing->getPositionX(), -360);
    tick(0.25f);
    EXPECT_EQ(director()->getRunningScene(), incoming.get());
    // The old scene stays on the stack below and will be shown again, so the finished slide must
    // put it back at the origin instead of leaving it at −720.
    EXPECT_EQ(outgoing->getPosition(), Point(0, 0));
    director()->popScene();
    // The pop takes effect with the next frame, hence a tick that lets no time pass.
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), outgoing.get());
    EXPECT_TRUE(outgoing->isRunning());
    EXPECT_EQ(outgoing->getPosition(), Point(0, 0));
}

TEST_F(TransitionMoveLRTest, FinishesOnTheFrameTheSlidesArrive) {
    TransitionMoveLR* transition = TransitionMoveLR::create(0.5f, incoming.get());
    director()->replaceScene(transition);
    tick(0);
    // The slide takes 30 default steps: after 29 the transition still runs with the new scene
    // short of its place, and the 30th both arrives and hands over.
    ticks(29);
    EXPECT_EQ(director()->getRunningScene(), transition);
    EXPECT_GT(incoming->getPositionX(), 0);
    tick();
    EXPECT_EQ(director()->getRunningScene(), incoming.get());
    EXPECT_EQ(incoming->getPosition(), Point(0, 0));
}

// No scene runs yet.
using TransitionMoveLRFirstSceneTest = testing_support::EngineFixture;

TEST_F(TransitionMoveLRFirstSceneTest, TheFirstSceneOfAllSlidesInAlone) {
    engine::Retained<Scene> incoming(Scene::create());
    TransitionMoveLR* transition = TransitionMoveLR::create(0.25f, incoming.get());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getOutgoingScene(), nullptr);
    director()->runWithScene(transition);
    tick(0);
    tick(0.25f);
    EXPECT_EQ(director()->getRunningScene(), incoming.get());
    EXPECT_EQ(incoming->getPosition(), Point(0, 0));
}

TEST_F(TransitionMoveLRTest, NoTransitionWithoutANewSceneOrToTheRunningOne) {
    EXPECT_EQ(TransitionMoveLR::create(1, nullptr), nullptr);
    // The outgoing scene is the running one here, so this asks for a slide from a scene to itself.
    EXPECT_EQ(TransitionMoveLR::create(1, outgoing.get()), nullptr);
}

}  // namespace
