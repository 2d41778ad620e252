/*
 * Runs a prop through one drag. takeFromItem loads the return data from a tray item, dragByTouch
 * shifts the prop until the snap test passes, and letGo sends it home. Both flights end in a
 * CallFunction that calls an arrival method, which updates the flags before running the owner's
 * callback. isMoving gates the whole path: while it is set, touches neither drag the prop nor send
 * it home, so after a snap only a direct toOriginPos call brings it back.
 */
#include "kit/SelProp.h"

#include <utility>

#include "engine/action/CallFunction.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/RefCounted.h"
#include "engine/input/Touch.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/SpriteFunctions.h"

namespace {

// The fixed snap point of the stations that do not test their aim: 160 design points above the
// window's centre.
constexpr float kFixedSnapPointY = 160.0f;

}  // namespace

SelProp* SelProp::create(const std::string& image) {
    auto* prop = new SelProp();
    prop->init(image);
    prop->autorelease();
    return prop;
}

SelProp::~SelProp() { engine::assignRetained(bindedNode, static_cast<engine::Node*>(nullptr)); }

bool SelProp::init(const std::string& image) {
    Sprite::init();
    // A name that matches nothing gives an empty frame, which leaves the prop an empty sprite.
    initWithSpriteFrame(createSp(image)->getSpriteFrame());
    initData();
    return true;
}

void SelProp::initData() {
    orginPos = {};
    originScale = 1.0f;
    isMoving = false;
    // Goes through the setter so that a node held from earlier use is released; a plain null
    // assignment would leak that reference.
    setBindedNode(nullptr);
    aimWorldPos = {};
    effectRadius = 100;
    isInAimPos = false;
    needRemoveSelf = true;
    toAimPosCallBack = nullptr;
    toOriginPosCallBack = nullptr;
    extraData = -1;
}

engine::Point SelProp::getOrginPos() { return orginPos; }
void SelProp::setOrginPos(const engine::Point& position) { orginPos = position; }
float SelProp::getOriginScale() { return originScale; }
void SelProp::setOriginScale(float scale) { originScale = scale; }
bool SelProp::getIsMoving() { return isMoving; }
void SelProp::setIsMoving(bool moving) { isMoving = moving; }
engine::Node* SelProp::getBindedNode() { return bindedNode; }
void SelProp::setBindedNode(engine::Node* node) { engine::assignRetained(bindedNode, node); }
engine::Point SelProp::getAimWorldPos() { return aimWorldPos; }
void SelProp::setAimWorldPos(const engine::Point& position) { aimWorldPos = position; }
int SelProp::getEffectRadius() { return effectRadius; }
void SelProp::setEffectRadius(int radius) { effectRadius = radius; }
bool SelProp::getIsInAimPos() { return isInAimPos; }
void SelProp::setIsInAimPos(bool inAim) { isInAimPos = inAim; }
bool SelProp::getNeedRemoveSelf() { return needRemoveSelf; }
void SelProp::setNeedRemoveSelf(bool needRemove) { needRemoveSelf = needRemove; }
SelProp::ToAimPosCallBack SelProp::getToAimPosCallBack() { return toAimPosCallBack; }
void SelProp::setToAimPosCallBack(ToAimPosCallBack callBack) { toAimPosCallBack = std::move(callBack); }
SelProp::ToOriginPosCallBack SelProp::getToOriginPosCallBack() { return toOriginPosCallBack; }
void SelProp::setToOriginPosCallBack(ToOriginPosCallBack callBack) { toOriginPosCallBack = std::move(callBack); }
int SelProp::getExtraData() { return extraData; }
void SelProp::setExtraData(int data) { extraData = data; }

engine::Point SelProp::getWorldPos() const {
    engine::Node* parent = getParent();
    return parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
}

// Dividing by a fixed speed keeps the pace equal for near and far targets: 500 points take 0.5 s,
// and a prop already on the spot takes 0 s.
float SelProp::flightSeconds(const engine::Point& to) const { return getWorldPos().distance(to) / flightSpeed; }

bool SelProp::canPlaceInRightPos(const engine::Point&, bool useAim) {
    const engine::Point target = useAim ? aimWorldPos : vec2Creater(0, kFixedSnapPointY);
    // The comparison is strict: with the default radius of 100, a distance of 99 snaps and exactly
    // 100 does not. A radius of 0 or less never snaps.
    return getWorldPos().distance(target) < static_cast<float>(effectRadius);
}

// Both callers stop all actions first, so the flight being replaced never reaches its arrival
// call.
void SelProp::startFlight(engine::Action* flight) {
    runAction(flight);
    isMoving = true;
}

void SelProp::toAimPos() {
    stopAllActions();
    const float seconds = flightSeconds(aimWorldPos);
    startFlight(engine::Sequence::create(engine::MoveTo::create(seconds, aimWorldPos),
                                         engine::CallFunction::create([this] { arriveAtAim(); })));
}

// The flight starts from wherever the prop is, so it serves both an unfinished drag and a prop
// resting at its aim.
void SelProp::toOriginPos() {
    stopAllActions();
    isInAimPos = false;
    const float seconds = flightSeconds(orginPos);
    // Read once at take-off: if the item turns during the flight, the prop still lands at the old
    // angle.
    const float rotation = bindedNode ? bindedNode->getRotation() : 0.0f;
    startFlight(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(seconds, orginPos), engine::ScaleTo::create(seconds, originScale),
                              engine::RotateTo::create(seconds, rotation)),
        engine::CallFunction::create([this] { arriveAtOrigin(); })));
}

void SelProp::arriveAtAim() {
    // isMoving is deliberately left set here, which keeps the prop fixed at its aim until
    // toOriginPos runs.
    isInAimPos = true;
    if (!toAimPosCallBack) return;
    // A copy, so a station that sets a new callback does not destroy the one running.
    ToAimPosCallBack callBack = toAimPosCallBack;
    callBack(true);
}

void SelProp::arriveAtOrigin() {
    // The flag is cleared and the item shown before the callback, so the callback sees a finished
    // return and may start a new flight. Nothing after the callback touches the prop.
    isMoving = false;
    if (bindedNode) bindedNode->setVisible(true);
    if (!toOriginPosCallBack) return;
    ToOriginPosCallBack callBack = toOriginPosCallBack;
    callBack();
}

void SelProp::takeFromItem(engine::Node* item) {
    if (!item) return;
    engine::Node* itemParent = item->getParent();
    const engine::Point itemWorld =
        itemParent ? itemParent->convertToWorldSpace(item->getPosition()) : item->getPosition();
    setRotation(item->getRotation());
    setPosition(itemWorld);
    setExtraData(item->getTag());
    setBindedNode(item);
    setOrginPos(itemWorld);
    // An empty prop has no height to compare; it then simply takes the item's scale.
    const float propHeight = getContentSize().height;
    const float heightRatio = propHeight > 0 ? item->getContentSize().height / propHeight : 1.0f;
    // Makes the prop land at the item's drawn height. An item 60 high at scale 1 and a prop 120
    // high give 0.5, and 120 times 0.5 is 60. The prop's present scale is not changed.
    setOriginScale(item->getScale() * heightRatio);
}

bool SelProp::canClaimTouch(SelProp* currentProp) { return !currentProp || !currentProp->getIsMoving(); }

void SelProp::dragByTouch(const engine::Touch* touch, bool useAim) {
    if (isMoving || !touch) return;
    // Tests the position before this move's delta is added, so a move that brings the prop into
    // range only snaps at the following move.
    if (canPlaceInRightPos(getPosition(), useAim)) {
        toAimPos();
        return;
    }
    setPosition(getPosition() + touch->getDelta());
}

void SelProp::letGo() {
    if (!isMoving) toOriginPos();
}
