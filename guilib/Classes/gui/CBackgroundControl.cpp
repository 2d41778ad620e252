/*
 * Scrolls two sprites as one strip and can change the time scale of the whole scheduler for a
 * while. The constructor creates both sprites and lays them out; after start, each update moves
 * them by the same distance and puts one that has left the screen behind the other. A speed-up
 * sets the shared time scale and leaves a keyed timer to undo it, and leaving the scene cancels
 * that timer and restores the scale itself.
 */
#include "guilib/Classes/gui/CBackgroundControl.h"

#include "engine/action/CallFunction.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

namespace {

// Scheduling and cancelling the restore timer both go through this key.
const char* const kRestoreTimeKey = "_restoreTime";

// Gives the sprite the picture of a file, when the file can be loaded.
void takePictureOf(engine::Sprite* sprite, const std::string& file) {
    // The loaded sprite only carries the frame across; the existing child stays in place, so its
    // parent and flip are kept.
    engine::Sprite* loaded = brx_LoadSpriteFromFile(file);
    if (loaded) sprite->setSpriteFrame(loaded->getSpriteFrame());
}

// A picture's extent along the direction of scrolling.
float lengthAlong(const engine::Size& size, bool vertical) { return vertical ? size.height : size.width; }

// Whether a picture whose centre lies there has left the screen: a vertical one once its centre
// has reached minus half its length, a horizontal one only once the centre has passed that.
bool hasLeftScreen(float centre, float length, bool vertical) {
    return vertical ? centre <= -length / 2 : centre < -length / 2;
}

}  // namespace

CBackgroundControl* CBackgroundControl::create(const std::string& image1, const std::string& image2,
                                               EBgDirection direction) {
    auto* control = new CBackgroundControl(image1, image2, direction);
    control->init();
    control->autorelease();
    return control;
}

// Both sprites must exist before the layout, which reads their sizes.
CBackgroundControl::CBackgroundControl(const std::string& image1, const std::string& image2, EBgDirection bgDirection)
    : direction(bgDirection) {
    firstSprite = brx_CreateSprite(image1);
    secondSprite = brx_CreateSprite(image2);
    addChild(firstSprite, 0);
    addChild(secondSprite, 0);
    initShow();
}

CBackgroundControl::~CBackgroundControl() {
    engine::assignRetained(speedUpEndCall, static_cast<engine::CallFunction*>(nullptr));
}

void CBackgroundControl::initShow() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The resolved direction replaces Automatic for good, so a later setImage keeps it. A square
    // window counts as vertical.
    if (direction == Automatic) direction = window.width > window.height ? Horizontal : Vertical;
    const engine::Size first = firstSprite->getContentSize();
    const engine::Size second = secondSprite->getContentSize();
    if (direction == Vertical) {
        firstSprite->setPosition(window.width / 2, first.height / 2);
        // With heights of 800 and 600 the centres lie at 400 and 1100, so the pictures meet at
        // 800.
        secondSprite->setPosition(window.width / 2, first.height + second.height / 2);
        setContentSize({first.width, first.height + second.height});
    } else {
        firstSprite->setPosition(first.width / 2, window.height / 2);
        secondSprite->setPosition(first.width + second.width / 2, window.height / 2);
        setContentSize({first.width + second.width, first.height});
    }
}

void CBackgroundControl::setImage(const std::string& image1, const std::string& image2) {
    takePictureOf(firstSprite, image1);
    takePictureOf(secondSprite, image2);
    initShow();
}

void CBackgroundControl::start() {
    firstSprite->resume();
    scheduleUpdate();
}

void CBackgroundControl::stop() {
    firstSprite->pause();
    unscheduleUpdate();
}

void CBackgroundControl::setFlipedX(bool flipped) {
    firstSprite->setFlippedX(flipped);
    secondSprite->setFlippedX(flipped);
}

void CBackgroundControl::speedUpByTime(float duration, float factor) {
    // For 5 real seconds at factor 2 the timer is set to 10 scaled seconds, which pass in 5 real
    // ones.
    setGameSpeed(factor);
    // The timer counts scaled seconds, so duration × factor of them pass in duration real ones.
    scheduleOnce([this](float dt) { _restoreTime(dt); }, duration * factor, kRestoreTimeKey);
}

void CBackgroundControl::_restoreTime(float) {
    if (speedUpEndCall) {
        // The end action runs while the speed-up still holds, with this control as its target.
        speedUpEndCall->setTarget(this);
        speedUpEndCall->execute();
    }
    setGameSpeed(1.0f);
}

engine::CallFunction* CBackgroundControl::getSpeedUpEndCall() const { return speedUpEndCall; }

void CBackgroundControl::setSpeedUpEndCall(engine::CallFunction* action) {
    engine::assignRetained(speedUpEndCall, action);
}

void CBackgroundControl::onExit() {
    // The speed-up ends with the exit; a later return to a scene must not end it a second time.
    unschedule(kRestoreTimeKey);
    // The scale is reset even when no speed-up is running, and the end action does not run on this
    // path.
    setGameSpeed(1.0f);
    engine::Node::onExit();
}

void CBackgroundControl::update(float dt) {
    const bool vertical = direction == Vertical;
    engine::Point first = firstSprite->getPosition();
    engine::Point second = secondSprite->getPosition();
    // The references write into the two local points, so one piece of code serves both axes and
    // the other coordinate stays unchanged.
    float& firstCentre = vertical ? first.y : first.x;
    float& secondCentre = vertical ? second.y : second.x;
    const float firstLength = lengthAlong(firstSprite->getContentSize(), vertical);
    const float secondLength = lengthAlong(secondSprite->getContentSize(), vertical);
    const float distance = static_cast<float>(moveSpeed) * dt;
    firstCentre -= distance;
    secondCentre -= distance;
    // Both centres have moved before either is tested, so the jump uses the neighbour's new place.
    // With two pictures 800 high at -360 and 440, a step of 50 gives -410 and 390; the first is
    // past -400 and goes to 390 + 800 = 1190, edge to edge with the second.
    if (hasLeftScreen(firstCentre, firstLength, vertical)) firstCentre = secondCentre + secondLength;
    if (hasLeftScreen(secondCentre, secondLength, vertical)) secondCentre = firstCentre + firstLength;
    firstSprite->setPosition(first);
    secondSprite->setPosition(second);
}

void CBackgroundControl::setGameSpeed(float scale) {
    engine::Director::getInstance()->getScheduler()->setTimeScale(scale);
}
