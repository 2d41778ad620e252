#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "cakes/FirstCakeLayer.h"
#include "cakes/PaperStationTest.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "frontend/CakeSelectScene.h"
#include "frontend/CoverView.h"
#include "frontend/HomeLayer.h"
#include "frontend/HomeScene.h"
#include "frontend/LoadingScene.h"
#include "kit/LearnDlg.h"

using engine::Point;

namespace frontend_test {
namespace {

// The result dialog's home button: 175 left of the window's centre and 473 below it.
const Point kResultHome{360 - 175, 640 - 473};

// The whole game by touches and stepped time alone, from the intro through the home screen, a
// purchase and the cake-select scene to a paper-cup cake made against an order and back home:
// the paper-cup station's fixture with the front end's pictures and the result dialog's buttons
// on top, and the stand-in host application.
class WholeGameRoadTest : public cakes_test::PaperStationTest {
protected:
    void SetUp() override {
        PaperStationTest::SetUp();
        writeFrontendAssets(folder);
        testing_support::writeSheet(folder.path() + "img/dlgs/finishdlg/", "finishdlg",
                                    testing_support::framesInRow({{"tanchuang_wancheng_1_10.png", {160, 80}},
                                                                  {"tanchuang_wancheng_1_9.png", {160, 80}}}));
        java_host::connectToStandInHost();
        promotion.start();
        // A new start of the game: the home screen has not been shown yet.
        GameData::destroyInstance();
    }

    void TearDown() override {
        java_host::takeHostCalls();
        promotion.end();
        PaperStationTest::TearDown();
    }

    PromotionStandIn promotion;

    template <typename T>
    T* running() const {
        return dynamic_cast<T*>(director()->getRunningScene());
    }
    HomeLayer* homeLayer() const {
        auto* home = running<HomeScene>();
        return home ? dynamic_cast<HomeLayer*>(home->getChildren().front()) : nullptr;
    }
    MySprite* card(int kind) const {
        return dynamic_cast<MySprite*>(homeLayer()->getCoverView()->getCardByIndex(kind));
    }

    // The batter station's work with colour 0 up to the hand-over by its next arrow.
    void mixBatter() {
        finishStageZero();
        addIngredient(sugarIcon());
        tap(paletteIcon());
        advance(0.5f);
        addIngredient(worldOf(dough()->getColorPopLayer()->getScView()->getChildByTag(0)));
        closePalette();
        stir(handWhiskIcon(), 5);
        liftFinger();
        advance(1.5f);
        tap(nextArrow);
        tick(0);
    }
};

TEST_F(WholeGameRoadTest, FromTheIntroThroughAPurchaseAndAnOrderBackToTheHomeScreen) {
    const bool withVideo = writeIntroVideo(folder);
    GameData::getInstance()->setCoinNum(2500);

    // The intro, as the launch runs it; it plays to its end, then the home screen slides in from
    // the princess card to the paper-cup card.
    auto* intro = new LoadingScene();
    intro->init();
    intro->autorelease();
    director()->replaceScene(intro);
    advance(withVideo ? 1.0f : 0.1f);
    ASSERT_NE(homeLayer(), nullptr);
    EXPECT_EQ(java_host::takeHostCalls(), (std::vector<std::string>{"setBannerVisible true"}));
    advance(2.0f);
    EXPECT_EQ(homeLayer()->getCoverView()->getCurCardIndex(), 0);
    EXPECT_EQ(homeLayer()->getCoinLabel()->getString(), "2500");

    // The birthday cake costs exactly the coins there are.
    drag({660, 700}, {260, 700});
    advance(0.5f);
    ASSERT_EQ(homeLayer()->getCoverView()->getCurCardIndex(), 1);
    ASSERT_TRUE(homeLayer()->getBuyButton()->isVisible());
    tap(kBuyButton);
    advance(0.5f);
    tap(kBuyDialogBuy);
    EXPECT_EQ(homeLayer()->getCoinLabel()->getString(), "0");
    advance(0.5f);
    tap(kShowcaseStart);
    auto* birthday = running<CakeSelectScene>();
    ASSERT_NE(birthday, nullptr);
    EXPECT_EQ(birthday->getCakeType(), CakeSelectScene::Cake_Birth);
    ASSERT_NE(birthday->getCakeLayer(), nullptr);
    EXPECT_FALSE(birthday->getCakeLayer()->getIsTargetMode());

    // What the purchase stored outlives a restart.
    GameData::destroyInstance();
    engine::SettingsStore::destroyInstance();
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), 0);
    EXPECT_TRUE(GameData::getInstance()->getCakeUnLock(CakeSelectScene::Cake_Birth).isUnLock);

    // Back home, the birthday card is open; the paper-cup card opens its scene. After the restart
    // this is the first home screen again, so it slides in first.
    tap(kSelectBack);
    ASSERT_NE(homeLayer(), nullptr);
    advance(2.0f);
    EXPECT_TRUE(card(1)->isEnabled());
    EXPECT_EQ(card(1)->getColour(), engine::Colour3::white);
    EXPECT_EQ(homeLayer()->getCoinLabel()->getString(), "0");
    tap(kMiddleCard);
    auto* paperScene = running<CakeSelectScene>();
    ASSERT_NE(paperScene, nullptr);
    EXPECT_EQ(paperScene->getCakeType(), CakeSelectScene::Cake_Paper);

    // A paper-cup cake against an order: batter, pour, oven, a decoration, the result dialog.
    tap(kOrderChoice);
    paper = dynamic_cast<FirstCakeLayer*>(paperScene->getCakeLayer());
    ASSERT_NE(paper, nullptr);
    EXPECT_TRUE(paper->getIsTargetMode());
    scene = paperScene;
    mixBatter();
    ASSERT_NE(station(), nullptr);
    pourBatter();
    next();
    bake();
    ASSERT_EQ(station()->getCurStep(), PaperCakeLayer::stepDecorate);
    dragToCake(centreOf(decorationItem(0)));
    next();
    next();
    std::vector<FinishDlg*> results = dialogsOf<FinishDlg>();
    ASSERT_EQ(results.size(), 1u);
    const int reward = results[0]->getRewardCoins();
    EXPECT_GT(reward, 0);
    EXPECT_EQ(paperScene->getCoinLabel()->getString(), std::to_string(reward));
    EXPECT_EQ(paperScene->getJewelLabel()->getString(), "1");

    // The result dialog's home button leads home, where the counters show the reward.
    advance(3.5f);
    java_host::takeHostCalls();
    tap(kResultHome);
    ASSERT_NE(homeLayer(), nullptr);
    EXPECT_EQ(java_host::takeHostCalls(), (std::vector<std::string>{"doShowFullAd true"}));
    EXPECT_EQ(homeLayer()->getCoinLabel()->getString(), std::to_string(reward));
    EXPECT_EQ(homeLayer()->getCoverView()->getCurCardIndex(), 0) << "the last played kind";
    EXPECT_EQ(GameData::getInstance()->getCupNum(CakeSelectScene::Cake_Paper), 1);

    pressKey(engine::KeyCode::Back);
    tick(0);
    EXPECT_TRUE(director()->hasEnded());
}

}  // namespace
}  // namespace frontend_test
