/*
 * Checks the defaults and the reset of a plain CMiniGame, and that the menu's lookups find an
 * entry for the indexes from 0 up to miniGameCount and nothing outside them.
 */
#include <gtest/gtest.h>

#include "minigames/CMiniGame.h"
#include "minigames/MiniGameCatalogue.h"
#include "minigames/MiniGameFactory.h"

namespace {

TEST(MiniGameTest, ANewGameHasTheDefaults) {
    CMiniGame game;
    EXPECT_EQ(game.score, 0);
    EXPECT_FALSE(game.started);
    EXPECT_TRUE(game.hasTimeLimit);
    EXPECT_FALSE(game.isOver);
    EXPECT_TRUE(game.clockRunning);
    EXPECT_TRUE(game.spareFlag);
    EXPECT_EQ(game.timeLimitSeconds, 45);
    EXPECT_EQ(game.scene, nullptr);
}

TEST(MiniGameTest, TheBaseResetClearsOnlyThePlay) {
    CMiniGame game;
    // Each field set here is moved off its default, so one that initGame resets can be told from
    // one it leaves alone.
    game.score = 9;
    game.started = true;
    game.isOver = true;
    game.hasTimeLimit = false;
    game.clockRunning = false;
    game.spareFlag = false;
    game.timeLimitSeconds = 30;
    game.initGame();
    EXPECT_EQ(game.score, 0);
    EXPECT_FALSE(game.started);
    EXPECT_FALSE(game.isOver);
    EXPECT_FALSE(game.hasTimeLimit);
    EXPECT_FALSE(game.clockRunning);
    EXPECT_FALSE(game.spareFlag);
    EXPECT_EQ(game.timeLimitSeconds, 30);
}

TEST(MiniGameTest, OnlyTheMenusFourIndexesHaveEntries) {
    // -1 and 4 lie right beside the valid indexes 0 to 3.
    for (int index : {-1, 4, 100}) {
        EXPECT_EQ(findMiniGameEntry(index), nullptr) << index;
        EXPECT_FALSE(findMiniGameMaker(index)) << index;
    }
    for (int index = 0; index < miniGameCount; ++index) EXPECT_NE(findMiniGameEntry(index), nullptr) << index;
}

}  // namespace
