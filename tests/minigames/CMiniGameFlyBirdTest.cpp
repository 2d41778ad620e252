/*
 * Plays a hosted flight game frame by frame with simulated taps and checks the bird's motion, the
 * effect of items, the payout, restarts and the random draws behind the item waves. Hosted tests
 * call hostBird first, which seeds lrand48, builds the game and puts it in a scene; startFlight
 * then runs the countdown and gives the tap that creates the first wave. Game and scene share the
 * clock: the game zeroes the scene's remaining time to end a flight, and the scene shows its panel
 * at a later check. The wave tests call the game directly, without a scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/CBackgroundControl.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CMiniGameFlyBird.h"
#include "minigames/HostedGameFixture.h"

namespace minigame_test {
namespace {

constexpr float kFrame = 1.0f / 60;
// Taps land in the middle of the window: the game takes them wherever they are.
const engine::Point kTapPlace{360, 640};

class MiniGameFlyBirdTest : public HostedGameFixture {
protected:
    void hostBird(long seed) {
        // The seed comes before makeGame so that every draw the game makes, from its constructor
        // on, is fixed by it.
        srand48(seed);
        game = makeGame<CMiniGameFlyBird>(3);
        scene = host(game);
    }

    // Through the countdown, then the first tap, which starts the flight and the clock.
    void startFlight() {
        finishCountdown();
        // A failed ASSERT leaves only this helper, so the calling test would still go on.
        ASSERT_TRUE(game->getTip()->isVisible());
        tap(kTapPlace);
    }

    // Puts the oldest item of the flight, given that kind, where the bird is.
    engine::Sprite* itemAtBird(int kind) {
        // The first tap creates a wave, so call this only after startFlight; an empty list has no
        // front.
        EXPECT_FALSE(game->getPickups().empty());
        engine::Sprite* item = game->getPickups().front();
        // Otherwise the item's own actions could carry it off the bird before the next tick.
        item->stopAllActions();
        item->setTag(kind);
        item->setPosition(game->getBird()->getPosition());
        return item;
    }

    // Recognises feedback by place and layer: a direct child in the middle of the window at
    // z-order 4.
    int feedbackCount() const {
        int count = 0;
        for (engine::Node* child : game->getChildren())
            if (child->getPosition() == engine::Point(360, 640) && child->getLocalZOrder() == 4) ++count;
        return count;
    }

    CMiniGameFlyBird* game = nullptr;
    CLittleGameScene* scene = nullptr;
};

TEST_F(MiniGameFlyBirdTest, TheTipShowsAtGoAndOnlyThenAreTapsTaken) {
    hostBird(31);
    EXPECT_EQ(game->timeLimitSeconds, 30);
    EXPECT_FALSE(game->spareFlag);
    EXPECT_FALSE(game->clockRunning);
    EXPECT_EQ(game->getBird()->getPosition(), engine::Point(0.1875f * 720, 0.708f * 1280));
    EXPECT_NE(game->getBird()->getActionByTag(CMiniGameFlyBird::flapTag), nullptr);
    // The strip of sky starts at 0.7 of its height below the window's middle and scrolls at
    // 0.3125 of the window's width a second.
    CBackgroundControl* background = game->getBackground();
    EXPECT_EQ(background->convertToWorldSpace({0, 0}), engine::Point(0, 0.7f * 1280 - 640));
    EXPECT_EQ(background->getMoveSpeed(), 225);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    runFor(3.9f);
    // The tip appears between 3.9 and 4.05 seconds, so this tap comes too early and must leave the
    // speed at 0.
    tap(kTapPlace);
    EXPECT_FLOAT_EQ(game->getSpeedY(), 0);
    EXPECT_FALSE(game->getTip()->isVisible());
    runFor(0.15f);
    EXPECT_TRUE(game->getTip()->isVisible());
    EXPECT_TRUE(game->started);
    // The clock waits for the first tap.
    runFor(1.0f);
    EXPECT_FLOAT_EQ(scene->remainingTime, 30);
    EXPECT_TRUE(game->getPickups().empty());

    tap(kTapPlace);
    EXPECT_FALSE(game->getTip()->isVisible());
    EXPECT_TRUE(game->clockRunning);
    EXPECT_FLOAT_EQ(game->getSpeedY(), 1000);
    EXPECT_EQ(game->getWaveCount(), 1);
    EXPECT_FALSE(game->getPickups().empty());
    runFor(1.0f);
    EXPECT_LT(scene->remainingTime, 30);
}

TEST_F(MiniGameFlyBirdTest, ATapLiftsTheBirdTwoHundredPointsInTwentyFourFramesThenItFalls) {
    hostBird(32);
    startFlight();
    // Let it fall well below the ceiling first.
    while (game->getBird()->getPositionY() > 600 || game->getSpeedY() > 0) tick(kFrame);
    // The press alone lifts the bird; the release waits until the measurement is over.
    touchDown(kTapPlace);
    const float start = game->getBird()->getPositionY();
    // The figures fit a speed of 1000 that loses 40 in each frame before the bird moves: 24 frames
    // add (24 × 1000 − 40 × 300) / 60 = 200 points, frame 25 moves at speed 0, and frame 26 drops
    // 40 / 60, about 0.67, which passes the 199.5 bound.
    ticks(24, kFrame);
    EXPECT_NEAR(game->getBird()->getPositionY(), start + 200, 0.05f);
    tick(kFrame);
    EXPECT_NEAR(game->getBird()->getPositionY(), start + 200, 0.05f);
    tick(kFrame);
    EXPECT_LT(game->getBird()->getPositionY(), start + 199.5f);
    touchUp(kTapPlace);
}

TEST_F(MiniGameFlyBirdTest, TheFloorEndsThePlayAndPaysTwoPointsASecondOfFlight) {
    hostBird(33);
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    startFlight();
    // Up to the ceiling, where it stays while its speed lasts, then down to the floor.
    float highest = 0;
    while (game->getBackground()->getFirstSprite() && game->getBird()->getPositionY() > 20) {
        tick(kFrame);
        if (game->getBird()->getPositionY() > highest) highest = game->getBird()->getPositionY();
        if (panelOf(scene)) break;
    }
    // A free climb from the starting height of 906.24 would reach about 1106, so one tap is enough
    // to meet the ceiling at 1024.
    EXPECT_FLOAT_EQ(highest, 0.8f * 1280);
    EXPECT_FLOAT_EQ(game->getBird()->getPositionY(), 20);
    EXPECT_FLOAT_EQ(scene->remainingTime, 0);
    EXPECT_EQ(game->getBird()->getActionByTag(CMiniGameFlyBird::flapTag), nullptr);
    const int score = game->score;
    // About 0.4 seconds of climb and 0.9 of fall make 1.3 seconds; two points a second gives 2.6,
    // cut to 2.
    EXPECT_EQ(score, 2);
    runFor(0.25f);
    expectPaid(scene, score, coinsBefore);
}

// One row of the item test: the clock is set to timeBefore, timeAfter is expected right after the
// item is taken, and ends tells whether the panel must follow.
struct ItemCase {
    int kind;
    float timeBefore;
    float timeAfter;
    bool feedback;
    bool ends;
};

class FlyBirdItemTest : public MiniGameFlyBirdTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(FlyBirdItemTest, TakingAnItemHasItsKindsEffect) {
    const ItemCase& item = GetParam();
    hostBird(34);
    startFlight();
    tick(kFrame);
    scene->remainingTime = item.timeBefore;
    engine::Sprite* taken = itemAtBird(item.kind);
    // The game drops the item when it is taken, so this reference keeps it alive for the getParent
    // check.
    taken->retain();
    const std::size_t pickupsBefore = game->getPickups().size();
    tick(kFrame);
    EXPECT_EQ(taken->getParent(), nullptr);
    taken->release();
    EXPECT_EQ(game->getPickups().size(), pickupsBefore - 1);
    // The host's clock may have run one step within that frame.
    EXPECT_NEAR(scene->remainingTime, item.timeAfter, 0.21f);
    EXPECT_EQ(feedbackCount(), item.feedback ? 1 : 0);
    if (item.kind == CMiniGameFlyBird::TimeLift) {
        // Exactly 350 means that no frame's loss of speed has been taken off the lift yet.
        EXPECT_FLOAT_EQ(game->getSpeedY(), 350);
    }
    runFor(0.25f);
    EXPECT_EQ(panelOf(scene) != nullptr, item.ends);
    if (item.ends) {
        // This holds for the row that went to -1 as well: once the play has ended the clock reads
        // 0, not a negative time.
        EXPECT_FLOAT_EQ(scene->remainingTime, 0);
    }
    if (!item.ends) {
        runFor(1.5f);
        EXPECT_EQ(feedbackCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlyBirdItemTest,
                         ::testing::Values(ItemCase{CMiniGameFlyBird::TimeLift, 10, 11, true, false},
                                           ItemCase{CMiniGameFlyBird::TimeLoss, 10, 7, true, false},
                                           ItemCase{CMiniGameFlyBird::Deadly, 10, 0, false, true},
                                           ItemCase{CMiniGameFlyBird::TimeBonus, 2, 5, true, false},
                                           ItemCase{CMiniGameFlyBird::TimeLoss, 2, -1, true, true}));

// Regression: items that flew off the left edge stayed in the game for the whole play.
TEST_F(MiniGameFlyBirdTest, ItemsThatLeaveTheScreenLeaveTheGame) {
    hostBird(35);
    startFlight();
    engine::Sprite* gone = game->getPickups().front();
    gone->retain();
    // With its actions stopped the item cannot move or remove itself, so its removal must come
    // from the game's own frame step.
    gone->stopAllActions();
    gone->setPosition(-155, 300);
    const std::size_t before = game->getPickups().size();
    tick(1.0f / 30);
    EXPECT_EQ(gone->getParent(), nullptr);
    EXPECT_EQ(game->getPickups().size(), before - 1);
    gone->release();
}

// Regression: a restart in the gap between the flight's end and the host's next check left
// the bird and the background frozen.
TEST_F(MiniGameFlyBirdTest, ARestartInTheEndGapStartsTheBirdAndTheBackground) {
    hostBird(36);
    startFlight();
    itemAtBird(CMiniGameFlyBird::Deadly);
    // So short a tick ends the flight without reaching the scene's next check; the asserts below
    // confirm that gap before the restart is tapped.
    tick(0.01f);
    ASSERT_FLOAT_EQ(scene->remainingTime, 0);
    ASSERT_EQ(panelOf(scene), nullptr);
    ASSERT_EQ(game->getBird()->getActionByTag(CMiniGameFlyBird::flapTag), nullptr);
    tapNode(scene->getRestartButton());
    runFor(0.5f);
    EXPECT_EQ(panelOf(scene), nullptr);
    EXPECT_NE(game->getBird()->getActionByTag(CMiniGameFlyBird::flapTag), nullptr);
    const float backgroundX = game->getBackground()->getFirstSprite()->getPositionX();
    runFor(0.5f);
    EXPECT_NE(game->getBackground()->getFirstSprite()->getPositionX(), backgroundX);
    EXPECT_TRUE(game->getPickups().empty());
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->getBird()->getPosition(), engine::Point(0.1875f * 720, 0.708f * 1280));

    // The next play starts from the tip as usual.
    finishCountdown();
    EXPECT_FLOAT_EQ(scene->remainingTime, 30);
    tap(kTapPlace);
    EXPECT_TRUE(game->clockRunning);
    runFor(0.5f);
    EXPECT_GT(game->score, 0);
}

TEST_F(MiniGameFlyBirdTest, AWaveIsDrawnInItsOrderAndSpacedAThirdOfTheWindowApart) {
    srand48(4040);
    long kind = lrand48() % 4;
    // The first draw is used up even when it is overruled: values 0 to 79, 80 in 100, force kind 0
    // or 2 with equal chances.
    if (lrand48() % 100 <= 79) kind = lrand48() % 100 < 50 ? 0 : 2;
    // Integer division turns the draw into one to three items: 0 to 9 gives 1, 10 to 19 gives 2,
    // 20 to 29 gives 3.
    const long count = ((lrand48() % 30) + 10) / 10;
    std::vector<float> heights;
    for (long i = 0; i < count; ++i) {
        float y = static_cast<float>(lrand48() % 640) + 0.3f * 1280;
        if (kind == 0 || kind == 1) {
            // The height is fixed here, yet each such item still uses three draws; leaving any out
            // would shift the items after it.
            y = 0.21f * 1280;
            lrand48();
            lrand48();
        } else if (kind == 2) {
            y = 0.6f * 1280 + static_cast<float>(lrand48() % 256);
        }
        heights.push_back(y);
    }
    const long next = lrand48();

    srand48(4040);
    auto* bird = makeGame<CMiniGameFlyBird>(3);
    bird->createItem(0);
    // The next draw matches only if the constructor and the wave together used exactly as many
    // draws as the replay above.
    EXPECT_EQ(lrand48(), next);
    ASSERT_EQ(bird->getPickups().size(), static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        const engine::Sprite* item = bird->getPickups()[i];
        EXPECT_EQ(item->getTag(), kind);
        // The step is 230.4 points, so the items stand at 950.4, 1180.8 and 1411.2, all beyond the
        // right edge.
        EXPECT_FLOAT_EQ(item->getPositionX(), 720 + (i + 1) * 0.32f * 720);
        EXPECT_FLOAT_EQ(item->getPositionY(), heights[i]);
        EXPECT_EQ(item->getContentSize(), kBirdItemSize);
    }
}

TEST_F(MiniGameFlyBirdTest, TheFirstTwoWavesAreMostlyLiftsOrDeadlyItems) {
    srand48(77);
    constexpr int kPlays = 400;
    int liftOrDeadly[3] = {0, 0, 0};
    auto* bird = makeGame<CMiniGameFlyBird>(3);
    for (int play = 0; play < kPlays; ++play) {
        // The set-up also starts the count of waves afresh, which makes the next two waves early
        // ones again.
        bird->initGame();
        for (int wave = 0; wave < 3; ++wave) {
            const std::size_t first = bird->getPickups().size();
            bird->createItem(0);
            // A wave has a single kind, so the first item it appends stands for all of it.
            const int kind = bird->getPickups()[first]->getTag();
            if (kind == CMiniGameFlyBird::TimeLift || kind == CMiniGameFlyBird::Deadly) ++liftOrDeadly[wave];
        }
    }
    // 80 % forced plus half of the free 20 % for the first two waves; half for later ones.
    EXPECT_GT(liftOrDeadly[0], kPlays * 82 / 100);
    // Of 400 plays about 360 are expected here against a bound of 328, and about 200 in the third
    // wave against 152 to 248.
    EXPECT_GT(liftOrDeadly[1], kPlays * 82 / 100);
    EXPECT_LT(liftOrDeadly[2], kPlays * 62 / 100);
    EXPECT_GT(liftOrDeadly[2], kPlays * 38 / 100);
    // A set-up takes away every item of the play before.
    bird->initGame();
    EXPECT_TRUE(bird->getPickups().empty());
}

TEST_F(MiniGameFlyBirdTest, ASeededFlightOfFixedTapsIsReproducible) {
    auto fly = [this]() {
        hostBird(2027);
        startFlight();
        std::vector<float> trail;
        for (int beat = 0; beat < 40 && !panelOf(scene); ++beat) {
            if (beat % 6 == 0) tap(kTapPlace);
            runFor(0.1f);
            trail.push_back(game->getBird()->getPositionY());
            trail.push_back(scene->remainingTime);
        }
        const int score = game->score;
        // Takes the first run's scene off and lets the director finish the change before the
        // second run hosts its own.
        director()->popScene();
        tick(0);
        return std::make_pair(score, trail);
    };
    EXPECT_EQ(fly(), fly());
}

}  // namespace
}  // namespace minigame_test
