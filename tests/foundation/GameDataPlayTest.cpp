/*
 * Checks how the stored play count of a cake kind becomes a trophy level and percentages, and how
 * the slide hint flag is kept. The getters read the store on each call, so tests can write a count
 * or flag straight into it and see the result without a restart.
 */
#include <climits>
#include <string>

#include "GameDataTest.h"

namespace game_data_test {
namespace {

std::string playTimesKey(int kind) { return "cake_" + std::to_string(kind) + "_playTimes"; }

struct PlayCase {
    int plays;
    int level;
    // Position within the level, in percent. Level 2 covers plays 5 to 14, so 5 plays are the
    // first of ten and give 10, and 14 give 100. Levels 0 and 5 show a full 100 throughout.
    float progress;
};

// The trophy level from the stored play count, and the progress within it counting the play
// being finished now.
const PlayCase plays[] = {
    {0, 0, 100},  {1, 1, 25}, {2, 1, 50},   {4, 1, 100},  {5, 2, 10},   {14, 2, 100},      {15, 3, 100.0f / 15},
    {29, 3, 100}, {30, 4, 5}, {49, 4, 100}, {50, 5, 100}, {80, 5, 100}, {INT_MAX, 5, 100},
};

TEST_F(GameDataTest, TrophyLevelAndProgressFollowThePlayCount) {
    for (const PlayCase& play : plays) {
        settings()->setIntegerForKey(playTimesKey(1), play.plays);
        EXPECT_EQ(data()->getCupNum(1), play.level) << play.plays << " plays";
        EXPECT_FLOAT_EQ(data()->getDisCakePercentage(1), play.progress) << play.plays << " plays";
    }
}

TEST_F(GameDataTest, PlayIsCountedPerKindAndStoredAtOnce) {
    data()->addCakePlayTimesOnce(2);
    data()->addCakePlayTimesOnce(2);

    EXPECT_EQ(settings()->getIntegerForKey(playTimesKey(2), -1), 2);
    EXPECT_EQ(data()->getCupNum(2), 1);
    // Kind 0 was not played: its level stays 0 and reading it stores nothing.
    EXPECT_EQ(data()->getCupNum(0), 0);
    EXPECT_TRUE(isAbsent(playTimesKey(0)));

    restart();
    EXPECT_EQ(data()->getCupNum(2), 1);
}

TEST_F(GameDataTest, PlayCountStopsAtTheLargestInt) {
    settings()->setIntegerForKey(playTimesKey(3), INT_MAX);
    // One more would overflow a signed int, so the count stays where it is.
    data()->addCakePlayTimesOnce(3);
    EXPECT_EQ(settings()->getIntegerForKey(playTimesKey(3)), INT_MAX);
    EXPECT_EQ(data()->getCupNum(3), 5);
}

// Only a damaged file can hold a negative play count; it counts as no plays at all.
TEST_F(GameDataTest, NegativeStoredPlayCountCountsAsNone) {
    settings()->setIntegerForKey(playTimesKey(1), -5);
    EXPECT_EQ(data()->getCupNum(1), 0);
    EXPECT_FLOAT_EQ(data()->getDisCakePercentage(1), 100);
    EXPECT_FLOAT_EQ(data()->getCakePercentage(1), 0);

    // Counting starts from 0 and not from -5, so the stored result is 1 and not -4.
    data()->addCakePlayTimesOnce(1);
    EXPECT_EQ(settings()->getIntegerForKey(playTimesKey(1)), 1);
}

TEST_F(GameDataTest, CakePercentageIsPlaysOverFifty) {
    settings()->setIntegerForKey(playTimesKey(0), 25);
    EXPECT_FLOAT_EQ(data()->getCakePercentage(0), 50);
    settings()->setIntegerForKey(playTimesKey(0), INT_MAX);
    // Not capped at 100: plays / 50 * 100 is plays * 2. The cast comes before the doubling, which
    // would overflow as an int.
    EXPECT_FLOAT_EQ(data()->getCakePercentage(0), static_cast<float>(INT_MAX) * 2);
}

TEST_F(GameDataTest, SlideHintFlagIsStoredPerKind) {
    EXPECT_FALSE(data()->getHaveTip(2));

    data()->setHaveTip(2, true);

    EXPECT_TRUE(settings()->getBoolForKey("cake_2_haveTip"));
    EXPECT_TRUE(data()->getHaveTip(2));
    EXPECT_FALSE(data()->getHaveTip(3));

    settings()->setBoolForKey("cake_3_haveTip", true);
    EXPECT_TRUE(data()->getHaveTip(3));
}

}  // namespace
}  // namespace game_data_test
