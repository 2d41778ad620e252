/*
 * Plays through the cake-select scene as a user would: it opens the scene for one kind of cake,
 * taps a picture on the choice panel and looks at the controller that appears. The kind given at
 * opening decides the controller's class, and the picture tapped decides whether it runs in target
 * mode. Other tests ask the scene directly for a cake, change the counters through the shared game
 * data, leave by button or key, and time the swinging arrows and the drifting node. Taps go to the
 * points defined in the fixture header, so those must agree with the scene's layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "cakes/CakeLayer.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "frontend/CakeSelectScene.h"
#include "frontend/HomeScene.h"

using engine::Node;
using engine::Point;

namespace frontend_test {
namespace {

class CakeSelectSceneTest : public FrontendFixture {
protected:
    // The kind is a plain int so that a test can also pass a value outside the known kinds, such
    // as 7. Each call replaces the running scene and the pointer to it.
    CakeSelectScene* openScene(int kind) {
        scene = CakeSelectScene::create(static_cast<CakeSelectScene::Cake_Type>(kind));
        runScene(scene);
        return scene;
    }

    // The controllers among the scene's children.
    std::vector<CakeLayer*> controllers() const {
        // Searches the children instead of asking getCakeLayer, so that a controller left behind
        // in the scene is found too.
        std::vector<CakeLayer*> found;
        for (Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<CakeLayer*>(child)) found.push_back(layer);
        return found;
    }

    // The choice panel's buttons, in the order they were added: the free arrow, the order arrow,
    // the free picture and the order picture.
    std::vector<MySprite*> choiceButtons() const {
        std::vector<MySprite*> buttons;
        for (Node* child : scene->getChoiceLayer()->getChildren())
            if (auto* button = dynamic_cast<MySprite*>(child)) buttons.push_back(button);
        // The arrows lie at z 10, above the pictures: sorted by z they come last.
        return {buttons[2], buttons[3], buttons[0], buttons[1]};
    }

    // Not retained: use it only while this scene runs. Tests that leave the scene open a new one
    // before touching the pointer again.
    CakeSelectScene* scene = nullptr;
};

TEST_F(CakeSelectSceneTest, TheSceneShowsTheCountersTheBackButtonAndTheChoice) {
    GameData::getInstance()->setJewelNum(3);
    openScene(0);
    // The test sets no coins, so 200 is what fresh game data holds; the jewels were set to 3
    // before the scene was opened.
    EXPECT_EQ(scene->getCoinLabel()->getString(), "200");
    EXPECT_EQ(scene->getJewelLabel()->getString(), "3");
    Node* coinPanel = scene->getCoinLabel()->getParent();
    Node* jewelPanel = scene->getJewelLabel()->getParent();
    EXPECT_EQ(coinPanel->getPosition(), vec2Creater(108, 401));
    EXPECT_EQ(coinPanel->getLocalZOrder(), 110);
    EXPECT_EQ(jewelPanel->getPosition(), vec2Creater(282, 401));
    EXPECT_EQ(jewelPanel->getLocalZOrder(), 99);
    // Given the panel as third argument, vec2Creater measures from the panel instead of the
    // window.
    EXPECT_EQ(scene->getCoinLabel()->getPosition(), vec2Creater(-38, 0, coinPanel));
    EXPECT_EQ(scene->getChoiceLayer()->getLocalZOrder(), 0);
    EXPECT_TRUE(scene->getChoiceLayer()->isVisible());
    EXPECT_EQ(scene->getCakeLayer(), nullptr);

    const std::vector<MySprite*> buttons = choiceButtons();
    const Point expected[] = {vec2Creater(168, 268), vec2Creater(-95, -66), vec2Creater(20, 260),
                              vec2Creater(60, -200)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buttons[i]->getPosition(), expected[i]) << i;
    EXPECT_EQ(buttons[0]->getLocalZOrder(), 10);
    ASSERT_EQ(buttons[0]->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Sprite*>(buttons[0]->getChildren().front());
    // The sheet also holds xuanchangjing_6_1.png, one unit narrower and in another place, so this
    // check tells the two labels apart.
    EXPECT_TRUE(label->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("xuanchangjing_6_1_1.png")));
}

TEST_F(CakeSelectSceneTest, TheTwoArrowsSwingInOppositeDirections) {
    openScene(0);
    const std::vector<MySprite*> buttons = choiceButtons();
    // The swing is measured from the laid-out places, which must therefore be read before any
    // tick.
    const Point freeStart = buttons[0]->getPosition(), orderStart = buttons[1]->getPosition();
    // One second brings the arrows to the far ends of their swings, 50 to the left and 45 to the
    // right; the later steps see both back at the start.
    ticks(10, 0.1f);
    EXPECT_NEAR(buttons[0]->getPositionX(), freeStart.x - 50, 0.01);
    EXPECT_NEAR(buttons[1]->getPositionX(), orderStart.x + 45, 0.01);
    ticks(11, 0.1f);
    EXPECT_NEAR(buttons[0]->getPositionX(), freeStart.x, 0.01);
    EXPECT_NEAR(buttons[1]->getPositionX(), orderStart.x, 0.01);
}

TEST_F(CakeSelectSceneTest, TheChoiceHidesThePanelAndStartsTheKindsControllerInThatMode) {
    struct Case {
        int kind;
        Point choice;
        const char* controller;
        bool targetMode;
        const char* logLine;
    };
    // Even kinds take the free picture and odd kinds the order picture, so four rounds cover each
    // controller once and each mode twice.
    const Case cases[] = {{0, kFreeChoice, "FirstCakeLayer", false, "custom"},
                          {1, kOrderChoice, "SecondCakeLayer", true, "aim"},
                          {2, kFreeChoice, "ThirdCakeLayer", false, "custom"},
                          {3, kOrderChoice, "FourthCakeLayer", true, "aim"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        // Each log line is expected in two rounds; without clearing, the line from round 0 would
        // satisfy round 2.
        logLines.clear();
        openScene(c.kind);
        tap(c.choice);
        EXPECT_TRUE(logged(c.logLine));
        EXPECT_FALSE(scene->getChoiceLayer()->isVisible());
        ASSERT_NE(scene->getCakeLayer(), nullptr);
        EXPECT_EQ(scene->getCakeLayer()->typeName(), c.controller);
        EXPECT_EQ(scene->getCakeLayer()->getIsTargetMode(), c.targetMode);
        EXPECT_EQ(scene->getCakeLayer()->getLocalZOrder(), CakeSelectScene::cakeLayerZOrder);
        EXPECT_EQ(scene->getCakeLayer()->getParent(), scene);
        // The hidden panel takes no further taps.
        tap(c.choice);
        // A second tap that still reached the panel would add another controller here.
        EXPECT_EQ(controllers().size(), 1u);
    }
}

TEST_F(CakeSelectSceneTest, TheNextCakeKeepsTheKindAndTheMode) {
    openScene(1);
    tap(kOrderChoice);
    CakeLayer* first = scene->getCakeLayer();
    scene->newZorder();
    ASSERT_NE(scene->getCakeLayer(), nullptr);
    // Only the addresses are compared: the first controller may already be gone, so it must not be
    // dereferenced.
    EXPECT_NE(scene->getCakeLayer(), first);
    EXPECT_EQ(scene->getCakeLayer()->typeName(), "SecondCakeLayer");
    EXPECT_TRUE(scene->getCakeLayer()->getIsTargetMode());
    // Exactly one controller is left, which shows that the previous one was taken out of the scene
    // and not merely covered.
    EXPECT_EQ(controllers(), std::vector<CakeLayer*>{scene->getCakeLayer()});
    EXPECT_FALSE(scene->getChoiceLayer()->isVisible());
}

TEST_F(CakeSelectSceneTest, AFirstCakeAskedOfANewSceneIsMadeFreelyAboveTheVisiblePanel) {
    openScene(2);
    // No choice was tapped, so there is no earlier mode to keep and the cake is made in free mode.
    // The panel stays visible because nothing but a choice hides it.
    scene->newCustom();
    ASSERT_NE(scene->getCakeLayer(), nullptr);
    EXPECT_EQ(scene->getCakeLayer()->typeName(), "ThirdCakeLayer");
    EXPECT_FALSE(scene->getCakeLayer()->getIsTargetMode());
    EXPECT_TRUE(scene->getChoiceLayer()->isVisible());
}

TEST_F(CakeSelectSceneTest, AnUnknownKindMakesNoController) {
    // The known kinds are 0 to 3.
    openScene(7);
    EXPECT_EQ(scene->createCakeLayer(false), nullptr);
    tap(kFreeChoice);
    // The panel goes even though no controller could be made, so the scene is left with neither.
    EXPECT_FALSE(scene->getChoiceLayer()->isVisible());
    EXPECT_EQ(scene->getCakeLayer(), nullptr);
    // Asking for the next cake must also work while there is no current one to remove.
    scene->newZorder();
    EXPECT_TRUE(controllers().empty());
}

TEST_F(CakeSelectSceneTest, TheCountersFollowPurchasesMadeWhileTheSceneIsShown) {
    openScene(0);
    tap(kFreeChoice);
    // Nothing refreshes the labels by hand: the scene has to hear of the change from the game
    // data.
    GameData::getInstance()->setCoinNum(150);
    GameData::getInstance()->setJewelNum(4);
    EXPECT_EQ(scene->getCoinLabel()->getString(), "150");
    EXPECT_EQ(scene->getJewelLabel()->getString(), "4");
    runScene();
    tick();
    // The scene has been replaced, so its observers must be gone; one left behind would be called
    // for a scene that no longer exists.
    EXPECT_EQ(engine::NotificationCentre::getInstance().observerCount(), 0u);
}

TEST_F(CakeSelectSceneTest, TheBackButtonLeadsHomeWhileChoosingAndWhileMakingACake) {
    openScene(0);
    tap(kSelectBack);
    EXPECT_NE(runningAs<HomeScene>(), nullptr);

    openScene(0);
    tap(kFreeChoice);
    // Gives the new controller a frame in the scene before the back button is tried above it.
    tick();
    tap(kSelectBack);
    EXPECT_NE(runningAs<HomeScene>(), nullptr) << "the back button lies above the controller";
}

TEST_F(CakeSelectSceneTest, TheBackKeyLeadsHomeWhileChoosingAndWhileMakingACake) {
    openScene(3);
    pressKey(engine::KeyCode::Back);
    EXPECT_NE(runningAs<HomeScene>(), nullptr);

    openScene(3);
    tap(kOrderChoice);
    pressKey(engine::KeyCode::Back);
    EXPECT_NE(runningAs<HomeScene>(), nullptr);
    // The key must lead back one screen and not close the game.
    EXPECT_FALSE(director()->hasEnded());
}

TEST_F(CakeSelectSceneTest, TheDriftCrossesTheWindowAtTheTagsSpeedAndStartsAgain) {
    openScene(0);
    Node* cloud = Node::create();
    cloud->setContentSize({100, 50});
    // The tag carries the speed in units a second.
    cloud->setTag(360);
    scene->addChild(cloud);
    scene->moveByEnd(cloud);
    // Half its width of 100 beyond the right edge, so the node starts just out of sight.
    EXPECT_FLOAT_EQ(cloud->getPositionX(), 720 + 50);
    // 720 / 360 = 2 seconds to move 820 to the left.
    ticks(10, 0.1f);
    EXPECT_NEAR(cloud->getPositionX(), 770 - 410, 0.01);
    // Together with the next tick 2.05 seconds have passed: one full crossing and 0.05 of the
    // next, which covers 820 × 0.05 / 2 = 20.5.
    ticks(10, 0.1f);
    tick(0.05f);
    EXPECT_NEAR(cloud->getPositionX(), 770 - 20.5f, 0.5) << "back on the right, drifting again";

    Node* still = Node::create();
    scene->addChild(still);
    scene->moveByEnd(still);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u) << "without a speed there is no drift";
}

}  // namespace
}  // namespace frontend_test
