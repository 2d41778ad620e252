/*
 * Exercises CakeLayer through a bare subclass placed in a running scene. Each test adds a
 * controller, lets a frame pass and then reads what the controller built: a kitchen picture with a
 * dough station over it. Touches go in through the screen fixture, and a backstop layer beneath
 * the controller counts those that get through. The remaining tests cover the mode flag, the base
 * hand-overs, which must leave the tree as it was, and a run with no pictures on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "cakes/CakeLayer.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Scene.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/GameData.h"
#include "kit/DoughLayer.h"
#include "kit/SelProp.h"
#include "support/GameScreenFixture.h"
#include "support/PictureFixtures.h"

namespace {

using engine::Point;

// The smallest controller: the base with its empty hand-overs, in a chosen mode.
class PlainCakeLayer : public CakeLayer {
public:
    // The mode is set before init() so that whatever init() builds can already depend on it. The
    // controller is returned autoreleased, so the caller has to add it to a parent to keep it.
    static PlainCakeLayer* create(bool targetMode) {
        auto* controller = new PlainCakeLayer();
        controller->isTargetMode = targetMode;
        controller->init();
        controller->autorelease();
        return controller;
    }
    DoughLayer* station() const { return doughLayer; }
};

// The game's screen fixture with a running scene, holding no picture unless a test writes one.
class CakeLayerTest : public testing_support::GameScreenFixture {
protected:
    // The base fixture is set up before runScene() is called, and every controller in these tests
    // is later hung on that scene.
    void SetUp() override {
        GameScreenFixture::SetUp();
        scene = runScene();
    }

    // At z 20 the controller lies above a backstop added at 0. The tick of no length runs a frame
    // without moving any animation on.
    PlainCakeLayer* addController(bool targetMode = false) {
        PlainCakeLayer* controller = PlainCakeLayer::create(targetMode);
        scene->addChild(controller, 20);
        tick(0);
        return controller;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(CakeLayerTest, BuildsTheKitchenAndTheBatterStationAboveIt) {
    // The picture has to be on disk before the controller is created, because the kitchen sprite
    // is loaded while it is being built.
    testing_support::writeJpeg(folder.path() + "img/cake/", "changjing_1.jpg", 720, 1280);
    PlainCakeLayer* controller = addController();
    EXPECT_FALSE(controller->getIsDialog());

    engine::Sprite* kitchen = nullptr;
    for (engine::Node* child : controller->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) kitchen = sprite;
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->getContentSize(), engine::Size(720, 1280));
    // Half of 720 by 1280, so the picture is centred on a screen of the design's size.
    EXPECT_TRUE(kitchen->getPosition().near({360, 640}));
    EXPECT_EQ(kitchen->getLocalZOrder(), 0);

    DoughLayer* station = controller->station();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->getParent(), controller);
    EXPECT_EQ(station->getLocalZOrder(), 0);
    EXPECT_TRUE(station->getPosition().near({0, 0}));
    // Equal z: the station came after the kitchen, so it lies above it.
    EXPECT_GT(station->getOrderOfArrival(), kitchen->getOrderOfArrival());
}

TEST_F(CakeLayerTest, SwallowsEveryTouchThatNoChildTook) {
    // Behind the controller.
    addBackstop(0);
    PlainCakeLayer* controller = addController();
    ASSERT_NE(controller->getBackgroundLayer(), nullptr);
    // One tap near a corner and one in the middle: the whole screen must be covered, not just the
    // part where the station has something to touch.
    tap({20, 1250});
    tap({360, 640});
    EXPECT_EQ(backstopTouches, 0);

    // The counter-check: with the controller gone the same tap reaches the backstop, so the zero
    // above came from swallowing and not from a backstop that hears nothing.
    controller->removeFromParent();
    tap({20, 1250});
    EXPECT_EQ(backstopTouches, 1);
}

TEST_F(CakeLayerTest, TargetModeIsHeldAndReadBack) {
    EXPECT_FALSE(addController(false)->getIsTargetMode());
    PlainCakeLayer* controller = addController(true);
    EXPECT_TRUE(controller->getIsTargetMode());
    controller->setIsTargetMode(false);
    EXPECT_FALSE(controller->getIsTargetMode());
}

TEST_F(CakeLayerTest, BaseHandOversChangeNothing) {
    PlainCakeLayer* controller = addController();
    DoughLayer* station = controller->station();
    // These nodes get no parent, so the Retained handles are what keeps them alive through the
    // tick below.
    engine::Retained<engine::Node> bowl(engine::Node::create());
    engine::Retained<SelProp> bowlProp(SelProp::create("#bowl.png"));
    engine::Retained<engine::Node> cup(engine::Node::create());
    // Counted before the calls, so that a child added or dropped by any hand-over shows up as a
    // difference.
    const std::size_t children = controller->getChildrenCount();

    controller->toPaperCup(bowl.get(), bowlProp.get());
    controller->toOvenLayer();
    controller->toPaperLayer(cup.get());
    // The base versions must also take null, both for the bowl with its prop and for the cup.
    controller->toPaperCup(nullptr, nullptr);
    controller->toPaperLayer(nullptr);
    tick(0);
    EXPECT_EQ(controller->station(), station);
    EXPECT_EQ(station->getParent(), controller);
    EXPECT_EQ(controller->getChildrenCount(), children);
    EXPECT_EQ(bowl->getParent(), nullptr);
    EXPECT_EQ(cup->getParent(), nullptr);
}

// Without any of the game's pictures the screens still build, from empty sprites, and take
// touches and time without failing.
TEST_F(CakeLayerTest, MissingPicturesLeaveEmptySpritesAndNothingFails) {
    PlainCakeLayer* controller = addController();
    DoughLayer* station = controller->station();
    ASSERT_NE(station, nullptr);
    ASSERT_NE(station->getMaterialLayer(), nullptr);
    // The four shelf icons exist even without pictures; only their size is zero.
    EXPECT_EQ(station->getMaterialLayer()->getChildrenCount(), 4u);
    for (engine::Node* icon : station->getMaterialLayer()->getChildren())
        EXPECT_EQ(icon->getContentSize(), engine::Size()) << icon->getTag();

    // Empty icons have nothing to touch: drags over the shelf lay no prop and change nothing.
    for (const Point& icon : {Point{154, 151}, Point{306, 148}, Point{439, 135}, Point{581, 144}}) {
        touchDown(icon);
        touchMove({360, 800});
        touchUp({360, 800});
        EXPECT_EQ(station->getCurProp(), nullptr);
    }
    // 240 frames of 1/60 s make four seconds, enough for timed actions to run over the empty
    // sprites.
    for (int frame = 0; frame < 240; ++frame) tick(1.0f / 60);
    EXPECT_EQ(station->getStage(), 0);
    EXPECT_EQ(controller->station(), station);
}

}  // namespace
