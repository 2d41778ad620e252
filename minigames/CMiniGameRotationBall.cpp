/*
 * Keeps a queue of turning rings, outer first, and turns it over by one ring per counted press.
 * After the start delay the rings begin to turn and the front one gets the two callbacks; both
 * lead to `addNewBall`, which drops the front, appends a small ring at the back and hands the
 * callbacks to the new front. `period` and `negativeTurn` carry over from ring to ring, so speed
 * and sense follow from the order in which rings are started.
 */
#include "minigames/CMiniGameRotationBall.h"

#include <cstdlib>

#include "engine/action/CallFunction.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "foundation/CPlatformDelegate.h"
#include "guilib/Classes/gui/brxSoundFunctions.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CBallTable.h"
#include "minigames/CLittleGameScene.h"
#include "minigames/MiniGamePlayFunctions.h"

namespace {

constexpr float kLeavingScale = 1.6f;
constexpr float kLeavingSeconds = 0.3f;
constexpr float kNewRingScale = 0.01f;
constexpr float kRegroupSeconds = 0.2f;
constexpr int kRegroupTag = 21;

}  // namespace

void CMiniGameRotationBall::initGame() {
    CMiniGame::initGame();
    negativeTurn = lrand48() % 100 < 50;
    score = 0;
    period = firstPeriod;
    for (CBallTable* ring : rings) removeChild(ring, true);
    rings.clear();
    ringScales = {1.2f, 0.6f, 0.2f};
    for (int i = 0; i < ringCount; ++i) rings.push_back(makeRing(ringScales[i]));
    // A start still pending from an earlier set-up is dropped, so the delay counts from this one.
    unschedule(startKey);
    scheduleOnce([this](float) { startPlay(); }, startDelay, startKey);
}

CBallTable* CMiniGameRotationBall::makeRing(float scale) {
    const engine::Size window = miniGameWindow();
    CBallTable* ring = CBallTable::create();
    ring->initWithCount(ballsPerRing);
    ring->setPosition(0.5f * window.width, 0.5f * window.height);
    ring->setScale(scale);
    addChild(ring);
    return ring;
}

void CMiniGameRotationBall::startTurning(CBallTable* ring) {
    // The period is fixed when the action is created: a later drop speeds up new rings only.
    // Because the sense flips after each start, the first three rings turn, for example, +360,
    // -360, +360 and the next new one -360.
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(period, negativeTurn ? -360.0f : 360.0f)));
    negativeTurn = !negativeTurn;
}

void CMiniGameRotationBall::listenToOuterRing() {
    if (rings.empty()) return;
    rings.front()->setErrorCall(engine::CallFunction::create([this] { onError(); }));
    rings.front()->setRightCall(engine::CallFunction::create([this] { onRight(); }));
}

void CMiniGameRotationBall::startPlay() {
    for (CBallTable* ring : rings) startTurning(ring);
    listenToOuterRing();
}

void CMiniGameRotationBall::onRight() {
    ++score;
    addNewBall();
}

void CMiniGameRotationBall::onError() {
    // With 4 s left the clock goes straight to 0 and the ring is not replaced; with exactly 5 s
    // the normal penalty applies and also leaves 0. Without a scene there is no clock to charge.
    if (scene && scene->remainingTime < penaltySeconds) {
        if (!rings.empty()) rings.front()->stopTakingPresses();
        scene->remainingTime = 0;
        return;
    }
    brx_PlayEffect(errorSound, false, false);
    addNewBall();
    CPlatformDelegate::getInstance()->doShake(shakeStrength);
    if (scene) scene->remainingTime -= penaltySeconds;
}

void CMiniGameRotationBall::addNewBall() {
    if (rings.empty()) return;
    CBallTable* leaving = rings.front();
    // The leaving ring is out of the list but stays a child until its sequence removes it 0.3 s
    // later.
    rings.erase(rings.begin());
    // A leaving ring takes no more presses: one press counts once, and no ring is skipped.
    leaving->stopTakingPresses();
    leaving->runAction(engine::Sequence::create(engine::ScaleTo::create(kLeavingSeconds, kLeavingScale),
                                                engine::RemoveSelf::create()));
    for (brxUISpriteEx* ball : leaving->getAllBall()) ball->runAction(engine::FadeOut::create(kLeavingSeconds));

    // The drop comes before the new ring starts, so the first replacement already turns in 4.9 s
    // instead of 5.
    if (period > fastestPeriod) period -= periodDrop;
    CBallTable* newRing = makeRing(kNewRingScale);
    startTurning(newRing);
    rings.push_back(newRing);

    // Every ring moves up one place: the one at 0.6 grows to 1.2, the one at 0.2 to 0.6 and the
    // new one from 0.01 to 0.2.
    for (std::size_t place = 0; place < rings.size() && place < ringScales.size(); ++place) {
        // Stopping by tag ends only an unfinished regrouping from a quick earlier press; the
        // endless turning goes on.
        rings[place]->stopActionByTag(kRegroupTag);
        engine::Action* regroup = engine::ScaleTo::create(kRegroupSeconds, ringScales[place]);
        regroup->setTag(kRegroupTag);
        rings[place]->runAction(regroup);
    }
    listenToOuterRing();
}
