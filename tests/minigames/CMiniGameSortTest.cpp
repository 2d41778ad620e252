/*
 * Tests the sorting game, in which the front item of a stack of four is sent to the box of its
 * category by a sideways swipe or by a click on the box. Tests seed and host a game, pass the
 * countdown and pick their input with rightBox and wrongBox, which compare tags and so work for
 * whatever items the seed gives. The two kinds of input differ in one rule: a swipe locks input
 * until 0.3 s after it, a click takes no lock. Two boxes are open at first, a third after six
 * items and the fourth after twelve.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CMiniGameSort.h"
#include "minigames/HostedGameFixture.h"

namespace minigame_test {
namespace {

// Where swipes start: above the stack, away from every box.
const engine::Point kSwipeStart{360, 950};

class MiniGameSortTest : public HostedGameFixture {
protected:
    void hostSort(long seed) {
        srand48(seed);
        game = makeGame<CMiniGameSort>(2);
        scene = host(game);
    }

    engine::Sprite* front() const { return game->getItemQueue().front(); }
    brxUISpriteEx* box(int index) const { return game->getBoxes()[index]; }

    // The open box of the front item's category, and an open box of another one.
    int rightBox() const {
        // An open box holds a category no other box has, so at most one matches; -1 cannot come up
        // while the stack holds items of open boxes, which expectStackOfOpenBoxes checks.
        for (int index = 0; index < game->getVisibleBoxes(); ++index)
            if (box(index)->getTag() == front()->getTag()) return index;
        return -1;
    }
    int wrongBox() const {
        for (int index = 0; index < game->getVisibleBoxes(); ++index)
            if (box(index)->getTag() != front()->getTag()) return index;
        return -1;
    }

    // A swipe's touch with one sideways move, and the 0.3 s lock after it.
    void swipe(float sideways, float upwards = 0) {
        touchDown(kSwipeStart);
        touchMove({kSwipeStart.x + sideways, kSwipeStart.y + upwards});
        touchUp({kSwipeStart.x + sideways, kSwipeStart.y + upwards});
        // 0.35 s outlasts the 0.3 s lock, so one swipe after another finds the input enabled.
        runFor(0.35f);
    }
    // Even indexes are the boxes on the left, odd ones those on the right, so boxes 0 and 2 share
    // a direction.
    void swipeTowards(int boxIndex) { swipe(boxIndex % 2 == 0 ? -60.0f : 60.0f); }

    // Every item of the stack belongs to an open box.
    void expectStackOfOpenBoxes() const {
        for (const engine::Sprite* item : game->getItemQueue()) {
            bool open = false;
            for (int index = 0; index < game->getVisibleBoxes(); ++index)
                open = open || item->getTag() == box(index)->getTag();
            EXPECT_TRUE(open) << "category " << item->getTag();
        }
    }

    CMiniGameSort* game = nullptr;
    CLittleGameScene* scene = nullptr;
};

TEST_F(MiniGameSortTest, ASetUpOpensTwoBoxesAndStacksFourItemsOfTheirCategories) {
    hostSort(21);
    EXPECT_EQ(game->getStand()->getPosition(), engine::Point(360, 0.417f * 1280));
    const engine::Point places[] = {{0.22f * 720, 0.27f * 1280},
                                    {0.22f * 720 + 0.53f * 720, 0.27f * 1280},
                                    {0.22f * 720, 0.27f * 1280 + 0.25f * 1280},
                                    {0.22f * 720 + 0.53f * 720, 0.27f * 1280 + 0.25f * 1280}};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(box(index)->getPosition(), places[index]);
        EXPECT_FLOAT_EQ(box(index)->getScale(), 0.7f);
        EXPECT_EQ(box(index)->isVisible(), index < 2);
        const int category = box(index)->getTag();
        // Each box has one of two categories of its own: box 0 has 1 or 2, box 3 has 7 or 8.
        EXPECT_TRUE(category == 2 * index + 1 || category == 2 * index + 2) << "box " << index;
        ASSERT_NE(box(index)->getChildByTag(CMiniGameSort::labelTag), nullptr);
    }
    ASSERT_EQ(game->getItemQueue().size(), 4u);
    // Item 0 stands at y = 0.417 * 1280 = 533.76 and the others follow upwards, one item height
    // apart.
    float k = 0;
    for (const engine::Sprite* item : game->getItemQueue()) {
        EXPECT_EQ(item->getPosition(), engine::Point(360, 0.417f * 1280 + k * kSortItemSize.height));
        ++k;
    }
    expectStackOfOpenBoxes();

    // Before GO nothing is taken.
    const int category = front()->getTag();
    swipeTowards(rightBox());
    tapNode(box(rightBox()));
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(front()->getTag(), category);
}

TEST_F(MiniGameSortTest, ARightSwipeSendsTheItemIntoItsBoxAndTheStackMovesDown) {
    hostSort(22);
    finishCountdown();
    engine::Sprite* sent = front();
    engine::Sprite* second = game->getItemQueue()[1];
    const int target = rightBox();
    touchDown(kSwipeStart);
    touchMove({kSwipeStart.x + (target == 0 ? -40.0f : 40.0f), kSwipeStart.y});
    EXPECT_EQ(game->score, 1);
    EXPECT_EQ(front(), second);
    ASSERT_EQ(game->getItemQueue().size(), 4u);
    // A second swipe in the same touch does nothing.
    touchMove({kSwipeStart.x - 200, kSwipeStart.y});
    touchMove({kSwipeStart.x + 200, kSwipeStart.y});
    EXPECT_EQ(game->score, 1);
    touchUp(kSwipeStart);

    // Retained before the flight ends, because the item is then taken off its parent and its final
    // position is still read.
    sent->retain();
    runFor(0.3f);
    EXPECT_EQ(sent->getParent(), nullptr);
    EXPECT_EQ(sent->getPosition(), engine::Point(target == 0 ? 0.2f * 720 : 0.75f * 720, 0.26f * 1280));
    sent->release();
    float k = 0;
    for (const engine::Sprite* item : game->getItemQueue()) {
        EXPECT_EQ(item->getPosition(), engine::Point(360, 0.417f * 1280 + k * kSortItemSize.height));
        ++k;
    }
}

TEST_F(MiniGameSortTest, AWrongSideOrBoxMakesTheItemBlinkAndCostsNothing) {
    hostSort(23);
    finishCountdown();
    engine::Sprite* item = front();
    // A swipe names only a side, so the wrong box serves only if it lies on the other side from
    // the right one. With two open boxes the indexes are 0 and 1, so here the sides do differ.
    swipeTowards(wrongBox() % 2 == rightBox() % 2 ? 1 - rightBox() : wrongBox());
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(front(), item);
    tapNode(box(wrongBox()));
    EXPECT_EQ(game->score, 0);
    runFor(0.6f);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->getPosition(), engine::Point(360, 0.417f * 1280));
}

TEST_F(MiniGameSortTest, APurelyVerticalFirstMoveCountsAsARightSwipe) {
    hostSort(24);
    finishCountdown();
    // Clears items until the front one belongs to box 1, the lower right one. These clicks score
    // as well, so the score is read after them.
    while (box(1)->getTag() != front()->getTag()) {
        tapNode(box(rightBox()));
        runFor(0.3f);
    }
    const int before = game->score;
    swipe(0, 80);
    EXPECT_EQ(game->score, before + 1);
}

TEST_F(MiniGameSortTest, TheUpperBoxesOpenAfterTheSixthAndTwelfthItemAndARestartClosesThem) {
    hostSort(25);
    finishCountdown();
    // Box clicks take no lock, so quick clicks are each handled.
    for (int item = 0; item < 6; ++item) {
        expectStackOfOpenBoxes();
        tapNode(box(rightBox()));
        // Far shorter than the 0.3 s given to an item to reach its box, so several are on their
        // way at once.
        tick(0.02f);
    }
    EXPECT_EQ(game->score, 6);
    EXPECT_EQ(game->getVisibleBoxes(), 3);
    EXPECT_TRUE(box(2)->isVisible());
    EXPECT_FALSE(box(3)->isVisible());
    for (int item = 0; item < 6; ++item) {
        expectStackOfOpenBoxes();
        tapNode(box(rightBox()));
        runFor(0.3f);
    }
    EXPECT_EQ(game->getVisibleBoxes(), 4);
    EXPECT_TRUE(box(3)->isVisible());
    // Upper boxes take swipes too once open.
    bool usedUpper = false;
    for (int item = 0; item < 20; ++item) {
        const int target = rightBox();
        usedUpper = usedUpper || target >= 2;
        swipeTowards(target);
    }
    // Without at least one upper target among the twenty, the swipes would prove nothing about
    // boxes 2 and 3.
    EXPECT_TRUE(usedUpper);
    EXPECT_EQ(game->score, 32);

    tapNode(scene->getRestartButton());
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->getVisibleBoxes(), 2);
    EXPECT_FALSE(box(2)->isVisible());
    EXPECT_FALSE(box(3)->isVisible());
    ASSERT_EQ(game->getItemQueue().size(), 4u);
    expectStackOfOpenBoxes();
}

TEST_F(MiniGameSortTest, InputStaysLockedUntilThreeTenthsOfASecondAfterASwipe) {
    hostSort(26);
    finishCountdown();
    touchDown(kSwipeStart);
    touchMove({kSwipeStart.x + 40, kSwipeStart.y});
    touchUp({kSwipeStart.x + 40, kSwipeStart.y});
    const int score = game->score;
    const engine::Sprite* item = front();
    tick(0.1f);
    EXPECT_FALSE(game->isInputEnabled());
    tapNode(box(rightBox()));
    swipeTowards(rightBox());
    // The box click and the new touch came within the lock and changed nothing; the touch that
    // the lock refused takes no lock of its own.
    EXPECT_EQ(game->score, score);
    EXPECT_EQ(front(), item);
    EXPECT_TRUE(game->isInputEnabled());
    swipeTowards(rightBox());
    EXPECT_EQ(game->score, score + 1);
}

TEST_F(MiniGameSortTest, ACancelledTouchReleasesTheLock) {
    hostSort(27);
    finishCountdown();
    touchDown(kSwipeStart);
    // No touchUp follows a cancel, so the lock has to be given back on this path as well.
    touchCancel(kSwipeStart);
    runFor(0.35f);
    EXPECT_TRUE(game->isInputEnabled());
    swipeTowards(rightBox());
    EXPECT_EQ(game->score, 1);
}

TEST_F(MiniGameSortTest, ATouchThatStartsOnABoxIsNeverASwipe) {
    hostSort(28);
    finishCountdown();
    const engine::Point onBox = middleOf(box(wrongBox()));
    // The move is far longer than the 40 units that are enough for a swipe elsewhere; only its
    // start on a box rules it out. Input is enabled with no wait afterwards, so no lock was taken.
    drag(onBox, {onBox.x + 300, onBox.y + 300});
    EXPECT_EQ(game->score, 0);
    EXPECT_TRUE(game->isInputEnabled());
}

// Regression: box clicks take no lock, so a blink could start while another had the item
// hidden and leave it hidden for good.
TEST_F(MiniGameSortTest, OverlappingBlinksLeaveTheItemVisible) {
    hostSort(29);
    finishCountdown();
    engine::Sprite* item = front();
    tapNode(box(wrongBox()));
    tick(0.02f);
    // The first blink has the item hidden when the second one starts.
    ASSERT_FALSE(item->isVisible());
    tapNode(box(wrongBox()));
    runFor(0.6f);
    EXPECT_TRUE(item->isVisible());
    // Shows that both blinks are over, and that the item is not just visible between two of their
    // changes.
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
}

TEST_F(MiniGameSortTest, APlayOfFixedTouchesIsReproducibleAndPaysItsScore) {
    // Read once for both plays: the first is popped before it ends and pays nothing, so the second
    // is measured from the same sum.
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    auto play = [this, coinsBefore](bool finish) {
        hostSort(2027);
        finishCountdown();
        std::vector<int> categories;
        for (int touch = 0; touch < 16; ++touch) {
            categories.push_back(front()->getTag());
            // The touches ignore the items: 0, 3, 6, 9, 12 and 15 go right, the rest left.
            swipe(touch % 3 == 0 ? 50.0f : -50.0f);
        }
        const int score = game->score;
        if (finish) {
            runFor(scene->remainingTime + 0.25f);
            expectPaid(scene, score, coinsBefore);
        } else {
            director()->popScene();
            tick(0);
        }
        return std::make_pair(score, categories);
    };
    const auto first = play(false);
    const auto second = play(true);
    EXPECT_EQ(first, second);
    // Rules out a play that is reproducible only because no swipe scored.
    EXPECT_GT(first.first, 0);
}

}  // namespace
}  // namespace minigame_test
