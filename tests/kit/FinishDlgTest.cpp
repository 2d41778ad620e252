/*
 * Opens the dialog that ends a cake order and checks what it pays, shows and does when its buttons
 * are tapped. Opening it pays the coins and the jewel and stores the play count at once; the
 * labels, the trophy bar and the stars only catch up afterwards. The labels advance by one step a
 * frame whatever its length, while the bar fills by elapsed time, so tests of the labels count
 * frames and tests of the bar add up seconds. The fixture supplies two parented cakes and counts
 * the coin and jewel notifications.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "cakes/CakeLayer.h"
#include "engine/base/Language.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "frontend/CakeSelectScene.h"
#include "frontend/HomeScene.h"
#include "guilib/Classes/gui/brxUIProgressBar.h"
#include "kit/FinishDlg.h"

namespace dialog_test {
namespace {

using engine::Point;

// The buttons lie 473 below the window's centre, 175 to either side of it.
const Point kHomeBtn{360 - 175, 640 - 473};
const Point kNextBtn{360 + 175, 640 - 473};
// Enough frames for both counters to stop (they take 180 or 181).
constexpr int kCountUpFrames = 182;

// The settings key of a kind's play count, "cake_3_playTimes" for kind 3. It has to match the key
// the dialog itself writes.
std::string playTimesKey(int kind) { return "cake_" + std::to_string(kind) + "_playTimes"; }

class FinishDlgTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The button pictures depend on the language, so it is fixed here instead of being left to
        // the machine that runs the tests.
        engine::setCurrentLanguage(engine::Language::English);
        auto& centre = engine::NotificationCentre::getInstance();
        // Both observers are registered under the scene, so a single removeAllObservers(scene)
        // takes them off again.
        centre.addObserver(
            scene, [this](engine::RefCounted*) { ++coinNotifications; }, "coinNumChange");
        centre.addObserver(
            scene, [this](engine::RefCounted*) { ++jewelNotifications; }, "jewelNumChange");
        // A parent for the cakes: the dialog leaves out a cake that has none.
        holder = engine::Node::create();
        scene->addChild(holder);
    }

    void TearDown() override {
        // The callbacks capture this fixture, so they have to go before it does.
        engine::NotificationCentre::getInstance().removeAllObservers(scene);
        engine::resetCurrentLanguage();
        DialogFixture::TearDown();
    }

    // A dialog with a made cake and an ordered one, added to the running scene as the stations
    // add it.
    FinishDlg* open(float similarity, int kind) {
        madeCake = makeCake(holder, {30, 40});
        targetCake = makeCake(holder, {50, 20});
        FinishDlg* dialog = FinishDlg::create(madeCake, targetCake, similarity, kind);
        scene->addChild(dialog, FinishDlg::dialogZOrder);
        return dialog;
    }

    // Call this before open(), because opening the dialog adds one to the stored count.
    static void storePlays(int kind, int plays) {
        engine::SettingsStore::getInstance()->setIntegerForKey(playTimesKey(kind), plays);
    }

    // A star that does not exist counts as not shown, so the caller needs no null check.
    static bool starShown(FinishDlg* dialog, int index) {
        engine::Node* star = dialog->getChildByName(FinishDlg::starNamePrefix + std::to_string(index));
        return star && star->isVisible();
    }

    static int starsShown(FinishDlg* dialog) {
        int shown = 0;
        for (int i = 0; i < 5; ++i) shown += starShown(dialog, i) ? 1 : 0;
        return shown;
    }

    engine::Node* holder = nullptr;
    engine::Node* madeCake = nullptr;
    engine::Node* targetCake = nullptr;
    int coinNotifications = 0;
    int jewelNotifications = 0;
};

// A similarity and a kind, with the coins they pay and the score the counter ends on.
struct RewardCase {
    // Kinds 0 to 3 have rewards of their own; other numbers are paid like kind 0.
    int kind;
    // From 0 for no likeness to 1 for a perfect match.
    float similarity;
    int coins;
    int score;
};

// Half of the kind's full reward is certain and the other half grows with the similarity, cut to
// whole coins. Kind 1 at 0.5 pays 150 × 0.75 = 112.5, so 112, and kind 3 pays 262 out of 262.5.
// The score follows the same pattern from 50 to 100, so 0.5 gives 75.
TEST_F(FinishDlgTest, PaysTheKindsRewardAndOneJewelAndCountsBothUpToIt) {
    const RewardCase cases[] = {
        {0, 1.0f, 100, 100}, {1, 1.0f, 150, 100}, {2, 1.0f, 200, 100}, {3, 1.0f, 350, 100}, {0, 0.0f, 50, 50},
        {1, 0.0f, 75, 50},   {2, 0.0f, 100, 50},  {3, 0.0f, 175, 50},  {0, 0.5f, 75, 75},   {1, 0.5f, 112, 75},
        {2, 0.5f, 150, 75},  {3, 0.5f, 262, 75},  {7, 1.0f, 100, 100}, {-1, 0.5f, 75, 75},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + ", similarity " + std::to_string(c.similarity));
        GameData* data = GameData::getInstance();
        // The balance carries over from case to case, so each payment is measured against the
        // amount just before it.
        const int coinsBefore = data->getCoinNum();
        const int jewelsBefore = data->getJewelNum();
        EXPECT_EQ(FinishDlg::rewardFor(c.kind, c.similarity), c.coins);

        FinishDlg* dialog = open(c.similarity, c.kind);
        EXPECT_EQ(dialog->getRewardCoins(), c.coins);
        EXPECT_EQ(data->getCoinNum(), coinsBefore + c.coins);
        EXPECT_EQ(data->getJewelNum(), jewelsBefore + 1);
        // The payment is already booked while both labels still stand at their starting texts,
        // which lack the ':' of the counted ones.
        EXPECT_EQ(dialog->getSimilityLabel()->getString(), "0%");
        EXPECT_EQ(dialog->getCoinLabel()->getString(), "0");

        ticks(kCountUpFrames);
        EXPECT_EQ(dialog->getCoinLabel()->getString(), std::to_string(c.coins) + ":");
        EXPECT_EQ(dialog->getSimilityLabel()->getString(), std::to_string(c.score) + ":");
        dialog->removeFromParent();
        holder->removeAllChildren();
    }
}

TEST_F(FinishDlgTest, PostsOneCoinAndOneJewelNotificationAndStoresThePaymentAtOnce) {
    FinishDlg* dialog = open(1.0f, 3);
    EXPECT_EQ(coinNotifications, 1);
    EXPECT_EQ(jewelNotifications, 1);
    // In the store before the first frame is drawn, so leaving at once keeps the reward.
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // The player starts with 200 coins, and kind 3 at full similarity pays 350.
    EXPECT_EQ(store->getIntegerForKey("m_coinNum"), 200 + 350);
    EXPECT_EQ(store->getIntegerForKey("m_jewelNum"), 1);
    EXPECT_EQ(store->getIntegerForKey(playTimesKey(3)), 1);
    dialog->removeFromParent();
    // Dropping the instance makes the next getInstance() build a new one, so the 550 has to come
    // from the store and not from memory.
    GameData::destroyInstance();
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), 550);
}

TEST_F(FinishDlgTest, TheCountersStopWithinCountUpFramesEvenForRewardsBelowThatManyCoins) {
    // 50 coins in 180 frames: a step of 50 / 180 in whole numbers would be 0, and the count-up
    // would never end.
    FinishDlg* dialog = open(0.0f, 0);
    // One frame short of the earliest end, so both counters must still be running and the end
    // sound unplayed.
    ticks(179);
    EXPECT_TRUE(dialog->isScheduled("changeCoinNum"));
    EXPECT_TRUE(dialog->isScheduled("changeSimility"));
    EXPECT_EQ(effectStarts(FinishDlg::countEndSound), 0u);
    const std::string coinsAt179 = dialog->getCoinLabel()->getString();
    EXPECT_NE(coinsAt179, "50:");
    // The ':' is there during the count too, so the check above differs from "50:" by its number
    // and not by a missing ending.
    EXPECT_EQ(coinsAt179.back(), ':');

    // Frame 181 is the latest at which either counter may stop.
    ticks(2);
    EXPECT_FALSE(dialog->isScheduled("changeCoinNum"));
    EXPECT_FALSE(dialog->isScheduled("changeSimility"));
    EXPECT_EQ(dialog->getCoinLabel()->getString(), "50:");
    EXPECT_EQ(dialog->getSimilityLabel()->getString(), "50:");
    // Two counters stop, but the sound starts only once.
    EXPECT_EQ(effectStarts(FinishDlg::countEndSound), 1u);

    ticks(60);
    EXPECT_EQ(effectStarts(FinishDlg::countEndSound), 1u);
}

TEST_F(FinishDlgTest, TheCountersRunOnTheFrameClockNotOnTheFramesLength) {
    // Kind 2 at full similarity pays 200 coins.
    FinishDlg* dialog = open(1.0f, 2);
    // Long frames do not hurry the count: each frame adds one step.
    ticks(90, 0.5f);
    EXPECT_TRUE(dialog->isScheduled("changeCoinNum"));
    EXPECT_TRUE(dialog->isScheduled("changeSimility"));
    EXPECT_NE(dialog->getCoinLabel()->getString(), "200:");
    // The rest of the 182 frames. If time counted instead, the first 90 frames, 45 seconds long,
    // would have finished the count.
    ticks(kCountUpFrames - 90, 0.5f);
    EXPECT_FALSE(dialog->isScheduled("changeCoinNum"));
    EXPECT_EQ(dialog->getCoinLabel()->getString(), "200:");
}

// The plays stored before the order, and what the trophy bar and its stars then show.
struct TrophyCase {
    // The dialog adds its own play to this, so 4 here is judged as the fifth play.
    int playsBefore;
    int starsAtStart;
    // The bar goes by addStarName when this order earns a star and by normalStarName when it does
    // not, so finding it by name also checks that choice.
    const char* barName;
    // In percent of the whole bar, not of the current level.
    float target;
    int starsAtEnd;
    int newStar;  // -1 for none
};

// Play 1 earns the first star and play 5 the second. One play before makes this the second, a
// quarter of the way from 1 to 5, hence the 25 / 100 in its row. An order that earns a star fills
// its level to the end, as when the fifth play takes the bar to 29. With five stars the bar stays
// at 100 however many plays follow.
TEST_F(FinishDlgTest, TheTrophyBarFillsToTheLevelsShareAndLightsTheEarnedStar) {
    const TrophyCase cases[] = {
        {0, 0, FinishDlg::addStarName, 11.0f, 1, 0},      // the first order of a kind
        {1, 1, FinishDlg::normalStarName, 15.0f, 1, -1},  // 11 + 18.6 × 25 / 100, cut to 15
        {4, 1, FinishDlg::addStarName, 29.0f, 2, 1},      // 11 + 18.6 cut to 18
        {14, 2, FinishDlg::addStarName, 49.6f, 3, 2},     // 29.6 + 20.7 cut to 20
        {49, 4, FinishDlg::addStarName, 99.3f, 5, 4},     // 72.3 + 27.7 cut to 27
        {50, 5, FinishDlg::normalStarName, 100.0f, 5, -1}, {400, 5, FinishDlg::normalStarName, 100.0f, 5, -1},
    };
    for (const TrophyCase& c : cases) {
        SCOPED_TRACE("plays before " + std::to_string(c.playsBefore));
        // Overwrites the count the previous case left behind, so the cases do not depend on their
        // order.
        storePlays(1, c.playsBefore);
        FinishDlg* dialog = open(0.5f, 1);
        EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey(playTimesKey(1)), c.playsBefore + 1);
        auto* bar = dialog->getChildByName<brxUIProgressBar>(c.barName);
        ASSERT_NE(bar, nullptr);
        // The tag holds the number of stars owned before this order.
        EXPECT_EQ(bar->getTag(), c.starsAtStart);
        EXPECT_EQ(bar->getPercentage(), 0.0f);
        EXPECT_EQ(starsShown(dialog), c.starsAtStart);

        // The bar fills over three seconds; the star lights only when it stops.
        ticks(29, 0.1f);
        EXPECT_LT(bar->getPercentage(), c.target);
        EXPECT_EQ(starsShown(dialog), c.starsAtStart);
        // 3.1 seconds in total. The spare step keeps rounding in the sum of the 0.1 s frames from
        // leaving the bar just short.
        ticks(2, 0.1f);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.target);
        EXPECT_EQ(starsShown(dialog), c.starsAtEnd);
        if (c.newStar >= 0) {
            // The number of stars alone would not show that the right one lit up.
            EXPECT_TRUE(starShown(dialog, c.newStar));
        }
        dialog->removeFromParent();
        holder->removeAllChildren();
    }
}

// The first argument is the number of full levels, the second the percentage of the next one. The
// level's share is cut to a whole number before the level's start is added: half of the first
// level is 11 × 50 / 100 = 5.5, so 5. The fourth level runs from 50.3 to 72.3, and half of its 22
// is 11. With five levels full the percentage no longer matters.
TEST_F(FinishDlgTest, BarTargetsFollowTheStarTable) {
    EXPECT_FLOAT_EQ(FinishDlg::barTargetFor(0, 100), 11.0f);
    EXPECT_FLOAT_EQ(FinishDlg::barTargetFor(0, 50), 5.0f);
    EXPECT_FLOAT_EQ(FinishDlg::barTargetFor(3, 50), 50.3f + 11.0f);
    EXPECT_FLOAT_EQ(FinishDlg::barTargetFor(5, 0), 100.0f);
    EXPECT_FLOAT_EQ(FinishDlg::barTargetFor(5, 100), 100.0f);
}

TEST_F(FinishDlgTest, TakesBothCakesOverAndPlacesTheirCentresSideBySide) {
    FinishDlg* dialog = open(1.0f, 0);
    ASSERT_EQ(dialog->getCakeNode(), madeCake);
    ASSERT_EQ(dialog->getTargetNode(), targetCake);
    EXPECT_EQ(madeCake->getParent(), dialog);
    EXPECT_EQ(targetCake->getParent(), dialog);
    EXPECT_EQ(madeCake->getLocalZOrder(), 10);
    EXPECT_EQ(targetCake->getLocalZOrder(), 10);
    EXPECT_EQ(madeCake->getName(), "cakeNode");
    EXPECT_EQ(targetCake->getName(), "");
    // The dialog lines the cakes up by their markers, not by their node positions, so cakes built
    // differently still end up level, 165 to either side of the middle.
    EXPECT_TRUE(markerWorld(madeCake).near(vec2Creater(-165, -73)));
    EXPECT_TRUE(markerWorld(targetCake).near(vec2Creater(165, -73)));
    // The cakes were moved, not copied.
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(FinishDlgTest, MissingOrParentlessCakesAreLeftOutAndAMarkerlessCakeStaysAtTheOrigin) {
    // Has no parent, so the dialog neither takes it over nor gives it one.
    engine::Node* loose = makeCake(nullptr, {10, 10});
    engine::Node* plain = engine::Node::create();
    // A position away from the origin, so that the reset to (0, 0) below can be seen.
    plain->setPosition(40, 40);
    holder->addChild(plain);
    FinishDlg* dialog = FinishDlg::create(loose, plain, 1.0f, 0);
    scene->addChild(dialog, FinishDlg::dialogZOrder);
    EXPECT_EQ(dialog->getCakeNode(), nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    ASSERT_EQ(dialog->getTargetNode(), plain);
    EXPECT_EQ(plain->getPosition(), Point(0, 0));

    // With no cakes at all the dialog still opens, pays and counts, since the reward depends only
    // on the similarity and the kind.
    FinishDlg* empty = FinishDlg::create(nullptr, nullptr, 1.0f, 0);
    scene->addChild(empty, FinishDlg::dialogZOrder);
    EXPECT_EQ(empty->getCakeNode(), nullptr);
    EXPECT_EQ(empty->getTargetNode(), nullptr);
    ticks(kCountUpFrames);
    EXPECT_EQ(empty->getCoinLabel()->getString(), "100:");
}

TEST_F(FinishDlgTest, TheHomeButtonLeadsHomeAndAsksForAFullScreenAdvert) {
    open(1.0f, 0);
    // The result is dropped on purpose: this clears the calls made so far, and the count below
    // covers the tap alone.
    hostCalls();
    tap(kHomeBtn);
    EXPECT_EQ(countAdverts(hostCalls()), 1);
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr);
}

TEST_F(FinishDlgTest, OutsideTheCakeSelectSceneTheNextButtonOnlyClosesTheDialogAndAsksForAnAdvert) {
    FinishDlg* dialog = open(1.0f, 0);
    // The button takes the dialog out of the scene; this reference keeps it alive for the parent
    // check.
    engine::Retained<FinishDlg> held(dialog);
    hostCalls();
    tap(kNextBtn);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(countAdverts(hostCalls()), 1);
}

TEST_F(FinishDlgTest, InTheCakeSelectSceneTheNextButtonStartsTheNextCakeOfTheSameKindAndMode) {
    // The fixture's counters watch the scene that goes now.
    engine::NotificationCentre::getInstance().removeAllObservers(scene);
    // The birthday scene goes with kind 1, the kind given to the dialog below, and its cake layer
    // is the SecondCakeLayer.
    auto* cakeScene = CakeSelectScene::create(CakeSelectScene::Cake_Birth);
    runScene(cakeScene);
    cakeScene->newCustom();
    CakeLayer* finished = cakeScene->getCakeLayer();
    ASSERT_NE(finished, nullptr);
    // Set so that the new layer can be seen to take the mode over from the finished one.
    finished->setIsTargetMode(true);
    FinishDlg* dialog = FinishDlg::create(makeCake(finished, {30, 40}), makeCake(finished, {50, 20}), 1.0f, 1);
    // The dialog hangs on the scene and not on the finished layer, which the button replaces.
    cakeScene->addChild(dialog, FinishDlg::dialogZOrder);
    engine::Retained<FinishDlg> held(dialog);
    hostCalls();
    tap(kNextBtn);
    ASSERT_NE(cakeScene->getCakeLayer(), nullptr);
    EXPECT_NE(cakeScene->getCakeLayer(), finished);
    EXPECT_EQ(cakeScene->getCakeLayer()->typeName(), "SecondCakeLayer");
    EXPECT_TRUE(cakeScene->getCakeLayer()->getIsTargetMode());
    EXPECT_EQ(cakeScene->getCakeLayer()->getParent(), cakeScene);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(countAdverts(hostCalls()), 1);
    // Only the layer is exchanged; the scene keeps running.
    EXPECT_EQ(director()->getRunningScene(), cakeScene);
}

// A button is put behind the dialog at the middle of the window, away from the dialog's own two
// buttons, so a tap there reaches it only if the dialog lets the touch through.
TEST_F(FinishDlgTest, TheDialogSwallowsEveryOtherTouch) {
    int reached = 0;
    auto* behind = MySprite::create("#icon.png", [&reached](engine::Node*) { ++reached; });
    behind->setPosition(vec2Creater(0, 0));
    scene->addChild(behind, 1);
    open(1.0f, 0);
    tap(vec2Creater(0, 0));
    EXPECT_EQ(reached, 0);
}

TEST_F(FinishDlgTest, ChineseDevicesGetTheChineseButtons) {
    // SetUp chose English, so the switch has to come before the dialog is made and picks its
    // pictures.
    engine::setCurrentLanguage(engine::Language::Chinese);
    FinishDlg* dialog = open(1.0f, 0);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    int chineseButtons = 0;
    for (engine::Node* child : dialog->getChildren()) {
        auto* button = dynamic_cast<MySprite*>(child);
        if (!button) continue;
        if (button->isFrameDisplayed(frames->getSpriteFrameByName("tanchuang_wancheng_1_10_1.png")) ||
            button->isFrameDisplayed(frames->getSpriteFrameByName("tanchuang_wancheng_1_9_1.png")))
            ++chineseButtons;
    }
    EXPECT_EQ(chineseButtons, 2);
}

}  // namespace
}  // namespace dialog_test
