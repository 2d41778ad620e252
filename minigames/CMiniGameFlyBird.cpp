/*
 * Runs a flight that lasts from the first accepted tap to doGameOver. The constructor and initGame
 * only set the stage and ask for the tip; showTip lets taps in, and the first tap turns on the
 * frame update, the wave timer and the clock. From then on update moves the bird and the pickups
 * and settles at most one taken pickup a frame. The tag set in createItem carries a pickup's kind
 * to takeItem and showFeedback.
 */
#include "minigames/CMiniGameFlyBird.h"

#include <cmath>
#include <cstdlib>

#include "engine/action/Delay.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/gfx/FrameAnimation.h"
#include "engine/gfx/Sprite.h"
#include "guilib/Classes/gui/CBackgroundControl.h"
#include "guilib/Classes/gui/brxAnimationFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"
#include "minigames/CLittleGameScene.h"
#include "minigames/MiniGamePlayFunctions.h"

namespace {

// The bird is drawn over the items, and the tip and the feedback over the bird.
constexpr int kBackgroundZ = 0;
constexpr int kItemZ = 0;
constexpr int kBirdZ = 3;
constexpr int kTipZ = 4;
constexpr int kFeedbackZ = 4;
constexpr int kBirdFrames = 5;
constexpr float kBirdFrameSeconds = 0.075f;
constexpr float kTipBlinkSeconds = 0.3f;
constexpr float kFeedbackSeconds = 1.5f;
constexpr float kFeedbackRise = 50;
constexpr float kRiseHeight = 800;
constexpr int kKinds = 4;

// Per kind: its picture (found through the search path "minigame/BirdFly") and the picture
// shown when the bird takes it (none for the deadly kind).
struct ItemLook {
    const char* picture;
    const char* feedback;
};

// Built on first use and kept for the life of the process.
const ItemLook* itemLooks() {
    // The order must follow ItemKind, because createItem and showFeedback use the kind as the
    // index: entry 2 is Deadly, the one without feedback.
    static const ItemLook looks[kKinds] = {
        {"x_ic_31.png", "minigame/BirdFly/x_t_28.png"},
        {"x_ic_32.png", "minigame/BirdFly/x_t_30.png"},
        {"x_ic_29.png", nullptr},
        {"x_ic_30.png", "minigame/BirdFly/x_t_29.png"},
    };
    return looks;
}

float scaleX() { return brxUiGlobalData::getInstance()->layoutScaleX; }
float scaleY() { return brxUiGlobalData::getInstance()->layoutScaleY; }

engine::Point birdStart() {
    // Shares of the window keep the start in proportion: 640 × 960 gives about (120, 680).
    const engine::Size window = miniGameWindow();
    return {0.1875f * window.width, 0.708f * window.height};
}

}  // namespace

CMiniGameFlyBird::CMiniGameFlyBird() {
    spareFlag = false;
    timeLimitSeconds = 30;
    const engine::Size window = miniGameWindow();

    background = CBackgroundControl::create(backgroundPicture, backgroundPicture, CBackgroundControl::Horizontal);
    // The pictures are laid end to end from the control's origin: its position is that origin.
    background->setAnchorPoint({0, 0});
    background->setPositionY(0.7f * background->getContentSize().height - window.height / 2);
    background->setMoveSpeed(static_cast<int>(0.3125f * window.width));
    addChild(background, kBackgroundZ);

    bird = engine::Sprite::create();
    bird->setPosition(birdStart());
    addChild(bird, kBirdZ);
    startScenery();

    tip = brx_CreateSprite(tipPicture);
    tip->setPosition(250 * scaleX(), 650 * scaleY());
    tip->setVisible(false);
    addChild(tip, kTipZ);
    scheduleOnce([this](float) { showTip(); }, tipDelay, tipKey);
}

void CMiniGameFlyBird::startScenery() {
    background->start();
    // Both the constructor and initGame come through here, so a flap already running is stopped
    // first; otherwise two animations would run on the bird.
    bird->stopAllActionsByTag(flapTag);
    engine::Action* flap =
        engine::RepeatForever::create(brx_CreateAni(birdFrames, 0, kBirdFrames, kBirdFrameSeconds, false));
    flap->setTag(flapTag);
    bird->runAction(flap);
}

void CMiniGameFlyBird::showTip() {
    tip->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(kTipBlinkSeconds), engine::FadeIn::create(kTipBlinkSeconds))));
    tip->setVisible(true);
    // Set together with the tip's appearance, because TouchBegin refuses taps until then and takes
    // a visible tip as the sign of a flight not yet begun.
    started = true;
}

void CMiniGameFlyBird::initGame() {
    CMiniGame::initGame();
    waveCount = 0;
    clockRunning = false;
    flightScore = 0;
    unschedule(waveKey);
    // The bird hangs still until the first tap. speedY needs no reset, since that tap sets it
    // before the next update can use it.
    unscheduleUpdate();
    bird->setPosition(birdStart());
    // A restart after the flight stopped (in the gap before the host notices the end) must
    // not leave the bird and the background frozen.
    startScenery();
    for (engine::Sprite* pickup : pickups) removeChild(pickup, true);
    pickups.clear();
    tip->stopAllActions();
    // The blink may have been stopped halfway through a fade, which would leave the tip faint the
    // next time it shows.
    tip->setOpacity(255);
    tip->setVisible(false);
    // A tip timer still pending keeps its time; asking again adds no second one.
    scheduleOnce([this](float) { showTip(); }, tipDelay, tipKey);
}

void CMiniGameFlyBird::onEnter() {
    CMiniGame::onEnter();
    addGameTouchListener(this, {[this](engine::Touch* t, engine::Event* e) { return TouchBegin(t, e); }, {}, {}, {}});
}

void CMiniGameFlyBird::onExit() {
    removeGameTouchListeners(this);
    CMiniGame::onExit();
}

bool CMiniGameFlyBird::TouchBegin(engine::Touch*, engine::Event*) {
    if (!started) return false;
    // Hiding the tip is also what keeps this block to one run per play: later taps find it hidden
    // and only set the speed.
    if (tip->isVisible()) {
        tip->stopAllActions();
        tip->setVisible(false);
        scheduleUpdate();
        schedule([this](float elapsed) { createItem(elapsed); }, waveInterval, waveKey);
        createItem(0);
        clockRunning = true;
    }
    // The speed is replaced, not added to, so quick taps do not pile up. At a layout factor of 1 a
    // tap climbs for 1000 / 2400, about 0.42 s, and gains about 208 points of height.
    speedY = tapSpeed * scaleY();
    return true;
}

// Without a scene the time reads as 1, so the check for used-up time in update does not end the
// flight, and setting the time does nothing.
float CMiniGameFlyBird::remainingTime() const { return scene ? scene->remainingTime : 1; }

void CMiniGameFlyBird::setRemainingTime(float seconds) {
    if (scene) scene->remainingTime = seconds;
}

void CMiniGameFlyBird::update(float dt) {
    // The sum is kept as a float because one frame earns only a fraction of a point, about 0.03 at
    // 60 frames a second; the score shows the whole part, so 1.7 s of flight gives 3.4 and a score
    // of 3.
    flightScore += 2 * dt;
    score = static_cast<int>(flightScore);

    const float sx = scaleX();
    const float sy = scaleY();
    speedY += -gravity * sy * dt;
    bird->setPositionY(bird->getPositionY() + speedY * dt);
    if (bird->getPositionY() < floorY * sy) {
        bird->setPositionY(floorY * sy);
        // Zero time tells the host that the play is over, while doGameOver stops the motion at
        // once. Returning here keeps a pickup from being taken in the same frame and adding time
        // again.
        setRemainingTime(0);
        doGameOver();
        return;
    }
    // Only the position is capped. The speed stays as it was, so the bird rests against the
    // ceiling until gravity has turned the speed downwards.
    const float ceiling = 0.8f * miniGameWindow().height;
    if (bird->getPositionY() > ceiling) bird->setPositionY(ceiling);

    for (auto it = pickups.begin(); it != pickups.end();) {
        engine::Sprite* item = *it;
        item->setPositionX(item->getPositionX() - drift * sx * dt);
        if (item->getPosition().distance(bird->getPosition()) < reach * sy) {
            const int kind = item->getTag();
            takeItem(kind);
            // Catches the deadly item and also a time loss that uses up the clock, such as 2 s
            // left minus 3.
            if (remainingTime() <= 0) doGameOver();
            showFeedback(kind);
            // The erase makes the iterator invalid, which is fine only because the method returns
            // before the loop could use it again.
            pickups.erase(it);
            removeChild(item, true);
            // One item a frame; the ones after it wait for the next.
            return;
        }
        if (item->getPositionX() < leftEdge * sy) {
            // Off screen for good: it leaves the game, so items never pile up over a play.
            it = pickups.erase(it);
            removeChild(item, true);
            continue;
        }
        ++it;
    }
}

void CMiniGameFlyBird::takeItem(int kind) {
    switch (kind) {
        case TimeLift:
            speedY = liftSpeed;
            setRemainingTime(remainingTime() + 1);
            break;
        case TimeLoss:
            setRemainingTime(remainingTime() - 3);
            break;
        case Deadly:
            setRemainingTime(0);
            break;
        case TimeBonus:
            setRemainingTime(remainingTime() + 3);
            break;
        default:
            break;
    }
}

void CMiniGameFlyBird::showFeedback(int kind) {
    // A kind outside the table or without a feedback picture shows nothing.
    if (kind < 0 || kind >= kKinds || !itemLooks()[kind].feedback) return;
    const engine::Size window = miniGameWindow();
    engine::Sprite* feedback = brx_CreateSprite(itemLooks()[kind].feedback);
    feedback->setPosition(0.5f * window.width, 0.5f * window.height);
    addChild(feedback, kFeedbackZ);
    feedback->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kFeedbackSeconds, {0, kFeedbackRise * scaleY()}),
                              engine::FadeOut::create(kFeedbackSeconds)),
        engine::RemoveSelf::create()));
}

void CMiniGameFlyBird::createItem(float) {
    const engine::Size window = miniGameWindow();
    // This draw stands for later waves and for one in five of the first two. Over those two waves,
    // lift and deadly therefore come up 45 % of the time each (40 % forced, 5 % from this draw)
    // and the other two kinds 5 % each.
    long kind = lrand48() % kKinds;
    ++waveCount;
    // The first two waves mostly bring a lift or a deadly item, half each.
    if (waveCount <= 2 && lrand48() % 100 <= 79) kind = lrand48() % 100 < 50 ? TimeLift : Deadly;
    // The draw gives 10 to 39, and the whole division turns that into 1, 2 or 3, equally often.
    const long count = ((lrand48() % 30) + 10) / 10;

    for (long i = 0; i < count; ++i) {
        engine::Sprite* item = brx_CreateSprite(itemLooks()[kind].picture);
        const float x = window.width + (i + 1) * 0.32f * window.width;
        // Anywhere from 0.3 to 0.8 of the window's height, the upper end being the bird's ceiling;
        // the branches below replace it for three of the kinds.
        float y = static_cast<float>(lrand48() % static_cast<long>(0.5f * window.height)) + 0.3f * window.height;
        item->setTag(static_cast<int>(kind));
        if (kind == TimeLift || kind == TimeLoss) {
            y = 0.21f * window.height;
            const long g = lrand48();
            const long h = lrand48();
            // These two kinds start low and climb for 5.0 to 8.4 s (50 to 84 tenths), each item of
            // the wave setting off a second after the one before it.
            const float seconds = static_cast<float>(g % 35 + 50) / 10;
            const float sideways = -static_cast<float>(h % static_cast<long>(0.625f * window.width));
            item->runAction(
                engine::Sequence::create(engine::Delay::create(static_cast<float>(i) + 0.5f),
                                         engine::MoveBy::create(seconds, {sideways, kRiseHeight * scaleY()})));
        } else if (kind == Deadly) {
            // Between 0.6 and 0.8 of the height, right below the ceiling, so staying at the top is
            // no way around the deadly items.
            y = 0.6f * window.height + static_cast<float>(lrand48() % static_cast<long>(0.2f * window.height));
        }
        item->setPosition(x, y);
        addChild(item, kItemZ);
        pickups.push_back(item);
    }
}

// Leaves the clock and the pickups alone: update calls it once the time has been set to 0 or found
// used up, and initGame clears the items.
void CMiniGameFlyBird::doGameOver() {
    unscheduleUpdate();
    unschedule(waveKey);
    bird->stopAllActionsByTag(flapTag);
    background->stop();
}
