/*
 * Checks the coin and jewel counters, the values kept only in memory and the fixed colour and
 * point tables of the game data. Both counters run through the same parameterised tests, each
 * described by a row with its key, its notifications and its accessors. A value is looked at from
 * three sides: what the getter returns, what the settings store holds and which notifications were
 * posted. Calling restart() tells a stored value from one that was merely held in memory.
 */
#include <string>
#include <vector>

#include "GameDataTest.h"

namespace game_data_test {
namespace {

TEST_F(GameDataTest, FirstStartHas200CoinsNoJewelsAndWritesNothing) {
    // Listening starts before the first read, so a post made while the defaults are loaded would
    // be counted. The 200 coins are a default supplied on reading, which is why the key is still
    // absent at the end.
    NotificationCounter coins("coinNumChange");
    NotificationCounter jewels("jewelNumChange");

    EXPECT_EQ(data()->getCoinNum(), 200);
    EXPECT_EQ(data()->getJewelNum(), 0);
    EXPECT_EQ(data()->getLastPlayCake(), 0);
    EXPECT_TRUE(data()->getIsFirstInApp());

    EXPECT_EQ(coins.count, 0);
    EXPECT_EQ(jewels.count, 0);
    EXPECT_TRUE(isAbsent("m_coinNum"));
    EXPECT_TRUE(isAbsent("m_jewelNum"));
}

TEST_F(GameDataTest, FirstStartHasOnlyThePaperCupKindOpen) {
    EXPECT_TRUE(data()->getCakeUnLock(0).isUnLock);
    for (int kind = 1; kind <= 3; ++kind) EXPECT_FALSE(data()->getCakeUnLock(kind).isUnLock) << "kind " << kind;
}

// The coin and jewel counters behave alike; each case names one of them and the other.
struct Counter {
    const char* name;
    const char* key;
    const char* notification;
    // Watched as well, to show that setting one counter does not announce the other.
    const char* otherNotification;
    // The value read from an empty store.
    int firstStart;
    // Pointers to members let one test body work on either counter.
    int (GameData::*get)() const;
    void (GameData::*set)(int);
};

const Counter counters[] = {
    {"coins", "m_coinNum", "coinNumChange", "jewelNumChange", 200, &GameData::getCoinNum, &GameData::setCoinNum},
    {"jewels", "m_jewelNum", "jewelNumChange", "coinNumChange", 0, &GameData::getJewelNum, &GameData::setJewelNum},
};

class GameDataCounterTest : public GameDataTest, public ::testing::WithParamInterface<Counter> {
protected:
    // The game data is asked for on each call and not kept, because restart() destroys the
    // instance and a stored pointer would dangle.
    int get() const { return (data()->*GetParam().get)(); }
    void set(int value) const { (data()->*GetParam().set)(value); }
};

TEST_P(GameDataCounterTest, SettingPostsOnceWithoutObjectAndSurvivesARestart) {
    const Counter& counter = GetParam();
    NotificationCounter mine(counter.notification);
    NotificationCounter other(counter.otherNotification);

    set(get() + 40);

    EXPECT_EQ(mine.count, 1);
    EXPECT_EQ(mine.postsWithObject, 0);
    EXPECT_EQ(other.count, 0);
    // Coins go from 200 to 240, jewels from 0 to 40.
    int expected = counter.firstStart + 40;
    EXPECT_EQ(get(), expected);
    EXPECT_EQ(settings()->getIntegerForKey(counter.key, -1), expected);

    restart();
    EXPECT_EQ(get(), expected);
}

TEST_P(GameDataCounterTest, ObserversReadTheNewCountWhenNotified) {
    const Counter& counter = GetParam();
    engine::RefCounted target;
    // No value the test sets, so an observer that never ran is told apart from one that read the
    // count.
    int seen = -1;
    engine::NotificationCentre::getInstance().addObserver(
        &target, [&](engine::RefCounted*) { seen = get(); }, counter.notification);

    set(17);
    // The observer refers to the locals `target` and `seen`, so it is removed before they go out
    // of scope.
    engine::NotificationCentre::getInstance().removeObserver(&target, counter.notification);

    EXPECT_EQ(seen, 17);
}

TEST_P(GameDataCounterTest, IsReadOnceAndNotAgainUntilTheNextStart) {
    const Counter& counter = GetParam();
    // This read makes the game data take its value; the 999 written behind its back then stays
    // unseen until the restart.
    int before = get();

    settings()->setIntegerForKey(counter.key, 999);
    EXPECT_EQ(get(), before);

    restart();
    EXPECT_EQ(get(), 999);
}

// Counts have no range: a negative one is stored and read back as it was set, and one found
// negative in the store is read as it stands.
TEST_P(GameDataCounterTest, NegativeCountIsStoredAsGiven) {
    const Counter& counter = GetParam();
    NotificationCounter mine(counter.notification);

    set(-50);
    EXPECT_EQ(get(), -50);
    EXPECT_EQ(settings()->getIntegerForKey(counter.key, 0), -50);
    EXPECT_EQ(mine.count, 1);

    // Written straight to the store while the game data still holds -50, so the restart is needed
    // to see it.
    settings()->setIntegerForKey(counter.key, -30);
    restart();
    EXPECT_EQ(get(), -30);
}

// The row's name becomes the end of the test's name, where googletest allows only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Counters, GameDataCounterTest, ::testing::ValuesIn(counters),
                         [](const ::testing::TestParamInfo<Counter>& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, LastPlayedKindAndFirstShowingLiveInMemoryOnly) {
    // Both values differ from the first-start ones, so falling back to those after the restart is
    // visible.
    data()->setLastPlayCake(3);
    data()->setIsFirstInApp(false);
    EXPECT_EQ(data()->getLastPlayCake(), 3);
    EXPECT_FALSE(data()->getIsFirstInApp());

    restart();
    EXPECT_EQ(data()->getLastPlayCake(), 0);
    EXPECT_TRUE(data()->getIsFirstInApp());
}

TEST_F(GameDataTest, CarriesTheEightBatterColours) {
    // The order matters as much as the values: a colour's position is the index its unlock flag is
    // kept under.
    const std::vector<engine::Colour3> expected = {{96, 19, 0}, {255, 241, 0},   {235, 97, 0}, {0, 169, 255},
                                                   {0, 0, 255}, {255, 144, 192}, {230, 0, 18}, {0, 253, 68}};
    EXPECT_EQ(data()->colors, expected);
}

TEST_F(GameDataTest, CarriesTheWeddingCreamSnapPoints) {
    const std::vector<engine::Point> lower = {{359, 658}, {359, 655}, {360, 655}, {359, 690},
                                              {361, 676}, {358, 652}, {359, 648}, {360, 656}};
    const std::vector<engine::Point> upper = {{361, 724}, {361, 720}, {360, 724}, {360, 754},
                                              {360, 739}, {360, 724}, {359, 718}, {360, 723}};
    EXPECT_EQ(data()->lowerCreamPoints, lower);
    EXPECT_EQ(data()->upperCreamPoints, upper);
}

TEST_F(GameDataTest, ActiveColoursAreTheOpenOnesPlusTheFirstLocked) {
    const std::vector<engine::Colour3>& all = data()->colors;
    EXPECT_EQ(data()->getActiveColors(), (std::vector<engine::Colour3>{all[0], all[1]}));

    // Colour 1 is still the first locked one and stays listed; 2 and 3 are locked behind it and
    // are left out, while 4 is open.
    data()->setColorUnLock(4, true);
    EXPECT_EQ(data()->getActiveColors(), (std::vector<engine::Colour3>{all[0], all[1], all[4]}));

    for (int index = 1; index < 8; ++index) data()->setColorUnLock(index, true);
    EXPECT_EQ(data()->getActiveColors(), all);
}

}  // namespace
}  // namespace game_data_test
