/*
 * Checks a counter that shows the whole number stored under its settings key, drawn with a strip
 * of digit pictures on a background. The value is read once when the counter is made and again
 * when a notification named after the key arrives, so the tests write a value, look for the old
 * text, post, and look for the new one. The rest cover which posts count, how long the
 * registration lives, and where the digits and the icon sit. The settings store, the notification
 * centre and the game data are shared singletons, which is why observer numbers are compared with
 * a count taken beforehand.
 */
#include <gtest/gtest.h>

#include "engine/base/ReleasePool.h"
#include "engine/gfx/Sprite.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TextAlignment.h"
#include "foundation/GameData.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/CGoldCountLabel.h"

namespace {

using engine::NotificationCentre;
using engine::Point;
using engine::Size;

// Counters with a digit strip of ten 12 × 16 cells from '0', on a 200 × 60 background.
class CGoldCountLabelTest : public testing_support::FunctionsFixture {
protected:
    // The game data is dropped here as well as in TearDown, so an instance left by an earlier test
    // cannot bring its amounts along. The base SetUp has to come first because the pictures go
    // into its temporary folder.
    void SetUp() override {
        FunctionsFixture::SetUp();
        GameData::destroyInstance();
        // Ten cells of 12 points make the strip's width of 120.
        picture("digits.png", 120, 16);
        picture("counter.png", 200, 60);
        // The odd width makes rounding visible: half of 31 is 15 in whole points, not 15.5.
        picture("coin.png", 31, 30);
    }

    void TearDown() override {
        GameData::destroyInstance();
        FunctionsFixture::TearDown();
    }

    static CGoldCountLabel* counter(const std::string& key, const std::string& icon = "coin.png") {
        return CGoldCountLabel::create(icon, "counter.png", "digits.png", 12, 16, '0', key);
    }

    static engine::SettingsStore* settings() { return engine::SettingsStore::getInstance(); }
};

TEST_F(CGoldCountLabelTest, ShowsTheStoredNumberAndRereadsItWhenItsKeyIsPosted) {
    settings()->setIntegerForKey("m_coinNum", 37);
    CGoldCountLabel* coins = counter("m_coinNum");
    EXPECT_EQ(coins->getLabel()->getString(), "37");

    settings()->setIntegerForKey("m_coinNum", 40);
    // Writing to the store alone leaves the label as it was. Without this check a counter that
    // polled the store would pass too.
    EXPECT_EQ(coins->getLabel()->getString(), "37");
    NotificationCentre::getInstance().postNotification("m_coinNum");
    EXPECT_EQ(coins->getLabel()->getString(), "40");
}

TEST_F(CGoldCountLabelTest, FollowsTheGameDataWhenItsKeyIsPostedAfterAChange) {
    CGoldCountLabel* coins = counter("m_coinNum");
    GameData::getInstance()->setCoinNum(512);
    // The game data's own notification has another name than the settings key.
    EXPECT_NE(coins->getLabel()->getString(), "512");
    NotificationCentre::getInstance().postNotification("m_coinNum");
    EXPECT_EQ(coins->getLabel()->getString(), "512");
}

TEST_F(CGoldCountLabelTest, APostCarryingAnotherObjectIsNotForTheCounter) {
    CGoldCountLabel* coins = counter("m_jewelNum");
    // The value is stored after the counter was made, so the label still holds the "0" read from
    // the unset key. "0" below therefore means that the post was ignored, and "9" that the store
    // was read again.
    settings()->setIntegerForKey("m_jewelNum", 9);
    engine::Node* stranger = engine::Node::create();
    NotificationCentre::getInstance().postNotification("m_jewelNum", stranger);
    EXPECT_EQ(coins->getLabel()->getString(), "0");
    NotificationCentre::getInstance().postNotification("m_jewelNum", coins);
    EXPECT_EQ(coins->getLabel()->getString(), "9");
}

TEST_F(CGoldCountLabelTest, AnEmptyKeyShowsZeroAndListensToNothing) {
    const std::size_t before = NotificationCentre::getInstance().observerCount();
    CGoldCountLabel* none = counter("");
    EXPECT_EQ(none->getLabel()->getString(), "0");
    EXPECT_EQ(NotificationCentre::getInstance().observerCount(), before);
}

TEST_F(CGoldCountLabelTest, TheRegistrationGoesWithTheCounter) {
    const std::size_t before = NotificationCentre::getInstance().observerCount();
    CGoldCountLabel* coins = counter("m_coinNum");
    // Keeps the counter alive by a reference of the test's own while the registration is counted.
    coins->retain();
    EXPECT_EQ(NotificationCentre::getInstance().observerCount(), before + 1);
    coins->release();
    // The release above gives back only the test's reference. The counter goes when the pool drops
    // its own, so the observers can be counted again only after the drain.
    engine::ReleasePool::instance().drain();
    EXPECT_EQ(NotificationCentre::getInstance().observerCount(), before);
    // A post after the counter has gone reaches nobody.
    NotificationCentre::getInstance().postNotification("m_coinNum");
}

TEST_F(CGoldCountLabelTest, TheDigitsAreCentredOnTheBackgroundLeftOfTheIcon) {
    struct Case {
        const char* name;
        const char* icon;
        Point label;
    };
    // With the icon the digits stand at (200 - 15) / 2 = 92.5, without it at 200 / 2 = 100. The
    // height is half of 60 in both cases.
    const Case cases[] = {
        // Half of the icon's 31 points is 15 in whole points; the digits move left by half that.
        {"with icon", "coin.png", Point((200 - 15) * 0.5f, 30)},
        {"without icon", "", Point(100, 30)},
    };
    for (const Case& c : cases) {
        CGoldCountLabel* coins = counter("m_coinNum", c.icon);
        EXPECT_EQ(coins->getContentSize(), Size(200, 60)) << c.name;
        // The label's position is measured in the background, while the icon is a direct child of
        // the counter.
        EXPECT_EQ(coins->getLabel()->getParent(), coins->getBackground()) << c.name;
        EXPECT_EQ(coins->getLabel()->getPosition(), c.label) << c.name;
        EXPECT_EQ(coins->getLabel()->getHorizontalAlignment(), engine::HorizontalAlignment::Centre) << c.name;
        // An empty icon name must give a null icon, not an empty sprite.
        EXPECT_EQ(coins->getIcon() != nullptr, *c.icon != '\0') << c.name;
        if (coins->getIcon()) {
            EXPECT_EQ(coins->getIcon()->getParent(), coins) << c.name;
            EXPECT_EQ(coins->getIcon()->getPosition(), Point(0, 0)) << c.name;
        }
    }
}

TEST_F(CGoldCountLabelTest, TheLabelUsesTheCharacterMapCells) {
    settings()->setIntegerForKey("m_coinNum", 205);
    CGoldCountLabel* coins = counter("m_coinNum");
    EXPECT_EQ(coins->getLabel()->getPictureFile(), "digits.png");
    // Three digits of 12 points give 36, and the height is that of one cell.
    EXPECT_EQ(coins->getLabel()->getContentSize(), Size(36, 16));
}

}  // namespace
