/*
 * Tests the game of turning rings, where a press on the odd ball of the outermost ring scores and
 * a press on one of its other balls costs time. Tests seed lrand48, host a game, run past the
 * three-second countdown and press balls, then read the score, the remaining time, the scales and
 * the turn period. A ring's place in getRings decides its size: the front one is the outer ring
 * and leaves after a press, the others grow into the next size and a tiny new one joins at the
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/action/CallFunction.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CBallTable.h"
#include "minigames/CMiniGameRotationBall.h"
#include "minigames/HostedGameFixture.h"

namespace minigame_test {
namespace {

// Hosts a game whose rings draw the same numbers on each run, because hostRings seeds before it
// makes the game; game and scene stay null until then.
class MiniGameRotationBallTest : public HostedGameFixture {
protected:
    void hostRings(long seed) {
        srand48(seed);
        game = makeGame<CMiniGameRotationBall>(5);
        scene = host(game);
    }

    CBallTable* outer() const { return game->getRings().front(); }

    static brxUISpriteEx* ballOf(const CBallTable* ring, bool odd) {
        for (brxUISpriteEx* ball : ring->getAllBall())
            if ((ball->getTag() == CBallTable::oddTag) == odd) return ball;
        return nullptr;
    }

    // Presses a ball (the game acts on the press, not on the release).
    void press(const brxUISpriteEx* ball) {
        const engine::Point place = middleOf(ball);
        touchDown(place);
        touchUp(place);
    }

    int shakes() const {
        const std::vector<std::string> calls = hostCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "doShake 100"));
    }

    CMiniGameRotationBall* game = nullptr;
    CLittleGameScene* scene = nullptr;
};

// Regression: a ring of no balls divided by zero.
TEST_F(MiniGameRotationBallTest, ARingRefusesFewerThanTwoBalls) {
    for (int count : {-1, 0, 1}) {
        srand48(8);
        // The first number after seed 8. If a refused ring drew even one number, the lrand48 at
        // the end of the loop would return a later one.
        const long next = lrand48();
        srand48(8);
        CBallTable* ring = CBallTable::create();
        EXPECT_FALSE(ring->initWithCount(count)) << count;
        EXPECT_TRUE(ring->getAllBall().empty());
        EXPECT_EQ(lrand48(), next);
    }
}

TEST_F(MiniGameRotationBallTest, ARingDrawsItsColoursAndOddBallInOrderAndStandsItsBallsOnACircle) {
    srand48(61);
    auto low = [] { return static_cast<std::uint8_t>(lrand48() & 0xff); };
    // The seven draws replay what initWithCount is expected to take after the same seed: three for
    // the common colour, three for the odd one, then the index. Initialisers within one
    // declaration run from left to right, so red, green and blue keep that order.
    const std::uint8_t commonRed = low(), commonGreen = low(), commonBlue = low();
    const std::uint8_t oddRed = low(), oddGreen = low(), oddBlue = low();
    const long oddIndex = lrand48() % 5;

    srand48(61);
    CBallTable* ring = CBallTable::create();
    ASSERT_TRUE(ring->initWithCount(5));
    ASSERT_EQ(ring->getAllBall().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const brxUISpriteEx* ball = ring->getAllBall()[i];
        const bool odd = i == oddIndex;
        EXPECT_EQ(ball->getTag(), odd ? 1 : 0);
        const engine::Colour3 expected =
            odd ? engine::Colour3{oddRed, oddGreen, oddBlue} : engine::Colour3{commonRed, commonGreen, commonBlue};
        EXPECT_EQ(ball->getColour(), expected) << "ball " << i;
        // Five balls stand 72 degrees apart on a radius of 0.333 * 720 = 239.76. Ball 1, for
        // example, comes to about x 74.09 and y 228.03 from the ring's centre.
        const float angle = static_cast<float>(72 * i) * 3.141592f / 180;
        EXPECT_NEAR(ball->getPositionX(), 0.333f * 720 * std::cos(angle), 0.01f);
        EXPECT_NEAR(ball->getPositionY(), 0.333f * 720 * std::sin(angle), 0.01f);
        EXPECT_EQ(ball->getParent(), ring);
    }
}

TEST_F(MiniGameRotationBallTest, TheRingsStandStillForThreeSecondsThenTurnInAlternateSenses) {
    hostRings(62);
    ASSERT_EQ(game->getRings().size(), 3u);
    const float scales[] = {1.2f, 0.6f, 0.2f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(game->getRings()[i]->getScale(), scales[i]);
        EXPECT_EQ(game->getRings()[i]->getPosition(), engine::Point(360, 640));
    }
    EXPECT_EQ(outer()->getRightCall(), nullptr);
    EXPECT_EQ(outer()->getErrorCall(), nullptr);
    const bool firstNegative = game->getNegativeTurn();
    runFor(2.9f);
    EXPECT_FLOAT_EQ(outer()->getRotation(), 0);
    // 2.9 s and 0.6 s make 3.5 s, half a second beyond the wait. At 360 degrees in 5 s that gives
    // 36 degrees, and the tolerance of 8 allows for about 0.11 s of timing error.
    runFor(0.6f);
    EXPECT_NE(outer()->getRightCall(), nullptr);
    EXPECT_NE(outer()->getErrorCall(), nullptr);
    EXPECT_EQ(game->getNegativeTurn(), !firstNegative);
    for (int i = 0; i < 3; ++i) {
        const float rotation = game->getRings()[i]->getRotation();
        const bool negative = (i % 2 == 0) == firstNegative;
        EXPECT_EQ(rotation < 0, negative) << "ring " << i << " at " << rotation;
        // About 0.5 s of a 5-second turn.
        EXPECT_NEAR(std::fabs(rotation), 36, 8) << "ring " << i;
    }
}

TEST_F(MiniGameRotationBallTest, ARightPressScoresAndReplacesTheOuterRing) {
    hostRings(63);
    finishCountdown();
    CBallTable* leaving = outer();
    CBallTable* middle = game->getRings()[1];
    leaving->retain();
    press(ballOf(leaving, true));
    EXPECT_EQ(game->score, 1);
    ASSERT_EQ(game->getRings().size(), 3u);
    EXPECT_EQ(outer(), middle);
    EXPECT_EQ(leaving->getRightCall(), nullptr);
    EXPECT_NE(middle->getRightCall(), nullptr);
    // The new ring starts almost invisible; 0.25 s later the three have moved up one size each,
    // from 0.6 to 1.2, 0.2 to 0.6 and 0.01 to 0.2.
    EXPECT_FLOAT_EQ(game->getRings()[2]->getScale(), 0.01f);
    EXPECT_FLOAT_EQ(game->getPeriod(), 4.9f);
    runFor(0.25f);
    EXPECT_FLOAT_EQ(middle->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(game->getRings()[1]->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(game->getRings()[2]->getScale(), 0.2f);
    runFor(0.1f);
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_FLOAT_EQ(leaving->getScale(), 1.6f);
    leaving->release();
}

// Regression: the leaving ring kept its calls for its 0.3 s exit, so one press could score
// twice and skip rings.
TEST_F(MiniGameRotationBallTest, ALeavingRingTakesNoPress) {
    hostRings(64);
    finishCountdown();
    CBallTable* leaving = outer();
    leaving->retain();
    press(ballOf(leaving, true));
    CBallTable* nowOuter = outer();
    tick(0.1f);
    // Makes sure the presses below really land on a ring that is still on the scene, 0.1 s into
    // its 0.3 s exit.
    ASSERT_NE(leaving->getParent(), nullptr);
    press(ballOf(leaving, true));
    press(ballOf(leaving, false));
    EXPECT_EQ(game->score, 1);
    EXPECT_EQ(outer(), nowOuter);
    EXPECT_FLOAT_EQ(scene->remainingTime, 45);
    EXPECT_EQ(effectStarts("tileDrop.wav"), 0u);
    leaving->release();
}

TEST_F(MiniGameRotationBallTest, AWrongPressCostsFiveSecondsWithASoundAndAShake) {
    CPlatformDelegate::getInstance()->setEnableShake(true);
    hostRings(65);
    finishCountdown();
    hostCalls();
    const float before = scene->remainingTime;
    press(ballOf(outer(), false));
    EXPECT_NEAR(scene->remainingTime, before - 5, 0.001f);
    EXPECT_EQ(effectStarts("tileDrop.wav"), 1u);
    EXPECT_EQ(shakes(), 1);
    EXPECT_EQ(game->score, 0);
    // One step shorter than 5.0, as after a right press: the wrong one brings in a new ring too.
    EXPECT_FLOAT_EQ(game->getPeriod(), 4.9f);
    // Presses on the inner rings do nothing.
    press(ballOf(game->getRings()[1], true));
    runFor(0.25f);
    press(ballOf(game->getRings()[2], true));
    EXPECT_EQ(game->score, 0);
}

TEST_F(MiniGameRotationBallTest, AWrongPressWithLessThanFiveSecondsLeftEndsThePlayWithoutCharge) {
    CPlatformDelegate::getInstance()->setEnableShake(true);
    hostRings(66);
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    finishCountdown();
    press(ballOf(outer(), true));
    press(ballOf(outer(), true));
    runFor(0.25f);
    hostCalls();
    // Just under the five-second price: the time goes to zero, the ring stays but loses both
    // calls, and the play ends with the two points already made. Neither sound nor shake is given.
    scene->remainingTime = 4.9f;
    CBallTable* last = outer();
    press(ballOf(last, false));
    EXPECT_FLOAT_EQ(scene->remainingTime, 0);
    EXPECT_EQ(outer(), last);
    EXPECT_EQ(last->getRightCall(), nullptr);
    EXPECT_EQ(last->getErrorCall(), nullptr);
    EXPECT_EQ(effectStarts("tileDrop.wav"), 0u);
    EXPECT_EQ(shakes(), 0);
    runFor(0.25f);
    expectPaid(scene, 2, coinsBefore);
}

TEST_F(MiniGameRotationBallTest, AWrongPressAtExactlyFiveSecondsIsChargedAndTheNextCheckEnds) {
    hostRings(67);
    finishCountdown();
    // The boundary case: 5 - 5 leaves 0, the sound plays and the outer ring still has its error
    // call. The panel is expected only after the following 0.25 s.
    scene->remainingTime = 5;
    press(ballOf(outer(), false));
    EXPECT_FLOAT_EQ(scene->remainingTime, 0);
    EXPECT_EQ(effectStarts("tileDrop.wav"), 1u);
    EXPECT_NE(outer()->getErrorCall(), nullptr);
    runFor(0.25f);
    EXPECT_NE(panelOf(scene), nullptr);
}

TEST_F(MiniGameRotationBallTest, NewRingsTurnFasterDownToAboutOnePointTwoSeconds) {
    hostRings(68);
    finishCountdown();
    // 36 steps of 0.1 s bring 5.0 down to 1.4. Float rounding leaves the 37th just over 1.3, so
    // the 38th still shortens the period to 1.2, and five more change nothing.
    for (int ring = 1; ring <= 36; ++ring) game->addNewBall();
    EXPECT_NEAR(game->getPeriod(), 1.4f, 0.001f);
    game->addNewBall();
    EXPECT_GT(game->getPeriod(), 1.3f);
    game->addNewBall();
    EXPECT_NEAR(game->getPeriod(), 1.2f, 0.001f);
    for (int ring = 0; ring < 5; ++ring) game->addNewBall();
    EXPECT_NEAR(game->getPeriod(), 1.2f, 0.001f);
    runFor(0.5f);
    EXPECT_EQ(game->getRings().size(), 3u);
}

TEST_F(MiniGameRotationBallTest, ARestartReplacesTheRingsByThreeStillOnes) {
    hostRings(69);
    finishCountdown();
    press(ballOf(outer(), true));
    runFor(0.5f);
    tapNode(scene->getRestartButton());
    EXPECT_EQ(game->score, 0);
    EXPECT_FLOAT_EQ(game->getPeriod(), 5.0f);
    // Counts the game's children rather than getRings, so that an old ring left on the scene would
    // show.
    int rings = 0;
    for (engine::Node* child : game->getChildren())
        if (dynamic_cast<CBallTable*>(child)) ++rings;
    EXPECT_EQ(rings, 3);
    runFor(1.0f);
    EXPECT_FLOAT_EQ(outer()->getRotation(), 0);
    EXPECT_EQ(outer()->getRightCall(), nullptr);
}

}  // namespace
}  // namespace minigame_test
