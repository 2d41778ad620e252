/*
 * Takes the scene that hosts a mini game through its whole life: layout, countdown, play against
 * the clock, score panel, restart and leaving. A test game reports what happens to it in a
 * journal, and host gives it to a new scene, pushes that scene over a home scene and lets it
 * enter. Time then passes in fixed small frames, so sounds, pictures and the clock can be checked
 * just before and just after each change. The countdown takes four seconds, and tests of the play
 * itself run past it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/action/MakeAutoreleased.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/Event.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CLittleGameScene.h"
#include "minigames/CScorePanel.h"
#include "minigames/MiniGameFixture.h"
#include "minigames/TestMiniGame.h"

namespace minigame_test {
namespace {

// The length of a frame in seconds. Waiting times are rounded to whole frames, so 0.35 s is 7
// frames even if the division comes out slightly under 7. Several tolerances below are multiples
// of it.
constexpr float kStep = 0.05f;

class LittleGameSceneTest : public MiniGameFixture {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        // A scene has to lie underneath, so that popping the game scene returns to it instead of
        // emptying the director's stack.
        home = runScene();
    }

    // A host scene as the menu builds it, not yet pushed.
    CLittleGameScene* makeScene() {
        auto* scene = new CLittleGameScene();
        return engine::autoreleasedIfInitialised(scene, scene->init());
    }

    // A test game, initialised and tagged.
    TestMiniGame* makeGame(bool withTimeLimit = true, int seconds = 45, int tag = 2) {
        // The game gets the journal's address. The journal belongs to the fixture, so its counts
        // can still be read after the game has been destroyed.
        auto* game = new TestMiniGame(&journal, withTimeLimit, seconds);
        engine::autoreleasedIfInitialised(game, game->init());
        game->setTag(tag);
        return game;
    }

    // Builds the scene with the game and pushes it; once this returns the scene has entered and
    // the countdown's clock starts.
    CLittleGameScene* host(TestMiniGame* hosted) {
        game = hosted;
        CLittleGameScene* scene = makeScene();
        // The game is handed over before the push, because entering the scene is what starts the
        // countdown for it.
        scene->setGame(hosted);
        director()->pushScene(scene);
        // The pushed scene becomes the running one at the next frame; a frame of no length brings
        // that about without using up countdown time.
        tick(0);
        return scene;
    }

    // Advances the game by about that many seconds in steps of kStep.
    void runFor(float seconds) { ticks(static_cast<int>(std::lround(seconds / kStep)), kStep); }

    // Runs the countdown to its end and a little beyond.
    void finishCountdown() { runFor(4.05f); }

    // The score panel on the scene; null when there is none.
    static CScorePanel* panelOf(engine::Node* scene) {
        for (engine::Node* child : scene->getChildren())
            if (auto* panel = dynamic_cast<CScorePanel*>(child)) return panel;
        return nullptr;
    }

    // Recognises a picture by its size alone, so the size asked for must differ from those of the
    // other sprites on the scene.
    static bool hasChildOfSize(engine::Node* scene, engine::Size size) {
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<engine::Sprite*>(child) && child->getContentSize() == size) return true;
        return false;
    }

    engine::Scene* home = nullptr;
    TestMiniGame* game = nullptr;
    TestGameJournal journal;
};

TEST_F(LittleGameSceneTest, TheLayoutHasBarsButtonsAndAHiddenCountdown) {
    CLittleGameScene* scene = makeScene();
    const engine::Size window = director()->getWinSize();

    // The scene has not been pushed here, so these are the positions that init alone produces.
    EXPECT_EQ(scene->getBgSprite()->getPosition(), engine::Point(window.width / 2, window.height / 2));
    EXPECT_EQ(scene->getBgSprite()->getLocalZOrder(), 0);
    engine::Sprite* topBar = scene->getTopBar();
    EXPECT_EQ(topBar->getLocalZOrder(), 100);
    // A banner pushes the top bar down, so this position holds only while none is shown.
    if (!CPlatformDelegate::getInstance()->getIsBannerShow()) {
        EXPECT_EQ(topBar->getPosition(), engine::Point(360, 1280 - 0.05f * kTopBarSize.height));
    }

    engine::CharMapLabel* score = scene->getScoreLabel();
    EXPECT_EQ(score->getParent(), topBar);
    EXPECT_EQ(score->getPosition(), engine::Point(300, 80));
    EXPECT_EQ(score->getAnchorPoint(), engine::Point(0, 0.5f));
    // The digit pictures lie side by side in one strip, so a cell is a tenth of its width and has
    // its full height.
    EXPECT_EQ(cellOf(score), engine::Size(kTopDigitsSize.width / 10, kTopDigitsSize.height));

    // The restart button sits on the left half of the bottom bar and the exit button is its
    // mirror image on the right half.
    brxUISpriteEx* restart = scene->getRestartButton();
    brxUISpriteEx* exit = scene->getExitButton();
    EXPECT_EQ(restart->getParent()->getAnchorPoint(), engine::Point(1, 0));
    EXPECT_EQ(restart->getPosition(), engine::Point(260, 65));
    EXPECT_EQ(exit->getPosition(), engine::Point(kBottomBarSize.width - 260, 65));
    const engine::Point restartWorld = restart->convertToWorldSpaceAR({0, 0});
    const engine::Point exitWorld = exit->convertToWorldSpaceAR({0, 0});
    // Two points mirrored about the centre line have x values that add up to the window's width,
    // whatever their distance from the centre.
    EXPECT_FLOAT_EQ(restartWorld.x + exitWorld.x, window.width);
    EXPECT_FLOAT_EQ(restartWorld.y, exitWorld.y);
    EXPECT_TRUE(static_cast<engine::Sprite*>(exit->getParent())->isFlippedX());
    EXPECT_EQ(exit->getParent()->getLocalZOrder(), 100);

    engine::Sprite* countdown = scene->getCountdownSprite();
    // This is the tag before a game starts; once the countdown runs, the tag follows the number
    // shown.
    EXPECT_EQ(countdown->getTag(), 100);
    EXPECT_EQ(countdown->getLocalZOrder(), 10);
    EXPECT_EQ(countdown->getPosition(), engine::Point(window.width / 2, window.height / 2));
}

TEST_F(LittleGameSceneTest, WithoutAGameNothingIsSetUp) {
    CLittleGameScene* scene = makeScene();
    // A null game is accepted and leaves the scene idle. The six seconds below are longer than a
    // countdown, so one started by mistake would be heard.
    scene->setGame(nullptr);
    director()->pushScene(scene);
    runFor(6);
    EXPECT_EQ(scene->getGame(), nullptr);
    EXPECT_EQ(scene->getClockLabel(), nullptr);
    EXPECT_FALSE(scene->getRestartButton()->touchEnabled);
    EXPECT_EQ(scene->getRestartButton()->getColour(), engine::Colour3(150, 150, 150));
    EXPECT_FALSE(scene->isClockScheduled());
    EXPECT_TRUE(startedEffects().empty());
}

TEST_F(LittleGameSceneTest, TheCountdownShowsThreeTwoOneThenStartsThePlay) {
    CLittleGameScene* scene = host(makeGame());
    engine::Sprite* countdown = scene->getCountdownSprite();
    brxUISpriteEx* restart = scene->getRestartButton();

    EXPECT_EQ(game->getParent(), scene);
    EXPECT_EQ(game->getLocalZOrder(), 0);
    EXPECT_EQ(game->scene, scene);
    EXPECT_EQ(journal.initGames, 1);
    EXPECT_TRUE(countdown->isVisible());
    EXPECT_EQ(countdown->getContentSize(), countdownSize(3));
    EXPECT_EQ(countdown->getTag(), 3);
    EXPECT_FLOAT_EQ(countdown->getScale(), 0.2f);
    EXPECT_FALSE(restart->touchEnabled);
    EXPECT_EQ(restart->getColour(), engine::Colour3(150, 150, 150));
    // The countdown sprite has given up its first tag of 100 for the number 3, so nothing is found
    // under 100 any more.
    EXPECT_EQ(scene->getChildByTag<engine::Node>(100), nullptr);

    // Each second shows the next picture with a tick; the first picture is silent.
    for (int second = 1; second <= 3; ++second) {
        // Each change is caught between two checks: at 0.9 s no tick has sounded and picture 3 is
        // up, at 1.0 s one tick has sounded and picture 2 is up. The third round ends on picture
        // 0, still before play.
        runFor(0.9f);
        EXPECT_EQ(effectStarts("Common_countdown.wav"), static_cast<std::size_t>(second - 1));
        runFor(0.1f);
        EXPECT_EQ(effectStarts("Common_countdown.wav"), static_cast<std::size_t>(second)) << "second " << second;
        EXPECT_EQ(countdown->getContentSize(), countdownSize(3 - second));
        EXPECT_EQ(countdown->getTag(), 3 - second);
        EXPECT_FALSE(game->started);
    }
    EXPECT_FALSE(restart->touchEnabled);

    // Taps during the countdown are ignored by the game.
    tapNode(game->getTarget());
    EXPECT_EQ(journal.ignoredTaps, 1);

    // The fourth second ends the countdown: the go sound plays, the picture hides, and the clock,
    // the game and the restart button come alive together.
    runFor(1.0f);
    EXPECT_EQ(effectStarts("Common_countdown_go.wav"), 1u);
    EXPECT_TRUE(game->started);
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_TRUE(scene->isClockScheduled());
    EXPECT_TRUE(restart->touchEnabled);
    EXPECT_EQ(restart->getColour(), engine::Colour3::white);
    // The caption takes the button's tint.
    EXPECT_EQ(restart->getChildren().front()->getDisplayedColour(), engine::Colour3::white);
    // The last step has a sound of its own and adds no fourth tick.
    EXPECT_EQ(effectStarts("Common_countdown.wav"), 3u);
}

TEST_F(LittleGameSceneTest, TheRestartCaptionIsGreyedWithTheButton) {
    CLittleGameScene* scene = host(makeGame());
    engine::Node* caption = scene->getRestartButton()->getChildren().front();
    // The displayed colour includes the tint passed down by the parent, so it shows grey although
    // the caption itself was not coloured.
    EXPECT_EQ(caption->getDisplayedColour(), engine::Colour3(150, 150, 150));
}

TEST_F(LittleGameSceneTest, TheClockShowsTheWholeSecondsLeftAndAddsItsPicture) {
    CLittleGameScene* scene = host(makeGame(true, 45));
    engine::CharMapLabel* clock = scene->getClockLabel();
    ASSERT_NE(clock, nullptr);
    engine::Node* clockPicture = clock->getParent();
    EXPECT_EQ(clockPicture->getPosition(), engine::Point(360, kClockSize.height / 2));
    EXPECT_EQ(clockPicture->getLocalZOrder(), 100);
    EXPECT_EQ(clock->getPosition(), engine::Point(kClockSize.width / 2, 80));
    EXPECT_EQ(cellOf(clock), engine::Size(kClockDigitsSize.width / 10, kClockDigitsSize.height));

    EXPECT_EQ(clock->getString(), "45");
    finishCountdown();
    // The run goes slightly past the start of play, and even 44.95 would be cut to 44, so this
    // reading shows that nothing has been taken off the clock yet.
    EXPECT_EQ(clock->getString(), "45");
    runFor(0.2f);
    // 44.8 is shown truncated.
    EXPECT_EQ(clock->getString(), "44");
    EXPECT_NEAR(scene->remainingTime, 44.8f, 0.01f);
    EXPECT_FALSE(scene->isLowTime());
}

TEST_F(LittleGameSceneTest, APlayRunsToTheEndAndPaysItsScore) {
    CLittleGameScene* scene = host(makeGame(true, 10, 2));
    // Read before the play, because the check at the end is on the difference and not on a fixed
    // balance.
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    finishCountdown();
    for (int tap = 0; tap < 3; ++tap) tapNode(game->getTarget());
    runFor(0.25f);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "3");

    // About 9.3 s of the ten have then been played, so there is no panel yet; one more second
    // takes the play over its end.
    runFor(9.0f);
    EXPECT_EQ(panelOf(scene), nullptr);
    runFor(1.0f);
    CScorePanel* panel = panelOf(scene);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 500);
    EXPECT_EQ(scene->getClockLabel()->getString(), "0");
    EXPECT_FLOAT_EQ(scene->remainingTime, 0);
    EXPECT_FALSE(scene->isClockScheduled());
    EXPECT_EQ(panel->getScoreLabel()->getString(), "3");
    EXPECT_EQ(panel->getCoinLabel()->getString(), "12");
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // The default of -1 tells a value that was never written from a stored 0. The game's tag, 2,
    // is part of the key of its best score.
    EXPECT_EQ(store->getIntegerForKey("addGold", -1), 12);
    EXPECT_EQ(store->getIntegerForKey("littlegame_2_best", -1), 3);
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), coinsBefore + 12);

    // The play is over: the clock stays where it stopped.
    runFor(2.0f);
    EXPECT_EQ(panelOf(scene), panel);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "3");
}

TEST_F(LittleGameSceneTest, APlayThatEndsWithNoPointsPaysNothing) {
    CLittleGameScene* scene = host(makeGame(true, 5, 0));
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    finishCountdown();
    runFor(5.2f);
    CScorePanel* panel = panelOf(scene);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getScoreLabel()->getString(), "0");
    // A result of 0 and not -1 shows that the payment was written even though it is nothing.
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("addGold", -1), 0);
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), coinsBefore);
}

TEST_F(LittleGameSceneTest, AGameWithoutTimeLimitEndsOnlyThroughIsOver) {
    TestMiniGame* hosted = makeGame(false, 3);
    hosted->pointsToWin = 2;
    CLittleGameScene* scene = host(hosted);
    EXPECT_EQ(scene->getClockLabel(), nullptr);
    EXPECT_FALSE(hasChildOfSize(scene, kClockSize));

    finishCountdown();
    runFor(20.0f);
    EXPECT_EQ(panelOf(scene), nullptr);
    // The 3 seconds given to the game are neither used up nor treated as low, although they lie
    // below the limit at which a timed game starts to tick.
    EXPECT_FLOAT_EQ(scene->remainingTime, 3);
    EXPECT_FALSE(scene->isLowTime());
    EXPECT_EQ(effectStarts("counter.wav"), 0u);

    tapNode(game->getTarget());
    tapNode(game->getTarget());
    EXPECT_TRUE(game->isOver);
    // The second tap reaches pointsToWin and sets isOver, but the scene acts on it at its next
    // clock update, so a moment has to pass.
    runFor(0.2f);
    ASSERT_NE(panelOf(scene), nullptr);
    EXPECT_EQ(panelOf(scene)->getScoreLabel()->getString(), "2");
}

TEST_F(LittleGameSceneTest, AHeldClockChangesNothingAndCannotEnd) {
    CLittleGameScene* scene = host(makeGame(true, 10));
    finishCountdown();
    runFor(0.2f);
    const std::string shownTime = scene->getClockLabel()->getString();
    const float remaining = scene->remainingTime;
    // While the game holds the clock, the scene takes over neither the score nor the end of the
    // game. Both are set here during the hold and take effect together soon after it is lifted.
    game->clockRunning = false;
    game->score = 7;
    game->isOver = true;
    runFor(15.0f);
    EXPECT_EQ(scene->getClockLabel()->getString(), shownTime);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "0");
    EXPECT_FLOAT_EQ(scene->remainingTime, remaining);
    EXPECT_EQ(panelOf(scene), nullptr);

    game->clockRunning = true;
    runFor(0.2f);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "7");
    EXPECT_NE(panelOf(scene), nullptr);
}

TEST_F(LittleGameSceneTest, TimeAddedLiftsTheClockAndTimeTakenEndsThePlay) {
    CLittleGameScene* scene = host(makeGame(true, 45));
    finishCountdown();
    // The game may change the time left through its scene. 45 + 20 = 65, and the next update
    // leaves 64.8, shown as 64.
    game->scene->remainingTime += 20;
    runFor(0.2f);
    EXPECT_EQ(scene->getClockLabel()->getString(), "64");

    // A value below zero is brought up to 0 before it is shown, so the label has no minus sign to
    // display, and the play ends at that update.
    game->scene->remainingTime = -3;
    runFor(0.2f);
    EXPECT_EQ(scene->getClockLabel()->getString(), "0");
    EXPECT_FLOAT_EQ(scene->remainingTime, 0);
    EXPECT_NE(panelOf(scene), nullptr);
}

TEST_F(LittleGameSceneTest, TheLastEightSecondsTickAboutOnceASecond) {
    CLittleGameScene* scene = host(makeGame(true, 12));
    finishCountdown();
    std::vector<float> times;
    std::size_t heard = 0;
    float lowFrom = -1;
    for (float at = 0; at < 14.0f; at += kStep) {
        tick(kStep);
        if (lowFrom < 0 && scene->isLowTime()) lowFrom = at + kStep;
        // The number of starts only grows, so a change means that a tick sounded in this frame.
        // The time noted is the end of the frame.
        if (effectStarts("counter.wav") != heard) {
            heard = effectStarts("counter.wav");
            times.push_back(at + kStep);
        }
    }
    ASSERT_GE(lowFrom, 0);
    ASSERT_FALSE(times.empty());
    // The first tick sounds a second after the clock first reads 8 or less.
    EXPECT_NEAR(times.front() - lowFrom, 1.0f, kStep * 1.5f);
    for (std::size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        // Gaps may range from 1.0 to about 1.2 s, with part of a frame allowed on either side.
        // Over eight seconds that makes between 8 / 1.2, about 6, and 8 / 1.0 = 8 ticks, which are
        // the limits checked below.
        EXPECT_GE(gap, 1.0f - kStep / 2) << "tick " << i;
        EXPECT_LE(gap, 1.2f + kStep * 1.5f) << "tick " << i;
    }
    EXPECT_GE(times.size(), 6u);
    EXPECT_LE(times.size(), 8u);
}

// Regression: the tick asked for in the last update no longer sounds over the score panel.
TEST_F(LittleGameSceneTest, NoTickSoundsOverTheScorePanel) {
    // Three seconds are low time from the start, so a tick may be pending when the panel appears.
    // The three seconds waited afterwards are longer than the gap between ticks, so a leftover one
    // would be heard.
    CLittleGameScene* scene = host(makeGame(true, 3));
    finishCountdown();
    while (!panelOf(scene)) tick(kStep);
    const std::size_t heard = effectStarts("counter.wav");
    runFor(3.0f);
    EXPECT_EQ(effectStarts("counter.wav"), heard);
}

// Regression: a restart in the last seconds drops the pending tick, so none sounds in the new
// countdown.
TEST_F(LittleGameSceneTest, ARestartDropsThePendingTick) {
    CLittleGameScene* scene = host(makeGame(true, 10));
    finishCountdown();
    // About 7 of the 10 seconds are left, which is low time. The two checks below make sure that a
    // tick really is waiting, or the test would prove nothing.
    runFor(3.1f);
    ASSERT_TRUE(scene->isLowTime());
    ASSERT_TRUE(scene->isScheduled(CLittleGameScene::tickKey));
    const std::size_t heard = effectStarts("counter.wav");
    tapNode(scene->getRestartButton());
    EXPECT_FALSE(scene->isScheduled(CLittleGameScene::tickKey));
    // Stays just inside the new countdown of four seconds, so the new play has not begun and
    // cannot add ticks of its own.
    runFor(3.9f);
    EXPECT_EQ(effectStarts("counter.wav"), heard);
}

TEST_F(LittleGameSceneTest, ARestartDuringPlayRunsTheWholeCountdownAgain) {
    CLittleGameScene* scene = host(makeGame(true, 45));
    finishCountdown();
    tapNode(game->getTarget());
    tapNode(game->getTarget());
    runFor(2.0f);
    ASSERT_EQ(scene->getScoreLabel()->getString(), "2");

    tapNode(scene->getRestartButton());
    // The same game object is set up a second time; it is not replaced, so the pointer held by the
    // test remains good.
    EXPECT_EQ(journal.initGames, 2);
    EXPECT_FALSE(game->started);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "0");
    EXPECT_EQ(scene->getClockLabel()->getString(), "45");
    EXPECT_FLOAT_EQ(scene->remainingTime, 45);
    EXPECT_FALSE(scene->isClockScheduled());
    EXPECT_FALSE(scene->getRestartButton()->touchEnabled);
    EXPECT_TRUE(scene->getCountdownSprite()->isVisible());
    EXPECT_EQ(scene->getCountdownSprite()->getContentSize(), countdownSize(3));

    // A tap on the disabled button during the countdown does nothing.
    tapNode(scene->getRestartButton());
    EXPECT_EQ(journal.initGames, 2);

    // Waits until just before the end of the new countdown and then steps over it, which shows
    // that it runs its full length and is not cut short by the play it interrupted.
    runFor(3.9f);
    EXPECT_FALSE(game->started);
    EXPECT_EQ(scene->getClockLabel()->getString(), "45");
    runFor(0.2f);
    EXPECT_TRUE(game->started);
    // Two full countdowns give 2 × 3 ticks and 2 × 1 go sounds.
    EXPECT_EQ(effectStarts("Common_countdown.wav"), 6u);
    EXPECT_EQ(effectStarts("Common_countdown_go.wav"), 2u);
}

// Regression: the back key and the exit button in one frame pop the game scene only.
TEST_F(LittleGameSceneTest, TheSceneAsksToBePoppedOnceOnly) {
    CLittleGameScene* scene = host(makeGame());
    ASSERT_EQ(director()->getSceneCount(), 2u);
    // Both requests arrive before the director has changed scenes. If each popped one, the home
    // scene would go too, and with no scene left the director would end.
    scene->onkeyBack();
    scene->onkeyBack();
    tick(0);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_FALSE(director()->hasEnded());
}

TEST_F(LittleGameSceneTest, TheBackKeyPopsTheSceneAndStopsItsClock) {
    CLittleGameScene* scene = host(makeGame(true, 10));
    finishCountdown();
    runFor(3.1f);
    ASSERT_TRUE(scene->isScheduled(CLittleGameScene::tickKey));
    // Popping would otherwise destroy the scene, and its flags and timers are read after that.
    engine::Retained<CLittleGameScene> keep(scene);
    pressKey(engine::KeyCode::Back);
    pressKey(engine::KeyCode::Back);
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_TRUE(scene->isBackPressed());
    EXPECT_FALSE(scene->isClockScheduled());
    // The clock and the pending tick have separate keys, so stopping one would not stop the other;
    // both are checked.
    EXPECT_FALSE(scene->isScheduled(CLittleGameScene::clockKey));
    EXPECT_FALSE(scene->isScheduled(CLittleGameScene::tickKey));
}

TEST_F(LittleGameSceneTest, TheExitButtonPopsTheScene) {
    CLittleGameScene* scene = host(makeGame());
    tapNode(scene->getExitButton());
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), home);
}

TEST_F(LittleGameSceneTest, ThePanelsCloseButtonPopsTheSceneAndAsksForAnAdvert) {
    CLittleGameScene* scene = host(makeGame(true, 2));
    finishCountdown();
    // The play of 2 s is over by now, and a further short wait below lets the panel settle before
    // its button is tapped.
    runFor(2.2f);
    CScorePanel* panel = panelOf(scene);
    ASSERT_NE(panel, nullptr);
    runFor(0.3f);
    // Called for its effect, to clear the calls recorded so far, so that the count below covers
    // just the closing of the panel.
    hostCalls();
    tapNode(panel->getCloseButton());
    tick(0);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_EQ(countAdverts(hostCalls()), 1);
}

TEST_F(LittleGameSceneTest, TheScorePanelCoversTheRestartButton) {
    CLittleGameScene* scene = host(makeGame(true, 2));
    finishCountdown();
    runFor(2.2f);
    ASSERT_NE(panelOf(scene), nullptr);
    runFor(0.3f);
    // The tap lands where the restart button lies, but the panel above it takes the touch, so the
    // game is not set up a second time.
    tapNode(scene->getRestartButton());
    EXPECT_EQ(journal.initGames, 1);
}

TEST_F(LittleGameSceneTest, ABannerReportedLaterMovesTheTopBarBelowIt) {
    CLittleGameScene* scene = host(makeGame());
    showBanner(100);
    runFor(0.35f);
    // The bar keeps its usual inset of a twentieth of its height, now measured from the banner's
    // lower edge: 100 points further down than without one.
    EXPECT_FLOAT_EQ(scene->getTopBar()->getPosition().y, 1280 - (100 + 0.05f * kTopBarSize.height));
    EXPECT_FALSE(logLinesWith("bannerHeight:100").empty());
    EXPECT_FALSE(logLinesWith("bannerHeightW:100").empty());
}

TEST_F(LittleGameSceneTest, ABannerAlreadyShowingMovesTheTopBarAtOnce) {
    // Shown before the scene exists, so no later report reaches it; the scene has to ask for the
    // height itself when it is built.
    showBanner(64);
    CLittleGameScene* scene = host(makeGame());
    runFor(0.35f);
    EXPECT_FLOAT_EQ(scene->getTopBar()->getPosition().y, 1280 - (64 + 0.05f * kTopBarSize.height));
}

TEST_F(LittleGameSceneTest, TheDestructorStopsObservingTheBanner) {
    const std::size_t before = engine::NotificationCentre::getInstance().observerCount();
    {
        // The holder drops its reference at the end of the block, but the release pool still has
        // one. The scene is destroyed in the frame that follows, and only then is the count
        // compared.
        engine::Retained<CLittleGameScene> scene(makeScene());
        EXPECT_EQ(engine::NotificationCentre::getInstance().observerCount(), before + 1);
    }
    tick(0);
    EXPECT_EQ(engine::NotificationCentre::getInstance().observerCount(), before);
}

TEST_F(LittleGameSceneTest, TheGameGoesWithTheScene) {
    host(makeGame());
    finishCountdown();
    pressKey(engine::KeyCode::Back);
    tick(0);
    tick(0);
    // The test keeps no reference of its own, so the count of exactly one shows that the scene let
    // go of the game when it went.
    EXPECT_EQ(journal.destroyed, 1);
}

}  // namespace
}  // namespace minigame_test
