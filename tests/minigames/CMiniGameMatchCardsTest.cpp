/*
 * Plays a hosted card-matching game through simulated taps and checks the deal, the timing of
 * turned cards, the score, the payout and restarts. hostCards seeds lrand48, builds the game and
 * hosts it; after the countdown, findPair and mismatch each make one attempt and wait until the
 * game takes taps again. A card's tag tells its pair until the pair is found and then becomes
 * foundTag, so the helpers look cards up afresh for each attempt.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CMiniGameMatchCards.h"
#include "minigames/HostedGameFixture.h"

namespace minigame_test {
namespace {

class MiniGameMatchCardsTest : public HostedGameFixture {
protected:
    void hostCards(long seed) {
        srand48(seed);
        game = makeGame<CMiniGameMatchCards>(1);
        scene = host(game);
    }

    // The two cards of a pair still in play.
    std::pair<brxUISpriteEx*, brxUISpriteEx*> pairOf(int tag) const {
        std::vector<brxUISpriteEx*> twins;
        // Found cards no longer carry their pair's tag, so this works only for pairs still in
        // play; otherwise at() throws instead of reading past the end.
        for (brxUISpriteEx* card : game->getDeck())
            if (card->getTag() == tag) twins.push_back(card);
        EXPECT_EQ(twins.size(), 2u) << "pair " << tag;
        return {twins.at(0), twins.at(1)};
    }

    // A card shows its face through a child node with faceTag, so its presence is the test.
    static bool isFaceUp(const brxUISpriteEx* card) {
        return card->getChildByTag(CMiniGameMatchCards::faceTag) != nullptr;
    }

    // Opens a pair and lets it be recorded.
    void findPair(int tag) {
        auto [first, second] = pairOf(tag);
        tapNode(first);
        tapNode(second);
        runFor(0.35f);
    }

    // Opens a card of each of two pairs and waits until both are face down again.
    void mismatch(int tagA, int tagB) {
        tapNode(pairOf(tagA).first);
        tapNode(pairOf(tagB).first);
        // Covers the turn, the time both cards stay open and the turn back, after which taps are
        // taken again.
        runFor(1.65f);
    }

    CMiniGameMatchCards* game = nullptr;
    CLittleGameScene* scene = nullptr;
};

TEST_F(MiniGameMatchCardsTest, TheDeckIsDealtFromThePlaysDrawsInOrder) {
    // What the game must draw: a face set in the constructor, another in the set-up, then 30
    // swaps of two draws each, equal ones included.
    srand48(4242);
    // The set-up chooses its own face set, but this draw must still be taken or all the later ones
    // would be one place off.
    const long constructorSet = lrand48();
    // The eight faces are numbered 9 to 16 or 1 to 8.
    const int firstFace = lrand48() % 100 < 50 ? 9 : 1;
    std::vector<int> tags;
    for (int pair = 0; pair < 8; ++pair) tags.insert(tags.end(), {pair, pair});
    for (int swap = 0; swap < 30; ++swap) {
        // Two statements keep the order of the draws fixed; as arguments of one call it would be
        // unspecified.
        const unsigned long a = static_cast<unsigned long>(lrand48()) % 16;
        const unsigned long b = static_cast<unsigned long>(lrand48()) % 16;
        std::swap(tags[a], tags[b]);
    }
    const long next = lrand48();
    (void)constructorSet;

    hostCards(4242);
    // Equal only if the game used exactly the draws replayed above, with nothing drawn in between.
    EXPECT_EQ(lrand48(), next);
    EXPECT_FALSE(game->hasTimeLimit);
    EXPECT_EQ(scene->getClockLabel(), nullptr);
    EXPECT_EQ(game->score, 60);
    const std::vector<brxUISpriteEx*>& deck = game->getDeck();
    ASSERT_EQ(deck.size(), 16u);
    for (int place = 0; place < 16; ++place) {
        const brxUISpriteEx* card = deck[place];
        EXPECT_EQ(card->getTag(), tags[place]) << "place " << place;
        EXPECT_EQ(card->getName(), "x_game2ic_" + std::to_string(firstFace + tags[place]) + ".png");
        EXPECT_FALSE(isFaceUp(card));
        EXPECT_EQ(card->getContentSize(), kCardSize);
        // 4 × 4, card 0 at the top right, rows filling leftwards.
        const engine::Point expected{360 + 225.0f - (place % 4) * 150.0f, 640 + 300.0f - (place / 4) * 200.0f};
        // Place 5, for example, is column 1 of row 1: x is 585 − 150 = 435 and y is 940 − 200 =
        // 740.
        EXPECT_EQ(card->getPosition(), expected) << "place " << place;
    }
}

TEST_F(MiniGameMatchCardsTest, APerfectGameEndsWithSixtyPointsAndPaysThem) {
    hostCards(1);
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    // Taps before GO are ignored.
    tapNode(game->getDeck()[0]);
    EXPECT_EQ(game->getOpenCard(), nullptr);
    finishCountdown();
    for (int pair = 0; pair < 7; ++pair) findPair(pair);
    EXPECT_EQ(game->getPairsFound(), 7);
    EXPECT_FALSE(game->isOver);
    // A full second gives the scene time to check, so a play that ended one pair early would show
    // its panel.
    runFor(1.0f);
    EXPECT_EQ(panelOf(scene), nullptr);

    findPair(7);
    EXPECT_TRUE(game->isOver);
    runFor(0.25f);
    expectPaid(scene, 60, coinsBefore);
    // Found pairs stay face up.
    for (brxUISpriteEx* card : game->getDeck()) {
        EXPECT_TRUE(isFaceUp(card));
        EXPECT_EQ(card->getTag(), CMiniGameMatchCards::foundTag);
    }
}

TEST_F(MiniGameMatchCardsTest, AMismatchCostsAPointAndFollowsItsTimings) {
    hostCards(2);
    finishCountdown();
    auto [a, a2] = pairOf(0);
    brxUISpriteEx* b = pairOf(1).first;
    tapNode(a);
    // The same card again does nothing; a second card while the first still turns is taken.
    tapNode(a);
    tapNode(b);
    EXPECT_FALSE(game->getCanTouch());
    runFor(0.1f);
    EXPECT_FALSE(isFaceUp(b));
    runFor(0.1f);
    EXPECT_TRUE(isFaceUp(b));
    // The point goes as soon as the second card is open, not when the cards turn back.
    EXPECT_EQ(game->score, 59);
    // Taps while the attempt is resolved are ignored.
    tapNode(a2);
    EXPECT_FALSE(isFaceUp(a2));
    // About 1.25 seconds after the second tap both cards are still open; by 1.5 they are face
    // down, and by 1.65 taps are taken again.
    runFor(1.05f);
    EXPECT_TRUE(isFaceUp(a));
    EXPECT_TRUE(isFaceUp(b));
    runFor(0.25f);
    EXPECT_FALSE(isFaceUp(a));
    EXPECT_FALSE(isFaceUp(b));
    EXPECT_FALSE(game->getCanTouch());
    runFor(0.15f);
    EXPECT_TRUE(game->getCanTouch());
    EXPECT_EQ(game->getOpenCard(), nullptr);
    // Turning squeezes a card sideways, so its width must be back to full at the end.
    EXPECT_FLOAT_EQ(a->getScaleX(), 1);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1);

    mismatch(2, 3);
    EXPECT_EQ(game->score, 58);
    EXPECT_FALSE(game->isOver);
}

TEST_F(MiniGameMatchCardsTest, AMismatchAtScoreZeroEndsThePlayWithPairsLeft) {
    hostCards(3);
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    finishCountdown();
    findPair(0);
    // Set directly, which saves sixty mismatches; the next one must end the play and leave the
    // score at 0, not -1.
    game->score = 0;
    tapNode(pairOf(1).first);
    tapNode(pairOf(2).first);
    runFor(0.2f);
    EXPECT_TRUE(game->isOver);
    EXPECT_EQ(game->score, 0);
    runFor(0.2f);
    expectPaid(scene, 0, coinsBefore);
}

// Regression: a restart in the middle of a turn-over left the card squeezed.
TEST_F(MiniGameMatchCardsTest, ARestartRestoresEveryCard) {
    hostCards(4);
    finishCountdown();
    findPair(0);
    brxUISpriteEx* turning = pairOf(1).first;
    tapNode(turning);
    tapNode(pairOf(2).first);
    runFor(0.1f);
    // Proves that the card is caught in mid-turn; otherwise the restart would have nothing to
    // restore.
    ASSERT_LT(turning->getScaleX(), 0.9f);
    tapNode(scene->getRestartButton());
    for (brxUISpriteEx* card : game->getDeck()) {
        EXPECT_FLOAT_EQ(card->getScaleX(), 1);
        EXPECT_FLOAT_EQ(card->getScaleY(), 1);
        EXPECT_FALSE(isFaceUp(card));
        EXPECT_NE(card->getTag(), CMiniGameMatchCards::foundTag);
        // An action left running would go on squeezing or turning the card in the new play.
        EXPECT_EQ(card->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(game->score, 60);
    EXPECT_EQ(game->getOpenCard(), nullptr);
    EXPECT_TRUE(game->getCanTouch());
    // Longer than a whole mismatch takes, so any step left over from the old attempt would show up
    // here.
    runFor(2.0f);
    for (brxUISpriteEx* card : game->getDeck()) {
        EXPECT_FLOAT_EQ(card->getScaleX(), 1);
        EXPECT_FALSE(isFaceUp(card));
    }
    finishCountdown();
    findPair(3);
    // One, not two: the pair found before the restart no longer counts.
    EXPECT_EQ(game->getPairsFound(), 1);
}

}  // namespace
}  // namespace minigame_test
