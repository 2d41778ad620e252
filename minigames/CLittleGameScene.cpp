/*
 * Runs the plays of one mini-game on a single scene, driven in turn by the countdown sprite's
 * actions and by a scheduled clock update. `setGame` attaches the game and calls `onStartGame`,
 * which resets the play and starts the countdown; `onCountdownStep` counts in the sprite's tag and
 * ends in `beginPlay`, which schedules `update`. `update` lowers `remainingTime`, copies the
 * game's score to the top bar and calls `endPlay` when the time is up or the game is over.
 * `running` follows the scheduled clock, so code that schedules or unschedules `clockKey` must set
 * it too.
 */
#include "minigames/CLittleGameScene.h"

#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/FadeActions.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/action/Repeat.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/gfx/Sprite.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/scene/Director.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TextAlignment.h"
#include "foundation/CPlatformDelegate.h"
#include "guilib/Classes/gui/brxSoundFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CMiniGame.h"
#include "minigames/CScorePanel.h"
#include "minigames/MiniGameFunctions.h"
#include "minigames/MiniGamePlayFunctions.h"

namespace {

const char* const kBannerNotification = "BannerShow";
const char* const kBackground = "minigame/common/minigameSelBg.jpg";
const char* const kScoreIcon = "minigame/common/x_ic_1.png";
const char* const kScoreDigits = "minigame/common/x_t_1.png";
// Layout coordinates, which `miniGameScaled` converts before use.
const engine::Point kScoreIconPlace{220, 80};
const engine::Point kScoreLabelPlace{300, 80};
const char* const kBottomBar = "minigame/common/x_bg_3.png";
const char* const kButtonPicture = "minigame/common/x_bt_3.png";
// The restart caption has one picture for every language.
const char* const kRestartCaption = "minigame/chinese/x_t_3.png";
const char* const kExitCaptionChinese = "minigame/chinese/x_t_5.png";
const char* const kExitCaptionOther = "minigame/english/x_t_5.png";
const engine::Point kRestartPlace{260, 65};
const char* const kClockPicture = "minigame/common/x_pic_1.png";
const char* const kClockDigits = "minigame/common/x_t_6.png";
constexpr float kClockLabelY = 80;
// Filled with 3, 2, 1 and 0 in turn, so four pictures are needed.
const char* const kCountdownPicture = "minigame/common/daojishi_%d.png";
const char* const kCountdownSound = "minigame/music/Common_countdown.wav";
const char* const kGoSound = "minigame/music/Common_countdown_go.wav";
// Found through the search path "minigame".
const char* const kTickSound = "music/counter.wav";

// The game shares the background's level, so it is drawn in front only because it is added later.
constexpr int kBackgroundZ = 0;
constexpr int kGameZ = 0;
constexpr int kCountdownZ = 10;
constexpr int kBarZ = 100;
constexpr int kCountdownSpriteTag = 100;
// One more than `countdownStart`, because picture 0 takes a second too. With fewer repeats
// `beginPlay` would never be reached; with more it would run again.
constexpr int kCountdownSteps = 4;
constexpr float kCountdownStepSeconds = 1.0f;
constexpr float kCountdownStartScale = 0.2f;
const engine::Colour3 kDisabledTint{150, 150, 150};
constexpr int kCoinsPerPoint = 4;

}  // namespace

CLittleGameScene::CLittleGameScene() {
    // The callback captures `this`, so the destructor has to remove the observer before the scene
    // is gone.
    engine::NotificationCentre::getInstance().addObserver(
        this, [this](engine::RefCounted* sender) { onBannerShow(sender); }, kBannerNotification);
    const engine::Size window = miniGameWindow();

    bgSprite = brx_CreateSprite(kBackground);
    bgSprite->setPosition(window.width / 2, window.height / 2);
    addChild(bgSprite, kBackgroundZ);

    topBar = createMiniGameTopBar();
    addChild(topBar, kBarZ);
    engine::Sprite* scoreIcon = brx_CreateSprite(kScoreIcon);
    scoreIcon->setPosition(miniGameScaled(kScoreIconPlace.x, kScoreIconPlace.y));
    topBar->addChild(scoreIcon);
    scoreLabel = createDigitLabel(kScoreDigits, 0);
    // Anchored at its left edge, so a longer number grows to the right, away from the icon.
    scoreLabel->setAnchorPoint({0, 0.5f});
    scoreLabel->setHorizontalAlignment(engine::HorizontalAlignment::Left);
    scoreLabel->setPosition(miniGameScaled(kScoreLabelPlace.x, kScoreLabelPlace.y));
    topBar->addChild(scoreLabel);

    // The back-most touch hook stays on, claiming nothing.
    enableTopTouch = true;

    buildBottomBar();

    countdownSprite = engine::Sprite::create();
    countdownSprite->setPosition(window.width / 2, window.height / 2);
    countdownSprite->setTag(kCountdownSpriteTag);
    addChild(countdownSprite, kCountdownZ);

    // A banner already up may have been announced before this scene observed it, so its state is
    // asked for once here. `topBar` must exist by then.
    if (CPlatformDelegate::getInstance()->getIsBannerShow()) onBannerShow(nullptr);
}

CLittleGameScene::~CLittleGameScene() {
    engine::NotificationCentre::getInstance().removeObserver(this, kBannerNotification);
}

void CLittleGameScene::buildBottomBar() {
    const float middle = miniGameWindow().width / 2;
    engine::Sprite* leftHalf = brx_CreateSprite(kBottomBar);
    // The halves meet at the window's middle: this one is anchored at its bottom right corner, the
    // other at its bottom left and flipped.
    leftHalf->setAnchorPoint({1, 0});
    leftHalf->setPosition(middle, 0);
    addChild(leftHalf, kBarZ);
    engine::Sprite* rightHalf = brx_CreateSprite(kBottomBar);
    rightHalf->setAnchorPoint({0, 0});
    rightHalf->setPosition(middle, 0);
    rightHalf->setFlippedX(true);
    addChild(rightHalf, kBarZ);

    restartCaption = brx_CreateSprite(kRestartCaption);
    restartButton = brxUISpriteEx::create(kButtonPicture, restartCaption);
    const engine::Point restartPlace = miniGameScaled(kRestartPlace.x, kRestartPlace.y);
    restartButton->setPosition(restartPlace);
    // The caption takes the button's tint.
    restartButton->setCascadeColourEnabled(true);
    restartButton->setEndTouchCallback(engine::CallFunction::create([this] { onStartGame(); }));
    leftHalf->addChild(restartButton);
    // Stays off until `beginPlay`; `onStartGame` switches it off again for each countdown.
    setRestartEnabled(false);

    // The mirror image of the restart button about the window's centre.
    exitButton = brxUISpriteEx::create(kButtonPicture,
                                       brx_CreateSprite(pictureInLanguage(kExitCaptionChinese, kExitCaptionOther)));
    // With halves 400 wide and restart at x 260, restart sits 140 left of the middle; exit gets x
    // 400 - 260 = 140 in the right half, so 140 right of the middle.
    exitButton->setPosition(rightHalf->getContentSize().width - restartPlace.x, restartPlace.y);
    exitButton->setEndTouchCallback(engine::CallFunction::create([this] { onkeyBack(); }));
    rightHalf->addChild(exitButton);
}

void CLittleGameScene::setGame(CMiniGame* newGame) {
    if (!newGame) return;
    gameTag = newGame->getTag();
    // Set before `onStartGame`, so that the game's `initGame` can already reach its host.
    newGame->scene = this;
    addChild(newGame, kGameZ);
    game = newGame;
    remainingTime = static_cast<float>(game->timeLimitSeconds);
    lowTime = false;
    // The clock has to exist before `onStartGame`, which writes the full time into its label.
    if (game->hasTimeLimit) addClock();
    onStartGame();
}

void CLittleGameScene::addClock() {
    engine::Sprite* clock = brx_CreateSprite(kClockPicture);
    const engine::Size clockSize = clock->getContentSize();
    clock->setPosition(miniGameWindow().width / 2, clockSize.height / 2);
    addChild(clock, kBarZ);
    clockLabel = createDigitLabel(kClockDigits, game->timeLimitSeconds);
    clockLabel->setPosition(clockSize.width / 2, miniGameScaled(0, kClockLabelY).y);
    clock->addChild(clockLabel);
}

void CLittleGameScene::onStartGame() {
    if (!game) return;
    // Reset before `initGame`, so a change the game makes to `remainingTime` in there is kept.
    remainingTime = static_cast<float>(game->timeLimitSeconds);
    game->initGame();
    showNumber(clockLabel, game->timeLimitSeconds);

    // A tick still pending from the last play would sound in this countdown.
    unschedule(clockKey);
    unschedule(tickKey);
    showNumber(scoreLabel, 0);

    setRestartEnabled(false);
    running = false;

    // A sequence left from an earlier countdown would lower the tag as well, and the two together
    // would skip pictures and start the play early.
    countdownSprite->stopAllActions();
    countdownSprite->setVisible(true);
    countdownSprite->setOpacity(255);
    countdownSprite->setScale(kCountdownStartScale);
    countdownSprite->setSpriteFrame(brx_GetSpriteFrame(numberedName(kCountdownPicture, countdownStart)));
    // Replaces the tag given in the constructor: from here the tag is the countdown's counter.
    countdownSprite->setTag(countdownStart);

    // Each second: the picture shows fully, then fades and grows for a second; then the step.
    engine::Sequence* second =
        engine::Sequence::create(engine::CallFunction::create([this] { countdownSprite->setOpacity(255); }),
                                 engine::Spawn::create(engine::Delay::create(kCountdownStepSeconds),
                                                       engine::FadeOut::create(kCountdownStepSeconds),
                                                       engine::ScaleTo::create(kCountdownStepSeconds, 1.0f)),
                                 engine::CallFunction::create([this] { onCountdownStep(); }));
    // Picture 3 has the first second, 2, 1 and 0 the next three, and `beginPlay` runs after about
    // 4 seconds.
    countdownSprite->runAction(engine::Repeat::create(second, kCountdownSteps));
}

// Tag 3 leads to picture 2, tag 2 to picture 1 and tag 1 to picture 0; tag 0 starts the play. The
// scale is put back here because `ScaleTo` left the sprite at full size, while the opacity is put
// back by the sequence's first action.
void CLittleGameScene::onCountdownStep() {
    const int step = countdownSprite->getTag();
    countdownSprite->setTag(step - 1);
    if (step <= 0) {
        beginPlay();
        return;
    }
    brx_PlayEffect(kCountdownSound, false, false);
    countdownSprite->setScale(kCountdownStartScale);
    countdownSprite->setSpriteFrame(brx_GetSpriteFrame(numberedName(kCountdownPicture, step - 1)));
}

void CLittleGameScene::beginPlay() {
    game->started = true;
    countdownSprite->setVisible(false);
    running = true;
    schedule([this](float dt) { update(dt); }, clockInterval, clockKey);
    brx_PlayEffect(kGoSound, false, false);
    setRestartEnabled(true);
}

void CLittleGameScene::setRestartEnabled(bool enabled) {
    restartButton->touchEnabled = enabled;
    restartButton->setColour(enabled ? engine::Colour3::white : kDisabledTint);
}

void CLittleGameScene::update(float dt) {
    // A game that holds the clock also freezes the score label and the `isOver` check, not just
    // the time.
    if (!game || !game->clockRunning) return;
    if (game->hasTimeLimit) {
        remainingTime -= dt;
        // In a 45-second play this first holds after about 37 seconds, and the first tick sounds a
        // second later, with about 7 left.
        if (remainingTime <= lowTimeSeconds) {
            lowTime = true;
            // The scheduler keeps a tick that is already pending, so ticks come about once a
            // second and never closer than `tickDelay`.
            scheduleOnce([this](float elapsed) { playCountSound(elapsed); }, tickDelay, tickKey);
        }
        if (remainingTime <= 0) remainingTime = 0;
        // The fraction is cut off: 44.8 shows as 44, and the last part of a second shows 0 while
        // the play still runs.
        showNumber(clockLabel, static_cast<int>(remainingTime));
    }
    showNumber(scoreLabel, game->score);
    // Without a time limit `remainingTime` keeps its starting value unless the game changes it, so
    // `isOver` is what ends the play.
    if (remainingTime <= 0 || game->isOver) endPlay();
}

void CLittleGameScene::endPlay() {
    // The clock must stop here: the end condition still holds, so another update would open a
    // second panel.
    unschedule(clockKey);
    // A tick asked for in the last update would sound over the score panel.
    unschedule(tickKey);
    running = false;

    auto* panel = new CScorePanel();
    if (!engine::autoreleasedIfInitialised(panel, panel->init())) return;
    // A score of 12 gives 48 coins. The stored number replaces that of the play before; it is not
    // a running total.
    const int coins = game->score * kCoinsPerPoint;
    engine::SettingsStore::getInstance()->setIntegerForKey(addGoldKey, coins);
    panel->setScoreInfo(game->score, coins, game->getTag());
    panel->setCloseBtnCall(engine::CallFunction::create([this] { onkeyBack(); }));
    panel->show(this);
}

void CLittleGameScene::playCountSound(float) { brx_PlayEffect(kTickSound, false, false); }

void CLittleGameScene::onBannerShow(engine::RefCounted*) { moveTopBarBelowBanner(topBar); }

void CLittleGameScene::onkeyBack() {
    // A second pop would also take the scene underneath off the stack.
    if (backPressed) return;
    backPressed = true;
    engine::Director::getInstance()->popScene();
}

void CLittleGameScene::onExit() {
    running = false;
    unschedule(clockKey);
    unschedule(tickKey);
    CSceneEx::onExit();
}

bool CLittleGameScene::top_touchBegin(engine::Touch*, engine::Event*) { return false; }

void CLittleGameScene::onPauseBtn() {
    // During the countdown and after the end `running` is false, so a pause changes nothing then.
    // `remainingTime` is left alone, so the clock goes on from the same value.
    if (!running) return;
    unschedule(clockKey);
    running = false;
}

void CLittleGameScene::onResumeGame() {
    running = true;
    schedule([this](float dt) { update(dt); }, clockInterval, clockKey);
}

void CLittleGameScene::onExitGame() { onkeyBack(); }
