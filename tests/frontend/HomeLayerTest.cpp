/*
 * Drives the home screen with simulated touches, keys and frame ticks, then checks the widgets,
 * the stored game data and the scene left running. A test that needs a certain starting state
 * writes it to the shared singletons before openHome, since locks, title and opening card are
 * settled as the screen is built. openHome leaves the layer in `home`, and the helpers that look
 * into the screen read it from there. Purchases go through two taps with frames between them: the
 * buy button opens a dialog on the scene, and the dialog's own button charges and unlocks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FrontendFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/FadeTransition.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "frontend/CakeSelectScene.h"
#include "frontend/CoverView.h"
#include "frontend/HomeLayer.h"
#include "frontend/HomeScene.h"
#include "frontend/SettingDlg.h"
#include "kit/BuyTipDlg.h"
#include "kit/LearnDlg.h"
#include "minigames/CMiNiGameSelectView.h"
#include "promotion/CAdMenuButton.h"
#include "promotion/PromotionIconFolder.h"

using engine::Node;
using engine::Point;

namespace frontend_test {
namespace {

// `home` is a plain pointer to a layer that lives in the running scene. Another openHome replaces
// it, and once a different scene has replaced the home scene it must not be dereferenced.
class HomeLayerTest : public FrontendFixture {
protected:
    // A home screen run as the running scene, opening as a later home screen of the process does
    // (on the last played kind) unless `firstShowing`.
    HomeLayer* openHome(int lastPlayed = 0, bool firstShowing = false) {
        // Both values have to be in place before init, because they decide the opening card. With
        // `firstShowing` the screen starts on kind 3 and slides to kind 0, otherwise it opens
        // directly on `lastPlayed`.
        GameData::getInstance()->setIsFirstInApp(firstShowing);
        GameData::getInstance()->setLastPlayCake(lastPlayed);
        auto* scene = new HomeScene();
        scene->init();
        scene->autorelease();
        runScene(scene);
        // Relies on the layer being the scene's first child. If another node came first, the cast
        // would give null and the helpers below would crash.
        home = dynamic_cast<HomeLayer*>(scene->getChildren().front());
        return home;
    }

    CoverView* carousel() const { return home->getCoverView(); }
    MySprite* card(int kind) const { return dynamic_cast<MySprite*>(carousel()->getCardByIndex(kind)); }

    std::string priceShown() const {
        return home->getBuyButton()->getChildByName<engine::CharMapLabel>("label")->getString();
    }
    bool showsFrame(engine::Sprite* sprite, const std::string& frame) const {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
    // Counts the visible cups by name, cup_0 up to cupCount - 1, so it tells how many are shown
    // but not which ones.
    int visibleCups() const {
        int shown = 0;
        for (int i = 0; i < HomeLayer::cupCount; ++i)
            if (home->getCupPanel()->getChildByName("cup_" + std::to_string(i))->isVisible()) ++shown;
        return shown;
    }
    // Drags the carousel by dx (at most 600 either way) and lets the snap run out.
    void dragCarousel(float dx) {
        // The start depends on the direction so that the finger stays inside the 720 wide window:
        // a drag of 600 runs from 60 to 660, one of -600 from 660 to 60.
        const float from = dx > 0 ? 60 : 660;
        drag({from, 700}, {from + dx, 700});
        ticks(20);
    }
    // Opens a home screen on the birthday card, taps a button and presses the back key.
    void pressBackAfterTapping(Point button) {
        // Kind 1 is locked at the start, so its buy button is visible and can be one of the points
        // tapped.
        openHome(1);
        tap(button);
        // Gives a dialog opened by the tap time to settle, so the key arrives while it is fully
        // up.
        ticks(30);
        pressKey(engine::KeyCode::Back);
        tick(0);
    }
    // Searches direct children only and returns the first match, or null. The parent therefore
    // matters: the buy dialog hangs on the running scene, the showcase and the settings dialog on
    // the home layer.
    template <typename T>
    T* childOf(Node* parent) const {
        for (Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    HomeLayer* home = nullptr;
};

TEST_F(HomeLayerTest, TheScreenIsLaidOutFromTheWindowCentre) {
    openHome();
    EXPECT_FALSE(home->getIsDialog());
    ASSERT_NE(home->getCoinLabel(), nullptr);
    EXPECT_EQ(home->getCoinLabel()->getString(), "200");
    EXPECT_EQ(home->getJewelLabel()->getString(), "0");
    EXPECT_EQ(home->getCoinLabel()->getAnchorPoint(), Point(0, 0.5f));
    EXPECT_EQ(home->getCoinLabel()->getParent()->getPosition(), vec2Creater(108, 401));
    EXPECT_EQ(home->getJewelLabel()->getParent()->getPosition(), vec2Creater(282, 401));
    EXPECT_EQ(home->getCupPanel()->getPosition(), vec2Creater(0, -442));
    EXPECT_EQ(home->getTitleSprite()->getPosition(), vec2Creater(0, 68, home->getCupPanel()));
    EXPECT_EQ(home->getBuyButton()->getPosition(), vec2Creater(0, -300));
    EXPECT_EQ(home->getBuyButton()->getLocalZOrder(), 2);
    // Kind 0 is open from the start, so there is nothing to buy on the opening card.
    EXPECT_FALSE(home->getBuyButton()->isVisible());
    // Measured from the window centre (360, 640), the offset (-360, -326) is the point (0, 314):
    // the box begins at the left edge of the window.
    EXPECT_EQ(carousel()->getPosition(), vec2Creater(-360, -326));
    EXPECT_EQ(carousel()->getName(), HomeLayer::coverViewName);
    EXPECT_EQ(carousel()->getCardNum(), 4);
    EXPECT_TRUE(carousel()->getIsHorizontal());
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(card(kind)->getTag(), kind);
        EXPECT_EQ(card(kind)->getAnchorPoint(), Point(0.5f, 0));
        EXPECT_EQ(card(kind)->getContentSize(), kCardSize);
    }
    // The middle card's bottom centre lies at the window's centre line on the box's lower edge.
    EXPECT_EQ(card(0)->convertToWorldSpace({kCardSize.width / 2, 0}), Point(360, 640 - 326));

    // Every child of the layer, in the order they were added (the buy button's z puts it last);
    // the promotion button lies outside the window.
    std::vector<Point> positions;
    for (Node* child : home->getChildren()) positions.push_back(child->getPosition());
    // The vectors are compared whole, so a child that is added, removed, moved or reordered fails
    // the test. A new child needs its entry at the place where it is added.
    const std::vector<Point> expected = {vec2Creater(0, 0),       vec2Creater(-270, 0),   {360, 0},
                                         vec2Creater(108, 401),   vec2Creater(42, 401),   vec2Creater(282, 401),
                                         vec2Creater(220, 401),   vec2Creater(0, -280),   vec2Creater(0, -442),
                                         vec2Creater(-360, -326), vec2Creater(276, 54),   vec2Creater(-268, -586),
                                         vec2Creater(151, -586),  vec2Creater(271, -586), {-400, -400},
                                         vec2Creater(0, -300)};
    EXPECT_EQ(positions, expected);
}

TEST_F(HomeLayerTest, TheHiddenPromotionButtonOpensThePopUpOnceRecommendationsAreReady) {
    openHome();
    // The icon is on disk already, so the reply's games are ready without a download.
    const std::string icon = PromotionIconFolder::fileForUrl(promotion.server.url("/i/a.png"));
    // The path is cut after its last slash, because writePng takes the folder and the file name
    // separately. The URL behind it must be the one the reply's ImgUrlSmall leads to, or the icon
    // would count as not yet downloaded.
    testing_support::writePng(icon.substr(0, icon.rfind('/') + 1), icon.substr(icon.rfind('/') + 1), 40, 30);
    testing_support::LoopbackRoute games;
    games.body =
        "{\"Code\":200,\"Data\":[{\"Name\":\"Game\",\"StoreUrl\":\"market://g\","
        "\"ImgUrlSmall\":\"/i/a.png\",\"SN\":\"s1\"}]}";
    promotion.server.setRoute("/api/MyAdRequestEvent", games);
    ensureSingleton<CMyGamesManager>()->doReauestRecommendGames();

    engine::Scene* scene = director()->getRunningScene();
    // The reply comes over a real loopback connection and takes wall-clock time, so the loop both
    // ticks the engine and sleeps. It stops as soon as the pop-up exists and gives up after ten
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!scene->getChildByTag(CAdMenuButton::kPopViewTag) && std::chrono::steady_clock::now() < deadline) {
        tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto* pop = dynamic_cast<CAdPopView*>(scene->getChildByTag(CAdMenuButton::kPopViewTag));
    ASSERT_NE(pop, nullptr) << "opened on the home scene by the button outside the window";
    EXPECT_EQ(pop->getShownRecord()->name, "Game");
    // The finished callback is empty again after its first use, so a later reply cannot open a
    // second pop-up through it.
    EXPECT_EQ(ensureSingleton<CMyGamesManager>()->getDownFinishedCall(), nullptr) << "once";
}

TEST_F(HomeLayerTest, LockedCardsAreGreyAndDisabledAndTheOpenOneIsNot) {
    openHome();
    EXPECT_TRUE(card(0)->isEnabled());
    EXPECT_EQ(card(0)->getColour(), engine::Colour3::white);
    for (int kind = 1; kind < 4; ++kind) {
        EXPECT_FALSE(card(kind)->isEnabled()) << kind;
        EXPECT_EQ(card(kind)->getColour(), engine::Colour3(166, 166, 166)) << kind;
    }
}

TEST_F(HomeLayerTest, TheFirstHomeScreenSlidesFromThePrincessCardToThePaperCupCard) {
    openHome(0, true);
    EXPECT_FALSE(GameData::getInstance()->getIsFirstInApp());
    // Title frames are numbered from one: kind 3 has xuanze_ui_5_4 and kind 0 has xuanze_ui_5_1.
    // Here the last played kind is 0, so seeing the princess title proves that the first showing
    // overrides it.
    EXPECT_TRUE(showsFrame(home->getTitleSprite(), "xuanze_ui_5_4.png")) << "the princess card is reported first";
    EXPECT_FALSE(home->getBuyButton()->isVisible());
    // Looks at the button in each frame and not just at the end, since a price flashing up while
    // the slide passes locked cards would be gone by then. ASSERT stops at the first bad frame,
    // which the message names.
    for (int frame = 0; frame < 120; ++frame) {
        tick();
        ASSERT_FALSE(home->getBuyButton()->isVisible()) << "frame " << frame;
    }
    EXPECT_EQ(carousel()->getCurCardIndex(), 0);
    EXPECT_TRUE(showsFrame(home->getTitleSprite(), "xuanze_ui_5_1.png"));
    EXPECT_EQ(visibleCups(), 0);
}

TEST_F(HomeLayerTest, ALaterHomeScreenOpensOnTheLastPlayedKindWithoutSliding) {
    // Seven plays lie between 5 and 14, the range that earns two cups.
    engine::SettingsStore::getInstance()->setIntegerForKey("cake_2_playTimes", 7);
    openHome(2);
    EXPECT_EQ(carousel()->getCurCardIndex(), 2);
    EXPECT_TRUE(showsFrame(home->getTitleSprite(), "xuanze_ui_5_3.png"));
    EXPECT_EQ(visibleCups(), 2);
    ticks(60);
    // An offset still at zero after 60 frames shows that the carousel was built around kind 2 and
    // did not scroll there.
    EXPECT_FLOAT_EQ(carousel()->getscrollLayer()->getPositionX(), 0);
    // The wedding cake is locked and costs 50 jewels.
    EXPECT_TRUE(home->getBuyButton()->isVisible());
    EXPECT_EQ(priceShown(), "50");
    auto* currency = home->getBuyButton()->getChildByName<engine::Sprite>("lockCoinSp");
    EXPECT_TRUE(showsFrame(currency, "xuanze_4_2.png"));
}

TEST_F(HomeLayerTest, TheChineseScreenShowsTheChineseTitles) {
    // Set before the screen is built, so the first title shown is already the Chinese one: the
    // frame name of kind 3 with _1 added.
    engine::setCurrentLanguage(engine::Language::Chinese);
    openHome(3);
    EXPECT_TRUE(showsFrame(home->getTitleSprite(), "xuanze_ui_5_4_1.png"));
}

TEST_F(HomeLayerTest, TheCupsShowTheTrophyLevelOfTheKindInTheMiddle) {
    struct Case {
        int plays;
        int cups;
    };
    // The counts sit on the edges of the levels: 14 plays still give two cups and 15 give three,
    // 49 give four and 50 give five. Each count gets a newly built screen.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{5, 2}, Case{14, 2}, Case{15, 3}, Case{49, 4}, Case{50, 5}}) {
        engine::SettingsStore::getInstance()->setIntegerForKey("cake_0_playTimes", c.plays);
        openHome(0);
        EXPECT_EQ(visibleCups(), c.cups) << c.plays << " plays";
    }
}

TEST_F(HomeLayerTest, TheCountersFollowTheGameDataUntilTheScreenGoes) {
    openHome();
    GameData::getInstance()->setCoinNum(1234);
    GameData::getInstance()->setJewelNum(7);
    EXPECT_EQ(home->getCoinLabel()->getString(), "1234");
    EXPECT_EQ(home->getJewelLabel()->getString(), "7");

    // Replaces the home scene so that its layer goes away. No observer may remain after that, or
    // the coin change in the last line would be sent to a label that no longer exists.
    runScene();
    tick();
    EXPECT_EQ(engine::NotificationCentre::getInstance().observerCount(), 0u);
    GameData::getInstance()->setCoinNum(5);
}

TEST_F(HomeLayerTest, TheFirstDragHidesTheBuyButtonUntilTheSnapReportsTheNextCard) {
    openHome(0);
    EXPECT_FALSE(home->getBuyButton()->isVisible());
    // Neighbouring cards are 400 apart, so a drag of 350 to the left passes the halfway point and
    // the snap moves on to kind 1.
    touchDown({600, 700});
    touchMove({250, 700});
    EXPECT_FALSE(home->getBuyButton()->isVisible());
    touchUp({250, 700});
    ticks(20);
    // The birthday cake: 2500 coins.
    EXPECT_TRUE(home->getBuyButton()->isVisible());
    EXPECT_EQ(priceShown(), "2500");
    EXPECT_TRUE(showsFrame(home->getBuyButton()->getChildByName<engine::Sprite>("lockCoinSp"), "xuanze_4_3.png"));

    // Later drags leave the button, with the last kind's price, until their snap reports.
    touchDown({600, 700});
    touchMove({250, 700});
    EXPECT_TRUE(home->getBuyButton()->isVisible());
    EXPECT_EQ(priceShown(), "2500");
    touchUp({250, 700});
    ticks(20);
    EXPECT_EQ(priceShown(), "50");
    // Each drag to the right goes back one kind, from 2 to 1 and then to 0, which is open and so
    // hides the button.
    dragCarousel(400);
    dragCarousel(400);
    EXPECT_FALSE(home->getBuyButton()->isVisible());
}

TEST_F(HomeLayerTest, ATapOnAnOpenCardOpensItsCakeSelectScene) {
    // Opening on kind 3 stores 3 as the last played kind. The 0 found at the end can therefore
    // only come from the tap, which would not be clear after openHome(0).
    openHome(3);
    for (int i = 0; i < 3; ++i) dragCarousel(400);
    ASSERT_EQ(carousel()->getCurCardIndex(), 0);
    tap(kMiddleCard);
    auto* selected = runningAs<CakeSelectScene>();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->getCakeType(), CakeSelectScene::Cake_Paper);
    EXPECT_EQ(GameData::getInstance()->getLastPlayCake(), 0);
}

TEST_F(HomeLayerTest, ADragAcrossACardDoesNotOpenIt) {
    openHome(0);
    // Short drags that end back on the middle card.
    drag(kMiddleCard, {380, 500});
    ticks(20);
    drag(kMiddleCard, {200, 500});
    EXPECT_EQ(runningAs<HomeScene>()->getChildren().front(), home);
    // The snap has to finish first, because the next release is measured against the position
    // where the last one came to rest.
    ticks(20);
    // A release less than 5 units away from where the last snap left the layer is a tap.
    touchDown(kMiddleCard);
    touchMove({364, 500});
    touchUp({364, 500});
    EXPECT_NE(runningAs<CakeSelectScene>(), nullptr);
}

TEST_F(HomeLayerTest, ADragThatCutsATapsSnapShortDoesNotOpenTheCard) {
    openHome(0);
    // A tap outside the cards but inside the carousel starts a snap; the drag that follows at
    // once stops it before it can end.
    tap({100, 780});
    // The 30 units moved are well above the 5 that still count as a tap. With no frames between
    // the tap and this drag, the interrupted snap has not set a new resting position.
    drag({360, 500}, {330, 500}, 2);
    ticks(20);
    EXPECT_NE(runningAs<HomeScene>(), nullptr);
}

TEST_F(HomeLayerTest, OnlyTheFrontMostOfTwoOverlappingCardsOpensAScene) {
    // Unlocked before the screen is built, so that both cards are enabled. With kind 1 locked,
    // only one card could react and the overlap would prove nothing.
    GameData::getInstance()->setCakeUnLock(1, true);
    openHome(0);
    // The birthday card, 400 to the right at scale 0.6, overlaps the paper-cup card's right edge.
    const Point overlap{620, 400};
    // Bounding boxes are in the parent's coordinates, so the world point is converted first. These
    // asserts keep the test honest if the layout changes and the point no longer lies in both
    // cards.
    ASSERT_TRUE(card(0)->getBoundingBox().containsPoint(card(0)->getParent()->convertToNodeSpace(overlap)));
    ASSERT_TRUE(card(1)->getBoundingBox().containsPoint(card(1)->getParent()->convertToNodeSpace(overlap)));
    ASSERT_GT(card(0)->getLocalZOrder(), card(1)->getLocalZOrder());
    tap(overlap);
    auto* selected = runningAs<CakeSelectScene>();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->getCakeType(), CakeSelectScene::Cake_Paper);
    // Had the birthday card handled the same touch as well, this would be 1.
    EXPECT_EQ(GameData::getInstance()->getLastPlayCake(), 0);
}

TEST_F(HomeLayerTest, ACardLockedAfterTheScreenWasBuiltOnlyLogs) {
    GameData::getInstance()->setCakeUnLock(2, true);
    openHome(2);
    // The card was enabled when the screen was built and stays so, which lets the tap through. The
    // lock must then be read again from the game data at the moment of the tap.
    GameData::getInstance()->setCakeUnLock(2, false);
    tap(kMiddleCard);
    EXPECT_TRUE(logged("please unlock firset"));
    EXPECT_EQ(runningAs<HomeScene>()->getChildren().front(), home);
}

TEST_F(HomeLayerTest, BuyingWithExactlyThePriceUnlocksTheKindAndShowsItOff) {
    // Exactly the price of kind 1, so a check that asked for more than the price would refuse the
    // purchase. The balance ends at 0.
    GameData::getInstance()->setCoinNum(2500);
    openHome(1);
    ASSERT_TRUE(home->getBuyButton()->isVisible());
    tap(kBuyButton);
    auto* dialog = childOf<BuyTipDlg>(director()->getRunningScene());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), BuyTipDlg::dialogZOrder);
    ticks(30);
    tap(kBuyDialogBuy);
    EXPECT_EQ(home->getCoinLabel()->getString(), "0");
    EXPECT_FALSE(home->getBuyButton()->isVisible());
    EXPECT_TRUE(GameData::getInstance()->getCakeUnLock(1).isUnLock);
    auto* showcase = childOf<LearnDlg>(home);
    ASSERT_NE(showcase, nullptr);
    EXPECT_EQ(showcase->getCakeKind(), 1);
    EXPECT_EQ(showcase->getLocalZOrder(), HomeLayer::dialogZOrder);
    EXPECT_FALSE(card(1)->isEnabled()) << "the card keeps its look until a home screen is built again";

    // Starts the game data afresh, so the values checked next must come from storage and not from
    // the object that handled the purchase.
    restartGameData();
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), 0);
    EXPECT_TRUE(GameData::getInstance()->getCakeUnLock(1).isUnLock);
}

TEST_F(HomeLayerTest, TooFewJewelsLeaveTheKindLocked) {
    // One jewel below the price of 50, the closest balance that has to be refused.
    GameData::getInstance()->setJewelNum(49);
    openHome(2);
    tap(kBuyButton);
    ticks(30);
    tap(kBuyDialogBuy);
    // The refusal tells the player once, closes the dialog and charges nothing. The buy button
    // stays for another try.
    EXPECT_EQ(engine::recordedMessages().size(), 1u);
    EXPECT_EQ(GameData::getInstance()->getJewelNum(), 49);
    EXPECT_FALSE(GameData::getInstance()->getCakeUnLock(2).isUnLock);
    EXPECT_EQ(childOf<LearnDlg>(home), nullptr);
    EXPECT_EQ(childOf<BuyTipDlg>(director()->getRunningScene()), nullptr);
    EXPECT_TRUE(home->getBuyButton()->isVisible());
}

TEST_F(HomeLayerTest, ThePurchaseUnlocksTheKindTheDialogChargedForEvenWhenTheCarouselMovedOn) {
    // Holds exactly the price of kind 1 in coins and of kind 2 in jewels, so either purchase could
    // succeed. Only the balances and locks afterwards tell which kind was charged and unlocked.
    GameData::getInstance()->setCoinNum(2500);
    GameData::getInstance()->setJewelNum(50);
    openHome(0);
    dragCarousel(-350);
    ASSERT_EQ(carousel()->getCurCardIndex(), 1);
    // Released past the middle of the way to the wedding card: the snap moves on to it, and the
    // buy button, still showing the birthday cake's price, is tapped while the snap runs.
    drag({600, 700}, {250, 700});
    // Confirms that the snap has not yet reported kind 2. Otherwise the dialog would be opened for
    // the wedding cake and the test would miss its case.
    ASSERT_EQ(priceShown(), "2500");
    tap(kBuyButton);
    ticks(30);
    // The carousel is now on kind 2 while the dialog still belongs to kind 1. Reading the current
    // card at confirmation would take the 50 jewels.
    ASSERT_EQ(carousel()->getCurCardIndex(), 2);
    tap(kBuyDialogBuy);
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), 0);
    EXPECT_EQ(GameData::getInstance()->getJewelNum(), 50);
    EXPECT_TRUE(GameData::getInstance()->getCakeUnLock(1).isUnLock);
    EXPECT_FALSE(GameData::getInstance()->getCakeUnLock(2).isUnLock);
    ASSERT_NE(childOf<LearnDlg>(home), nullptr);
    EXPECT_EQ(childOf<LearnDlg>(home)->getCakeKind(), 1);
}

TEST_F(HomeLayerTest, TheButtonsOpenTheSettingsAndTheRatingPage) {
    openHome();
    // Reading the host calls also empties the record, so calls made while the screen opened do not
    // mix with the one from the rate button.
    hostCalls();
    tap(kRateButton);
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"doRate"}));
    tap(kSettingsButton);
    auto* settings = childOf<SettingDlg>(home);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), HomeLayer::dialogZOrder);
}

TEST_F(HomeLayerTest, TheMiniGamesButtonPushesTheMenuWithAFadeOnce) {
    openHome();
    tap(kMiniGamesButton);
    // The second tap comes before any frame has run and must have no effect. A second push would
    // make the scene count below three instead of two.
    tap(kMiniGamesButton);
    auto* fade = runningAs<engine::FadeTransition>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    // Enough frames to outlast the one-second fade, after which the menu itself is the running
    // scene.
    ticks(70);
    ASSERT_NE(runningAs<CMiNiGameSelectView>(), nullptr);
    EXPECT_EQ(director()->getSceneCount(), 2u);

    // The menu's back key shows the home screen again.
    pressKey(engine::KeyCode::Back);
    EXPECT_EQ(runningAs<HomeScene>()->getChildren().front(), home);
    EXPECT_FALSE(director()->hasEnded());
}

TEST_F(HomeLayerTest, TheBackKeyEndsTheGame) {
    // The point lies outside the window and hits no button, so the key meets the bare home screen.
    pressBackAfterTapping({-100, -100});
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(HomeLayerTest, TheBackKeyEndsTheGameWithTheSettingsDialogOpen) {
    pressBackAfterTapping(kSettingsButton);
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(HomeLayerTest, TheBackKeyEndsTheGameWithTheShowcaseOpen) {
    // The showcase appears only after a paid purchase, which takes coins and two taps, so the
    // one-tap helper cannot be used here.
    GameData::getInstance()->setCoinNum(2500);
    openHome(1);
    tap(kBuyButton);
    ticks(30);
    tap(kBuyDialogBuy);
    ASSERT_NE(childOf<LearnDlg>(home), nullptr);
    ticks(30);
    pressKey(engine::KeyCode::Back);
    tick(0);
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(HomeLayerTest, TheBackKeyEndsTheGameWithABuyDialogOpen) {
    // The 200 coins of a new game do not cover the price, but the dialog opens all the same
    // because the balance is checked only on confirmation.
    pressBackAfterTapping(kBuyButton);
    EXPECT_TRUE(director()->hasEnded());
}

}  // namespace
}  // namespace frontend_test
