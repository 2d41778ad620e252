/*
 * Plays the find-the-odd-picture game, mostly inside a real host scene, with seeded random deals
 * and a simulated clock. A turn runs from a tap through a short fade-out to the next deal, and
 * taps score only after the host's countdown has ended. The helpers find the odd item by its tag,
 * so a test can choose a right or a wrong tap without knowing the pictures. The checks cover the
 * layout and growth of the grid, the make-up of a deal, scoring and payment, restart, and
 * repeatability under one seed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CMiniGameFind.h"
#include "minigames/HostedGameFixture.h"

namespace minigame_test {
namespace {

class MiniGameFindTest : public HostedGameFixture {
protected:
    CMiniGameFind* hostFind(long seed) {
        // Seeded before the game is made, so that its first deal is repeatable too.
        srand48(seed);
        game = makeGame<CMiniGameFind>(0);
        scene = host(game);
        return game;
    }

    // The number n of the picture "x_ic_n.png" an item shows.
    static int pictureOf(const brxUISpriteEx* item) {
        const std::string key = engine::TextureCache::getInstance()->getKeyForTexture(item->getTexture());
        // Takes the digits after the last "x_ic_": "x_ic_12.png" leaves "12.png", and atoi stops
        // at the dot and gives 12. The key has to contain that prefix.
        const std::size_t start = key.rfind("x_ic_") + 5;
        return std::atoi(key.substr(start).c_str());
    }

    // Looks at the tag and not at the picture; null when no item carries the odd tag.
    brxUISpriteEx* oddItem() const {
        for (brxUISpriteEx* item : game->getItems())
            if (item->getTag() == CMiniGameFind::oddTag) return item;
        return nullptr;
    }
    brxUISpriteEx* commonItem() const {
        for (brxUISpriteEx* item : game->getItems())
            if (item->getTag() != CMiniGameFind::oddTag) return item;
        return nullptr;
    }

    // A tap and the fade-out between turns.
    void tapAndWait(const brxUISpriteEx* item) {
        tapNode(item);
        // Long enough for the fade-out to end, so the next grid is already dealt on return.
        runFor(0.55f);
    }

    CMiniGameFind* game = nullptr;
    CLittleGameScene* scene = nullptr;
};

TEST_F(MiniGameFindTest, TheFirstGridIsTwoByTwoCentredAndShowsAfterThreeSeconds) {
    hostFind(5);
    const std::vector<brxUISpriteEx*>& items = game->getItems();
    ASSERT_EQ(items.size(), 4u);
    // Columns lie at 360 ± 100 and rows at 640 ± 100. Item 0 is at the top right, and the order
    // runs to the left and then down.
    const engine::Point expected[] = {{460, 740}, {260, 740}, {460, 540}, {260, 540}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->getPosition(), expected[i]) << "item " << i;
        EXPECT_FALSE(items[i]->isVisible());
        EXPECT_EQ(items[i]->getParent(), game);
    }
    runFor(2.95f);
    EXPECT_FALSE(items[0]->isVisible());
    runFor(0.1f);
    for (brxUISpriteEx* item : items) EXPECT_TRUE(item->isVisible());

    // Visible, yet taps count only from the host's GO.
    tapNode(oddItem());
    EXPECT_EQ(game->score, 0);
    EXPECT_TRUE(game->getCanTouch());
}

TEST_F(MiniGameFindTest, EveryDealHasOneOddPictureOfTheCommonPicturesSet) {
    srand48(11);
    auto* find = makeGame<CMiniGameFind>(0);
    find->initGame();
    for (int deal = 0; deal < 200; ++deal) {
        // Deals directly, with no host, countdown or taps, so many random deals can be checked at
        // once.
        find->updateShow(3, 3);
        int odd = -1;
        int oddCount = 0;
        std::vector<int> common;
        for (brxUISpriteEx* item : find->getItems()) {
            if (item->getTag() == CMiniGameFind::oddTag) {
                odd = pictureOf(item);
                ++oddCount;
            } else {
                common.push_back(pictureOf(item));
            }
        }
        ASSERT_EQ(oddCount, 1);
        ASSERT_EQ(common.size(), 8u);
        for (int picture : common) EXPECT_EQ(picture, common.front());
        EXPECT_NE(odd, common.front());
        // Pictures 2 to 25 form sets of four. For 7 and 9 both sides give 1, the same set, while 5
        // gives (5 - 2) / 4 = 0 and belongs to the set before.
        EXPECT_EQ((odd - 2) / 4, (common.front() - 2) / 4) << "deal " << deal;
        EXPECT_GE(odd, 2);
        EXPECT_LE(odd, 25);
    }
}

TEST_F(MiniGameFindTest, TheGridGrowsAfterTheFourthAndSeventhTurnAndKeepsItsFirstItems) {
    hostFind(7);
    finishCountdown();
    // A copy and not a reference, so the loop can check that the first four objects are still the
    // same ones after the list has grown.
    const std::vector<brxUISpriteEx*> firstItems = game->getItems();
    struct Turn {
        std::size_t items;
        float topRightX;
        float topRightY;
    };
    // After each tap: the next grid. Turns 1-4 are 2 × 2, 5-7 are 3 × 2, the rest 3 × 3.
    const Turn expected[] = {{4, 460, 740}, {4, 460, 740}, {4, 460, 740}, {6, 560, 740},
                             {6, 560, 740}, {6, 560, 740}, {9, 560, 840}, {9, 560, 840}};
    for (const Turn& turn : expected) {
        tapAndWait(oddItem());
        ASSERT_EQ(game->getItems().size(), turn.items) << "after turn " << game->getTurns();
        EXPECT_EQ(game->getItems()[0]->getPosition(), engine::Point(turn.topRightX, turn.topRightY));
        for (std::size_t i = 0; i < firstItems.size(); ++i) EXPECT_EQ(game->getItems()[i], firstItems[i]);
    }
    // Eight right taps at 2 points each.
    EXPECT_EQ(game->score, 16);
}

TEST_F(MiniGameFindTest, TwoRightTapsAndAWrongOneScoreFourAndThePlayPaysAtTheEndOfTheClock) {
    hostFind(3);
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    finishCountdown();
    brxUISpriteEx* odd = oddItem();
    tapNode(odd);
    // A second tap in the same turn and taps during the fade-out are ignored.
    tapNode(odd);
    EXPECT_EQ(game->score, 2);
    ASSERT_NE(odd->getChildByTag(CMiniGameFind::markTag), nullptr);
    // The size tells the two marks apart: 80 for a right tap, 81 for the wrong one further down.
    EXPECT_EQ(odd->getChildByTag(CMiniGameFind::markTag)->getContentSize(), engine::Size(80, 80));
    runFor(0.3f);
    tapNode(commonItem());
    EXPECT_EQ(game->score, 2);
    runFor(0.3f);
    EXPECT_TRUE(game->getCanTouch());
    EXPECT_EQ(odd->getChildByTag(CMiniGameFind::markTag), nullptr);

    tapAndWait(oddItem());
    brxUISpriteEx* wrong = commonItem();
    tapNode(wrong);
    ASSERT_NE(wrong->getChildByTag(CMiniGameFind::markTag), nullptr);
    EXPECT_EQ(wrong->getChildByTag(CMiniGameFind::markTag)->getContentSize(), engine::Size(81, 81));
    EXPECT_EQ(game->score, 4);
    // Five taps made three turns: the two ignored ones do not count, while the wrong one uses up a
    // turn and scores nothing.
    EXPECT_EQ(game->getTurns(), 3);

    // Stops 0.3 s before the clock runs out, when there must be no panel yet; the next 0.5 s go
    // past the end.
    runFor(scene->remainingTime - 0.3f);
    EXPECT_EQ(panelOf(scene), nullptr);
    runFor(0.5f);
    expectPaid(scene, 4, coinsBefore);
    EXPECT_FALSE(game->isOver);
}

TEST_F(MiniGameFindTest, ARestartDuringTheFadeOutDealsAFreshGridThatTakesTapsAfterTheNextGo) {
    hostFind(9);
    finishCountdown();
    for (int turn = 0; turn < 5; ++turn) tapAndWait(oddItem());
    ASSERT_EQ(game->getItems().size(), 6u);
    tapNode(oddItem());
    // Still inside the fade-out, so the restart comes while the next deal is pending.
    runFor(0.2f);
    tapNode(scene->getRestartButton());
    ASSERT_EQ(game->getItems().size(), 4u);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->getTurns(), 0);
    // Counts the game's children instead of getItems(), which would miss old items dropped from
    // the list but left on stage.
    int itemsInGame = 0;
    for (engine::Node* child : game->getChildren())
        if (dynamic_cast<brxUISpriteEx*>(child)) ++itemsInGame;
    EXPECT_EQ(itemsInGame, 4);
    // The old fade-out deals no turn of its own.
    runFor(1.0f);
    EXPECT_EQ(game->getItems().size(), 4u);
    EXPECT_TRUE(game->getCanTouch());
    tapNode(oddItem());
    EXPECT_EQ(game->score, 0);
    finishCountdown();
    // The restart caught the items partly faded, so they have to be back at full opacity.
    for (brxUISpriteEx* item : game->getItems()) EXPECT_EQ(item->getOpacity(), 255);
    tapNode(oddItem());
    EXPECT_EQ(game->score, 2);
}

// The same seed and the same touches give the same play.
TEST_F(MiniGameFindTest, ASeededPlayOfFixedTouchesIsReproducible) {
    struct Outcome {
        int score;
        std::vector<int> pictures;
    };
    auto play = [this]() {
        hostFind(2027);
        finishCountdown();
        Outcome outcome{0, {}};
        // Always the top-right cell, whatever it shows.
        for (int turn = 0; turn < 10; ++turn) {
            // A wrong tap also leads to a new deal, so ten turns are played whether or not this
            // cell holds the odd picture.
            tapAndWait(game->getItems().front());
            outcome.pictures.push_back(pictureOf(game->getItems().front()));
        }
        outcome.score = game->score;
        // The score is read before the pop, while the game is still hosted. Popping lets the
        // second play start from the same scene stack as the first.
        director()->popScene();
        tick(0);
        return outcome;
    };
    const Outcome first = play();
    const Outcome second = play();
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.pictures, second.pictures);
    // A right tap adds 2 and a wrong one nothing, so the total has to be even.
    EXPECT_EQ(first.score % 2, 0);
}

}  // namespace
}  // namespace minigame_test
