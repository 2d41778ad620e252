/*
 * Drives the buy dialog by taps at fixed window points and reads the outcome from the game data,
 * the settings file, the recorded messages and the log. The first fixture opens a dialog with a
 * price and an item value, keeps hold of it past its closing and counts the balance notifications;
 * a parameterised suite runs the payment rule on both sides of the price. A second fixture puts a
 * station under the dialog and follows a locked item from the first tap to being picked up.
 * Balances are set before the buy tap, and a new dialog gets its ticks before it is tapped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "TestStation.h"
#include "engine/base/Language.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/host/MessageBox.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/GameData.h"
#include "foundation/MySprite.h"
#include "kit/BuyTipDlg.h"
#include "kit/PropLayer.h"
#include "kit/SelProp.h"
#include "kit/UnLockSprite.h"

namespace kit_test {
namespace {

using engine::Point;

// The panel stands at (340, 812) with its lower-left corner at (90, 512); the buttons lie 416
// below its centre, the close button at 127 left of it and the buy button 165 right of it.
const Point kCloseBtn{213, 396};
// 340 + 165 = 505 and 812 - 416 = 396. That is below the panel's lower edge at 512, so the buttons
// hang under the panel picture rather than lie on it.
const Point kBuyBtn{505, 396};

// Gathers what a dialog does to its surroundings: the notifications it causes, the values its
// callback hands back and whether it was still shown at that moment.
class BuyTipDlgTest : public KitFixture {
protected:
    // The base runs first because both observers are registered against the scene it prepares.
    void SetUp() override {
        KitFixture::SetUp();
        auto& centre = engine::NotificationCentre::getInstance();
        centre.addObserver(
            scene, [this](engine::RefCounted*) { ++coinNotifications; }, "coinNumChange");
        centre.addObserver(
            scene, [this](engine::RefCounted*) { ++jewelNotifications; }, "jewelNumChange");
    }

    // One test switches the language to Chinese; without the reset that choice would carry over
    // into the tests after it.
    void TearDown() override {
        engine::resetCurrentLanguage();
        KitFixture::TearDown();
    }

    // The counters are cleared last, so a notification sent by the setters themselves is not taken
    // for one caused by a purchase.
    void setBalances(int coins, int jewels) {
        GameData::getInstance()->setCoinNum(coins);
        GameData::getInstance()->setJewelNum(jewels);
        coinNotifications = jewelNotifications = 0;
    }

    // Opens a dialog in the running scene as the stations do and lets it pop in.
    BuyTipDlg* open(const unLockState& state, int value) {
        // The callback captures this fixture, so it must not run after the test has ended.
        BuyTipDlg* dialog = BuyTipDlg::showInRunningScene(state, value, [this, value](int handed) {
            handedBack.push_back(handed);
            // The dialog is put in held only after showInRunningScene returns. A callback that ran
            // during that call would find it null and leave the flag false.
            stillShownDuringCallBack = held && held->getParent() != nullptr;
            EXPECT_EQ(handed, value);
        });
        // This reference keeps the dialog alive once it leaves the scene, so tests can still ask a
        // closed dialog for its parent.
        held = dialog;
        tick(0);
        ticks(20);
        return dialog;
    }

    // Takes the first child that is not the background layer. The result is null when there is no
    // such child or when it is not a sprite.
    static engine::Sprite* panelOf(BuyTipDlg* dialog) {
        for (engine::Node* child : dialog->getChildren())
            if (!dynamic_cast<BackgroundLayer*>(child)) return dynamic_cast<engine::Sprite*>(child);
        return nullptr;
    }

    // Compares the displayed frame with the cached one of that name, since a sprite is recognised
    // here by what it shows. Nodes that are not sprites give false.
    static bool shows(engine::Node* node, const std::string& frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }

    // The panel's child that shows the frame, or null.
    static engine::Node* childShowing(engine::Sprite* panel, const std::string& frame) {
        for (engine::Node* child : panel->getChildren())
            if (shows(child, frame)) return child;
        return nullptr;
    }

    // The price is found by its type, as the first character-map label among the panel's direct
    // children.
    static engine::CharMapLabel* priceOf(engine::Sprite* panel) {
        for (engine::Node* child : panel->getChildren())
            if (auto* label = dynamic_cast<engine::CharMapLabel*>(child)) return label;
        return nullptr;
    }

    int coinNotifications = 0;
    int jewelNotifications = 0;
    std::vector<int> handedBack;
    // Set inside the callback, because after the tap the dialog is already gone from the scene and
    // the order could no longer be seen.
    bool stillShownDuringCallBack = false;
    engine::Retained<BuyTipDlg> held;
};

// One row of the payment rule: balances before, the offer, and what must be left afterwards. The
// price is in coins when payWithCoins is true and in jewels otherwise.
struct BuyCase {
    const char* name;
    int coins;
    int jewels;
    bool payWithCoins;
    int price;
    bool bought;
    int coinsAfter;
    int jewelsAfter;
    const char* message;  // empty when none
    const char* logLine;  // empty when none
};

// GoogleTest finds this overload by its name and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const BuyCase& c, std::ostream* out) { *out << c.name; }

class BuyRuleTest : public BuyTipDlgTest, public ::testing::WithParamInterface<BuyCase> {};

// Each row opens a fresh dialog with the value 7 and taps buy once. The dialog must go whether or
// not the payment succeeded, while the callback and a single notification for the currency paid
// belong to success alone.
TEST_P(BuyRuleTest, PaysWhenTheBalanceCoversThePriceAndClosesInEveryCase) {
    const BuyCase& c = GetParam();
    setBalances(c.coins, c.jewels);
    BuyTipDlg* dialog = open({false, c.payWithCoins, c.price, ""}, 7);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getLocalZOrder(), 200);

    tap(kBuyBtn);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), c.coinsAfter);
    EXPECT_EQ(GameData::getInstance()->getJewelNum(), c.jewelsAfter);
    // The callback hands back the value given at opening, once. On a refusal the list stays empty.
    EXPECT_EQ(handedBack, c.bought ? std::vector<int>{7} : std::vector<int>{});
    if (c.bought) {
        EXPECT_TRUE(stillShownDuringCallBack) << "the callback runs before the dialog goes";
    }
    // Only the currency that was paid may announce a change; a refused purchase announces neither.
    EXPECT_EQ(coinNotifications, c.bought && c.payWithCoins ? 1 : 0);
    EXPECT_EQ(jewelNotifications, c.bought && !c.payWithCoins ? 1 : 0);
    const std::vector<engine::ShownMessage> expectedMessages =
        *c.message ? std::vector<engine::ShownMessage>{{c.message, ""}} : std::vector<engine::ShownMessage>{};
    EXPECT_EQ(engine::recordedMessages(), expectedMessages);
    if (*c.logLine) {
        EXPECT_TRUE(logged(c.logLine));
    }

    // What was paid is in the store: a fresh game data reads the same balances.
    GameData::destroyInstance();
    // The first read after the destroy builds a new instance, so these numbers come from the store
    // and not from the old object's memory.
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), c.coinsAfter);
    EXPECT_EQ(GameData::getInstance()->getJewelNum(), c.jewelsAfter);
}

// The rows sit on the edges of the rule: 100 coins buy an item at 100, 99 do not. A large balance
// in the other currency never helps, as with 10 coins and 1000 jewels against a price of 50 coins.
// A price of 0 with empty balances still counts as a purchase, so the callback runs and one coin
// notification is expected. The names become test name suffixes and so must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Balances, BuyRuleTest,
                         ::testing::Values(BuyCase{"CoinsExactlyEnough", 100, 0, true, 100, true, 0, 0, "", ""},
                                           BuyCase{"CoinsToSpare", 250, 3, true, 100, true, 150, 3, "", ""},
                                           BuyCase{"CoinsOneShort", 99, 0, true, 100, false, 99, 0, "Not enough coins!",
                                                   "qainbugou"},
                                           BuyCase{"CoinsShortWhateverTheJewels", 10, 1000, true, 50, false, 10, 1000,
                                                   "Not enough coins!", "qainbugou"},
                                           BuyCase{"JewelsExactlyEnough", 0, 5, false, 5, true, 0, 0, "", ""},
                                           BuyCase{"JewelsOneShortWhateverTheCoins", 100000, 4, false, 5, false, 100000,
                                                   4, "Not enough jewels!", "zuanshibugou"},
                                           BuyCase{"FreeItem", 0, 0, true, 0, true, 0, 0, "", ""}),
                         [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

// Uses create and adds the dialog by hand, so no callback is ever given. The price is still taken,
// 300 - 120 = 180, and the dialog still closes.
TEST_F(BuyTipDlgTest, ADialogWithoutACallbackStillTakesThePayment) {
    setBalances(300, 0);
    BuyTipDlg* dialog = BuyTipDlg::create({false, true, 120, ""}, 2);
    held = dialog;
    scene->addChild(dialog, 200);
    ticks(20);
    tap(kBuyBtn);
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), 180);
    EXPECT_EQ(held->getParent(), nullptr);
}

// The game killed while the success callback unlocks the item keeps neither the payment nor the
// item: the price and the unlock reach the settings file together.
TEST_F(BuyTipDlgTest, AKillBetweenThePaymentAndTheUnlockKeepsTheMoney) {
    // Set before the fork, so the 300 coins are the state that must survive in the file.
    setBalances(300, 0);
    const std::string settingsFile = engine::SettingsStore::getInstance()->getFilePath();
    // The child gets its own copy of the memory but works on the same settings file, so the parent
    // can look at exactly what the killed process left on disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL cannot be caught, so no destructor or exit handler of the child gets to write
        // anything after the unlock.
        BuyTipDlg::showInRunningScene({false, true, 120, ""}, 2, [](int) {
            GameData::getInstance()->setCakeUnLock(2, true);
            ::raise(SIGKILL);
        });
        ticks(20);
        // If the callback does not run, the child goes on to _exit(1). It then ends without a
        // signal and the WIFSIGNALED check fails, so a missed tap cannot pass for a kill.
        tap(kBuyBtn);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    // A second store opened on the same path stands for the restarted game. The parent's own store
    // would answer with what it holds in memory.
    engine::SettingsStore afterRestart(settingsFile);
    EXPECT_EQ(afterRestart.getIntegerForKey("m_coinNum"), 300);
    EXPECT_FALSE(afterRestart.getBoolForKey("cake_2"));
}

TEST_F(BuyTipDlgTest, TheCloseButtonPaysNothing) {
    setBalances(300, 0);
    open({false, true, 120, ""}, 2);
    tap(kCloseBtn);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), 300);
    EXPECT_TRUE(handedBack.empty());
    EXPECT_EQ(coinNotifications, 0);
}

// The first point lies above the panel, whose upper edge is at 812 + 300 = 1112, and the second
// below the buttons at 396. Neither touch may reach the backstop or close the dialog.
TEST_F(BuyTipDlgTest, TheDialogIsModal) {
    open({false, true, 120, ""}, 2);
    addBackstop(10);
    tap({360, 1200});
    tap({360, 100});
    EXPECT_EQ(backstopTouches, 0);
    EXPECT_EQ(held->getParent(), scene) << "a touch outside the panel does not close it";
}

TEST_F(BuyTipDlgTest, AGenericOfferShowsTheTitleWithThePriceRowLower) {
    BuyTipDlg* dialog = open({false, true, 350, ""}, 0);
    auto* dimming = dialog->getBackgroundLayer()->getColorLayer();
    ASSERT_NE(dimming, nullptr);
    EXPECT_EQ(dimming->getFillColour(), engine::Colour4(0, 0, 0, 170));

    engine::Sprite* panel = panelOf(dialog);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), kBuyPanelSize);
    EXPECT_EQ(panel->getPosition(), Point(340, 812));
    // Child positions count from the panel's lower-left corner, so the expected offsets are added
    // to half the panel's size.
    const Point centre{kBuyPanelSize.width / 2, kBuyPanelSize.height / 2};
    engine::Node* title = childShowing(panel, "goumai_4_1_2.png");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), centre + Point(20, -80));
    engine::Node* coin = childShowing(panel, "goumai_5_1.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getPosition(), centre + Point(-13, -170));
    engine::CharMapLabel* price = priceOf(panel);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "350");
    // Anchored at its left edge, the number grows to the right and keeps its distance from the
    // coin whatever its number of digits.
    EXPECT_EQ(price->getAnchorPoint(), Point(0, 0.5f));
    EXPECT_EQ(price->getPosition(), centre + Point(37, -170));
    ASSERT_NE(childShowing(panel, "goumai_2.png"), nullptr);
    EXPECT_EQ(childShowing(panel, "goumai_2.png")->getPosition(), centre + Point(-127, -416));
    ASSERT_NE(childShowing(panel, "goumai_3.png"), nullptr);
    EXPECT_EQ(childShowing(panel, "goumai_3.png")->getPosition(), centre + Point(165, -416));
}

// The offer's picture replaces the title, and the price row moves up by 40, from -170 to -130.
// This offer is paid in jewels, so the jewel picture stands where the coin was.
TEST_F(BuyTipDlgTest, AnOfferWithItsOwnPictureShowsItWithThePriceRowHigher) {
    BuyTipDlg* dialog = open({false, false, 50, "cake_card.png"}, 0);
    engine::Sprite* panel = panelOf(dialog);
    const Point centre{kBuyPanelSize.width / 2, kBuyPanelSize.height / 2};
    engine::Node* picture = childShowing(panel, "cake_card.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), centre + Point(20, -126));
    EXPECT_EQ(childShowing(panel, "goumai_4_1_2.png"), nullptr);
    engine::Node* jewel = childShowing(panel, "goumai_5.png");
    ASSERT_NE(jewel, nullptr);
    EXPECT_EQ(jewel->getPosition(), centre + Point(-13, -130));
    EXPECT_EQ(priceOf(panel)->getPosition(), centre + Point(37, -130));
}

// The title and both buttons have Chinese frames of their own. The language is set before the
// dialog is opened because the pictures are chosen while it is built.
TEST_F(BuyTipDlgTest, AChineseDeviceGetsTheChinesePictures) {
    engine::setCurrentLanguage(engine::Language::Chinese);
    engine::Sprite* panel = panelOf(open({false, true, 50, ""}, 0));
    EXPECT_NE(childShowing(panel, "goumai_4_1_1.png"), nullptr);
    EXPECT_NE(childShowing(panel, "goumai_2_1.png"), nullptr);
    EXPECT_NE(childShowing(panel, "goumai_3_1.png"), nullptr);
}

// The texture is first shown to be cached, so that its absence at the end means something. Closing
// alone is not enough: held still owns the dialog and has to be cleared before the last check.
TEST_F(BuyTipDlgTest, DestroyingTheDialogFreesItsPanelPicture) {
    open({false, true, 50, ""}, 0);
    auto* cache = engine::TextureCache::getInstance();
    ASSERT_NE(cache->getTextureForKey("img/dlgs/buydlg/goumai_1.png"), nullptr);
    tap(kCloseBtn);
    held = nullptr;
    tick(0);
    EXPECT_EQ(cache->getTextureForKey("img/dlgs/buydlg/goumai_1.png"), nullptr);
}

// A station's locked item, bought through the dialog, can be taken at once.
class StationPurchaseTest : public BuyTipDlgTest {
protected:
    // The locked items and the offer are set before the tray is added, so that item 1 is locked
    // from the start.
    void SetUp() override {
        BuyTipDlgTest::SetUp();
        station = TestStation::create();
        station->lockedItems = {1};
        station->lockState = {false, true, 100, ""};
        scene->addChild(station);
        station->addTray(4);
        tick(0);
    }

    // Looks through the scene's direct children and returns null when no buy dialog is open.
    BuyTipDlg* shownDialog() const {
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<BuyTipDlg*>(child)) return dialog;
        return nullptr;
    }

    engine::Node* item1() const { return station->tray->getScView()->getChildByTag(1); }

    TestStation* station = nullptr;
    const Point itemAt{265, 95};
};

TEST_F(StationPurchaseTest, ALockedItemOpensTheBuyDialogInsteadOfAProp) {
    EXPECT_TRUE(UnLockSprite::isItemLocked(item1()));
    tap(itemAt);
    EXPECT_TRUE(logged("please unLock"));
    EXPECT_EQ(station->currentProp, nullptr);
    BuyTipDlg* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 200);
}

// The whole path: 200 - 100 = 100 coins are left, the station is told to unlock item 1 exactly
// once, and the lock mark and the dialog are gone. A new touch then yields a prop carrying the
// item's number.
TEST_F(StationPurchaseTest, BuyingUnlocksTheItemAtOnce) {
    setBalances(200, 0);
    tap(itemAt);
    ticks(20);
    tap(kBuyBtn);
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), 100);
    EXPECT_EQ(coinNotifications, 1);
    EXPECT_EQ(std::count(station->journal.begin(), station->journal.end(), "unlock 1"), 1);
    EXPECT_FALSE(UnLockSprite::isItemLocked(item1()));
    EXPECT_EQ(shownDialog(), nullptr);

    // The prop is checked while the finger is still down, before the touch ends.
    touchDown(itemAt);
    ASSERT_NE(station->currentProp, nullptr);
    EXPECT_EQ(station->currentProp->getExtraData(), 1);
    touchUp(itemAt);
}

// One coin short of the price of 100. After the refusal the item must still answer a tap with a
// new dialog, so the player can try again.
TEST_F(StationPurchaseTest, TooFewCoinsLeaveTheItemLocked) {
    setBalances(99, 0);
    tap(itemAt);
    ticks(20);
    tap(kBuyBtn);
    EXPECT_EQ(engine::recordedMessages(), (std::vector<engine::ShownMessage>{{"Not enough coins!", ""}}));
    EXPECT_TRUE(UnLockSprite::isItemLocked(item1()));
    EXPECT_EQ(shownDialog(), nullptr);
    tap(itemAt);
    EXPECT_NE(shownDialog(), nullptr) << "the item still opens the dialog";
}

}  // namespace
}  // namespace kit_test
