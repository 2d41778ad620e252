/*
 * Drives CSceneEx with keys and taps and checks its Back and Menu handling, its two optional touch
 * hooks and its background colour. ProbeScene logs the hooks it receives in order, so a test can
 * compare the whole route of a tap. Scene changes take effect at a frame, which is why pushes and
 * pops are followed by tick(0). The background switch is static and shared by all scenes, so the
 * fixture resets it.
 */
#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/InputQueue.h"
#include "foundation/CSceneEx.h"
#include "support/EngineFixture.h"

namespace {

// A scene that records its hooks and claims what it is told to.
class ProbeScene : public CSceneEx {
public:
    static ProbeScene* create(bool touch, bool topTouch) {
        auto* scene = new ProbeScene(touch, topTouch);
        scene->autorelease();
        return scene;
    }
    // Returning false passes the touch on, and then TouchEnded is not called for it. Returning
    // true keeps it from the top hook.
    bool TouchBegin(engine::Touch*, engine::Event*) override {
        calls.push_back("touch");
        return claimTouch;
    }
    void TouchEnded(engine::Touch*, engine::Event*) override { calls.push_back("touchEnded"); }
    bool top_touchBegin(engine::Touch*, engine::Event*) override {
        calls.push_back("top");
        return true;
    }
    void top_touchEnded(engine::Touch*, engine::Event*) override { calls.push_back("topEnded"); }
    void onKeyMenu() override { calls.push_back("menu"); }

    std::vector<std::string> calls;
    bool claimTouch = false;

private:
    // Both flags are in place before the scene runs, so they are already set when it first enters.
    ProbeScene(bool touch, bool topTouch) {
        enableTouch = touch;
        enableTopTouch = topTouch;
    }
};

class CSceneExTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // Left on, the switch would give a background to the scenes of whatever test runs next in
        // this process.
        CSceneEx::setEnableBgColor(false);
        EngineFixture::TearDown();
    }
};

// Back acts on release, not on press. The count goes from 2 to 1 on the first release, and with
// one scene left the same key ends the application.
TEST_F(CSceneExTest, BackKeyPopsAndOnTheLastSceneEndsTheApplication) {
    runScene(ProbeScene::create(false, false));
    director()->pushScene(ProbeScene::create(false, false));
    tick(0);
    ASSERT_EQ(director()->getSceneCount(), 2u);
    director()->getInputQueue()->keyDown(engine::KeyCode::Back);
    tick(0);
    EXPECT_EQ(director()->getSceneCount(), 2u) << "a held key does nothing until released";
    director()->getInputQueue()->keyUp(engine::KeyCode::Back);
    tick(0);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    pressKey(engine::KeyCode::Back);
    tick(0);
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(CSceneExTest, MenuKeyReachesOnKeyMenu) {
    ProbeScene* scene = ProbeScene::create(false, false);
    runScene(scene);
    pressKey(engine::KeyCode::Menu);
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"menu"}));
}

// An unclaimed tap falls through to the top hook, which claims it and gets the end. Once
// TouchBegin claims, the top hook is not called at all.
TEST_F(CSceneExTest, TouchHookSeesOnlyWhatFrontChildrenLeaveAndTopHookWhatNobodyClaims) {
    ProbeScene* scene = ProbeScene::create(true, true);
    runScene(scene);
    tap({10, 10});
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"touch", "top", "topEnded"}));

    scene->calls.clear();
    scene->claimTouch = true;
    tap({10, 10});
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"touch", "touchEnded"}));
}

TEST_F(CSceneExTest, WithoutTheFlagsNoTouchListenerIsRegistered) {
    ProbeScene* scene = ProbeScene::create(false, false);
    runScene(scene);
    EXPECT_EQ(director()->getEventDispatcher()->listenersForTarget(scene).size(), 1u);  // the keys only
    tap({10, 10});
    EXPECT_TRUE(scene->calls.empty());
}

TEST_F(CSceneExTest, TheBackMostNodeIsMadeOnceHoweverOftenTheSceneEnters) {
    ProbeScene* scene = ProbeScene::create(false, true);
    runScene(scene);
    // Read after the first entry, so it already includes the node for the top hook. Three more
    // entries would add three nodes if each made its own.
    std::size_t children = scene->getChildrenCount();
    for (int i = 0; i < 3; ++i) {
        director()->pushScene(engine::Scene::create());
        tick(0);
        director()->popScene();
        tick(0);
    }
    EXPECT_EQ(scene->getChildrenCount(), children);
    tap({1, 1});
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"top", "topEnded"}));
}

// The switch is read when a scene is made, so the earlier scene stays without a layer. A colour
// set later is always opaque here: the alpha of 4 becomes 255.
TEST_F(CSceneExTest, WhiteBackgroundOnlyForScenesMadeAfterTheSwitch) {
    ProbeScene* before = ProbeScene::create(false, false);
    CSceneEx::setEnableBgColor(true);
    ProbeScene* after = ProbeScene::create(false, false);
    EXPECT_EQ(before->getBgColorLayer(), nullptr);
    ASSERT_NE(after->getBgColorLayer(), nullptr);
    EXPECT_EQ(after->getBgColorLayer()->getLocalZOrder(), -2);
    EXPECT_EQ(after->getBgColorLayer()->getFillColour(), engine::Colour4(255, 255, 255, 255));
    after->setSceneBgColor({1, 2, 3, 4});
    EXPECT_EQ(after->getBgColorLayer()->getFillColour(), engine::Colour4(1, 2, 3, 255));
    after->removeBgColor();
    EXPECT_EQ(after->getBgColorLayer(), nullptr);
}

}  // namespace
