/*
 * Runs the common part of a cake decorating station, where one prop at a time is taken from a
 * tray, or the bowl from its place, and dragged to the cake. The prop in hand is currentProp;
 * while it is set, trays, new items and the next step are refused, and finishPropHome clears it at
 * the end of the trip. Stations override the empty hooks to decide what an arrival or an arrow
 * does. finishStation closes the work with a result dialog or a photo button, and cupNode is
 * emptied whenever a dialog takes the cake.
 */
#include "cakes/CakeClassifyLayer.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "cakes/CakeLayer.h"
#include "cakes/StationTray.h"
#include "cakes/TargetDlg.h"
#include "engine/action/BezierTo.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/Audio.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/BuyTipDlg.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/CameraDlg.h"
#include "kit/FinishDlg.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"
#include "kit/UnLockSprite.h"

namespace {

const char* const kArrowPicture = "#zhibei_next.png";
const char* const kSlideHandPicture = "#shouzhi_1.png";
const char* const kPhotoBtnPicture = "#paizhao_1.png";
const engine::Point kPhotoBtnOffset{0, -500};
// The hand slides this far to the right, then jumps back to the window's centre.
const engine::Point kSlideHandStroke{250, 0};
constexpr float kSlideHandSeconds = 0.8f;
constexpr float kSlideHandPause = 0.1f;
// The next arrow's pulse.
constexpr float kPulseDelay = 0.1f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.2f;

// The pour: the batter tilts out of the bowl, then falls into the cup as a stream.
const engine::Point kBatterTiltOffset{-59, -22};
constexpr float kBatterTiltSeconds = 0.5f;
constexpr float kBatterTiltDegrees = 32;
constexpr float kBowlTiltSeconds = 0.4f;
constexpr float kBowlTiltDegrees = -60;
const char* const kStreamFrame = "zhibei_1_9_7.png";
constexpr int kStreamZOrder = 20;
const engine::Point kStreamStart{-220, 22};
// Both points share x = -220, so the stream falls straight down, by 109 units from y = 22 to y =
// -87.
const engine::Point kStreamEnd{-220, -87};
constexpr float kStreamSeconds = 0.9f;
constexpr float kStreamEaseRate = 2.0f;
// The cup's batter shows and grows while the stream is still falling.
const char* const kCakeName = "cakeSp";
constexpr float kFillDelay = 0.7f;
// Growth starts at 0.7 s while the stream falls until 0.9 s, so the two overlap by 0.2 s; the cup
// is full at 1.2 s.
constexpr float kFillSeconds = 0.5f;

// The candy pour.
constexpr float kCandyStartSpread = 40;
constexpr float kCandyEndSpreadX = 43;
constexpr float kCandyEndSpreadY = 40;
constexpr float kCandyFlightSeconds = 0.5f;
constexpr int kCandyZOrder = 101;
constexpr int kFirstLooseCandyFrame = 3;
// The pile takes frame 2 and the loose candies start at frame 3, so a jar with three loose
// pictures uses frames 3 to 5.
constexpr int kPileFrame = 2;
constexpr int kCandyJars = 4;

// The frame pattern of a jar's loose candies, and how many loose-candy pictures it has.
std::string candyPattern(int jarIndex) { return "zhibei_zs_4_" + std::to_string(jarIndex + 1) + "_%d.png"; }
int looseCandyPictures(int jarIndex) {
    static const int counts[kCandyJars] = {3, 3, 1, 2};
    // An index outside the table gets 1, which keeps the later draw from 0 to pictures - 1 a valid
    // range.
    return jarIndex >= 0 && jarIndex < kCandyJars ? counts[jarIndex] : 1;
}

// An angle in [0, π) from one 32-bit draw of the shared engine.
float randomHalfTurn() {
    const std::uint32_t draw = engine::sharedRandom()();
    constexpr double pi = 3.14159265358979323846;
    // The product is taken in double because a float cannot hold every 32-bit draw exactly; a draw
    // of 2147483648 gives π/2.
    return static_cast<float>(draw * (1.0 / 4294967296.0) * pi);
}

engine::Point fromCentre(const engine::Point& offset) { return vec2Creater(offset.x, offset.y); }

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace

CakeClassifyLayer::~CakeClassifyLayer() {
    // Toppings that travelled with the cake keep their listener clones; they must no longer
    // reach this station.
    if (followState) followState->station = nullptr;
    // This drops the station's own template listener. Clones on toppings live on with their nodes,
    // and followTouchBegan turns their touches down once the shared station pointer is null.
    assignRetained(followListener, static_cast<engine::TouchOneByOneListener*>(nullptr));
}

bool CakeClassifyLayer::init() {
    BasicLayer::init(false);
    initData();
    initFollowLis();
    initView();
    return true;
}

void CakeClassifyLayer::initData() {
    curStep = 0;
    cupNode = nullptr;
    bowlNode = nullptr;
    bowlProp = nullptr;
    currentProp = nullptr;
    cupInsideSp = nullptr;
    cupOutsideSp = nullptr;
    targetDlg = nullptr;
    isTargetMode = false;
    finished = false;
    usedMap.clear();
    // Every tag needs its entry here, since setPropUsed ignores a tag it cannot find and
    // isPropUsed reports such a tag as unused.
    for (int tag = bowlPropTag; tag <= lastPropTag; ++tag) usedMap[tag] = false;
}

void CakeClassifyLayer::initView() {
    const float width = engine::Director::getInstance()->getWinSize().width;
    // The two arrows mirror each other, each arrowSideInset from its own edge, and both stay
    // hidden until a later step shows them.
    nextBtn = addArrow(width - arrowSideInset, true, &CakeClassifyLayer::next_callBack);
    preBtn = addArrow(arrowSideInset, false, &CakeClassifyLayer::pre_callBack);
}

MySprite* CakeClassifyLayer::addArrow(float x, bool flipped, void (CakeClassifyLayer::*callBack)(engine::Node*)) {
    // Called through the member pointer, the station's own override runs.
    MySprite* arrow =
        MySprite::create(kArrowPicture, [this, callBack](engine::Node* sender) { (this->*callBack)(sender); });
    arrow->setFlippedX(flipped);
    arrow->setPosition(x, arrowHeight);
    arrow->setVisible(false);
    addChild(arrow, arrowZOrder);
    return arrow;
}

void CakeClassifyLayer::initFollowLis() {
    // The state object is kept if init runs again, so clones already handed out stay tied to the
    // same station pointer. The handlers capture this shared state and not the station, because a
    // topping can outlive the station.
    if (!followState) followState = std::make_shared<FollowState>();
    followState->station = this;
    std::shared_ptr<const FollowState> state = followState;
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    // A claimed touch goes no further, so a finger on two overlapping toppings moves just one of
    // them.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [state](engine::Touch* touch, engine::Event* event) {
        return followTouchBegan(*state, touch, event);
    };
    listener->onTouchMoved = [state](engine::Touch* touch, engine::Event* event) {
        followTouchMoved(*state, touch, event);
    };
    // No ended handler: the topping stays where it is let go.
    assignRetained(followListener, listener);
}

bool CakeClassifyLayer::followTouchBegan(const FollowState& state, engine::Touch* touch, engine::Event* event) {
    // Toppings can be slid about until the station is finished; after that, or once the station is
    // gone, no new slide begins.
    if (!state.station || state.station->finished) return false;
    engine::Node* topping = event->getCurrentTarget();
    if (!topping) return false;
    const engine::Point local = topping->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = topping->getContentSize();
    // The test runs in the topping's own space, so a scaled or turned topping is still hit where
    // it is drawn.
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

void CakeClassifyLayer::followTouchMoved(const FollowState& state, engine::Touch* touch, engine::Event* event) {
    // A slide begun earlier may still report moves after the station has gone, so the pointer is
    // tested again; the topping follows the finger either way.
    if (state.station) {
        if (engine::Node* hint = state.station->getChildByName(slideTipName)) hint->setVisible(false);
    }
    engine::Node* topping = event->getCurrentTarget();
    if (topping) topping->setPosition(topping->getPosition() + touch->getDelta());
}

void CakeClassifyLayer::addFollowListener(engine::Node* topping) {
    // Each topping gets its own clone bound to its node, which is how the handlers find it as the
    // event's current target.
    if (!topping || !followListener) return;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        followListener->clone(), topping);
}

// The arrows and bowlHome end up in these hooks; here they do nothing, and a station overrides
// those it needs.
void CakeClassifyLayer::next_callBack(engine::Node*) {}

void CakeClassifyLayer::pre_callBack(engine::Node*) {}

void CakeClassifyLayer::toPaperCup(engine::Node*, SelProp*) {}

void CakeClassifyLayer::selPropToAimPosCallBack(bool) {}

void CakeClassifyLayer::selPropToOriginPosCallBack() {}

void CakeClassifyLayer::setTargetDlg(TargetDlg* card) {
    // A card without a parent is refused and the earlier targetDlg stays in place.
    if (!card || !card->getParent()) return;
    targetDlg = card;
    moveNodeToParent(card, this);
}

bool CakeClassifyLayer::getIsTargetMode() const { return isTargetMode; }
void CakeClassifyLayer::setIsTargetMode(bool targetMode) { isTargetMode = targetMode; }
engine::Node* CakeClassifyLayer::getCupNode() const { return cupNode; }
void CakeClassifyLayer::setCupNode(engine::Node* node) { cupNode = node; }
int CakeClassifyLayer::getCurStep() const { return curStep; }
void CakeClassifyLayer::setCurStep(int step) { curStep = step; }
// This class keeps a single cup: the getter gives null and the setter drops its node, so a station
// with a second cup must override both.
engine::Node* CakeClassifyLayer::getUpCupNode() const { return nullptr; }
void CakeClassifyLayer::setUpCupNode(engine::Node*) {}

bool CakeClassifyLayer::takeOverBowl(engine::Node* newBowlNode, SelProp* newBowlProp) {
    const bool nodeHasParent = newBowlNode && newBowlNode->getParent();
    const bool propHasParent = newBowlProp && newBowlProp->getParent();
    // One attached part is enough to go on. With neither attached the call fails and leaves
    // bowlNode and bowlProp as they were.
    if (!nodeHasParent && !propHasParent) return false;
    bowlNode = newBowlNode;
    bowlProp = newBowlProp;
    if (bowlNode) moveNodeToParent(bowlNode, this);
    if (bowlProp) {
        moveNodeToParent(bowlProp, this);
        // Without this the bowl's arrivals would not be reported to this station, and currentProp
        // would stay set after a pour.
        bindPropCallBacks(bowlProp);
    }
    return true;
}

void CakeClassifyLayer::bindPropCallBacks(SelProp* prop) {
    if (!prop) return;
    // Bound through the virtual operations, so the station's own overrides run.
    prop->setToAimPosCallBack([this](bool arrived) { selPropToAimPosCallBack(arrived); });
    prop->setToOriginPosCallBack([this] { selPropToOriginPosCallBack(); });
}

void CakeClassifyLayer::showSlideTip() {
    GameData* data = GameData::getInstance();
    const int kind = data->getLastPlayCake();
    if (data->getHaveTip(kind)) return;
    // Stored before anything shows, so the hint comes once per kind whatever happens next.
    data->setHaveTip(kind, true);
    // The hand is only hidden by the first slide, not removed, so it can still be found here under
    // its name.
    if (getChildByName(slideTipName)) return;

    engine::Sprite* hand = createSp(kSlideHandPicture);
    const engine::Point centre = vec2Creater(0, 0);
    hand->setPosition(centre);
    hand->setName(slideTipName);
    addChild(hand);
    // MoveBy is relative, so without the jump back to the centre each round would start 250 units
    // further right. One round takes 0.9 s, 0.8 s of sliding and 0.1 s of rest.
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kSlideHandSeconds, kSlideHandStroke),
                                 engine::CallFunction::create([hand, centre] { hand->setPosition(centre); }),
                                 engine::Delay::create(kSlideHandPause))));
}

void CakeClassifyLayer::nextBtnTipAct() {
    if (!nextBtn) return;
    // Clearing first keeps repeated calls from stacking several pulses on one arrow. A pulse lasts
    // 1.1 s: 0.1 s of waiting, then 0.5 s up to 1.2 and 0.5 s back.
    nextBtn->stopAllActions();
    nextBtn->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Delay::create(kPulseDelay), engine::ScaleTo::create(kPulseSeconds, kPulseScale),
        engine::ScaleTo::create(kPulseSeconds, 1.0f))));
}

void CakeClassifyLayer::stopNextBtnTipAct() {
    if (!nextBtn) return;
    nextBtn->stopAllActions();
    // The pulse can be cut off anywhere between 1 and 1.2, so the scale is put back by hand.
    nextBtn->setScale(1.0f);
}

std::optional<int> CakeClassifyLayer::moveToNextStep() {
    // An empty result tells the caller to do nothing: a prop is still out, and moving on now would
    // strand it in the wrong step.
    if (currentProp) return std::nullopt;
    // Once finished the cake is the dialog's or the photo's; the arrow only settles.
    if (finished) {
        stopNextBtnTipAct();
        return std::nullopt;
    }
    // The caller gets the step being left while curStep already names the new one: from step 2 it
    // returns 2 and leaves curStep at 3.
    return curStep++;
}

void CakeClassifyLayer::sendCakeToOven() {
    // Under a parent that is not a CakeLayer the cake goes nowhere, but the arrow is hidden all
    // the same.
    if (auto* controller = dynamic_cast<CakeLayer*>(getParent())) controller->toOvenLayer();
    nextBtn->setVisible(false);
}

void CakeClassifyLayer::bowlHome() {
    // This has to be read before finishPropHome clears currentProp. The step in turn can only
    // follow afterwards, since moveToNextStep refuses while a prop is out. A bowl that comes back
    // without having poured changes no step.
    const bool poured = currentProp && isPropUsed(bowlPropTag);
    finishPropHome(nullptr, bowlPropTag, false);
    if (poured) next_callBack(nextBtn);
}

MySprite* CakeClassifyLayer::finishStation(std::optional<float> resultScale, float similarity, int cakeKind,
                                           engine::Node* trays) {
    // Set before anything opens, so that toppings can no longer be slid and moveToNextStep stops
    // counting.
    finished = true;
    if (isTargetMode) {
        engine::Node* orderCake = targetDlg ? targetDlg->getTargetCake() : nullptr;
        // Both cakes get the same scale so that they can be compared side by side; without a value
        // each keeps its own.
        if (resultScale) {
            if (orderCake) orderCake->setScale(*resultScale);
            if (cupNode) cupNode->setScale(*resultScale);
        }
        showFinishDlg(orderCake, similarity, cakeKind);
        // Null tells the caller that no photo button was made. The arrows and trays are left as
        // they are on this path.
        return nullptr;
    }
    // The photo button stays, so that more photos can be taken after the dialog closes.
    MySprite* photo = addPhotoBtn();
    nextBtn->setVisible(false);
    preBtn->setVisible(false);
    if (trays) trays->setVisible(false);
    return photo;
}

MySprite* CakeClassifyLayer::addPhotoBtn() {
    MySprite* button = MySprite::create(kPhotoBtnPicture, [this](engine::Node*) { openCameraDlg(); });
    // The shutter plays instead of the click.
    button->setEndablePlayDefaultSound(false);
    button->setPosition(vec2Creater(kPhotoBtnOffset.x, kPhotoBtnOffset.y));
    addChild(button);
    return button;
}

void CakeClassifyLayer::openCameraDlg() {
    // A second finger on the photo button would otherwise open a second dialog, without a cake.
    if (cameraDlgOpen) return;
    engine::Scene* scene = runningScene();
    // Leaving here touches neither the flag nor cupNode, so a later press can try again.
    if (!scene) return;
    CameraDlg* dialog = CameraDlg::create(cupNode);
    scene->addChild(dialog, CameraDlg::dialogZOrder);
    // The dialog lives in the scene, not in the station; it keeps the station alive until it
    // has handed the cake back.
    engine::Retained<CakeClassifyLayer> self(this);
    dialog->setCakeCloseCallBack([self](engine::Node* cake) { self->cameraClose_callBack(cake); });
    // The dialog has the cake now; cameraClose_callBack puts the pointer back when the dialog
    // returns it.
    cupNode = nullptr;
    cameraDlgOpen = true;
    Audio::getInstance()->playEffect(shutterSound, false);
}

void CakeClassifyLayer::showFinishDlg(engine::Node* targetCake, float similarity, int cakeKind) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    scene->addChild(FinishDlg::create(cupNode, targetCake, similarity, cakeKind), FinishDlg::dialogZOrder);
    // No callback is set on this dialog, so the cake does not come back and cupNode stays null.
    // Without a running scene the station keeps it.
    cupNode = nullptr;
}

void CakeClassifyLayer::cameraClose_callBack(engine::Node* cake) {
    // Cleared even when no cake comes back, or the photo button would stay dead.
    cameraDlgOpen = false;
    // A dialog that held no cake has nothing to give back.
    if (cake) {
        cupNode = cake;
        // Back at the default z, under the station's trays and arrows, not at the dialog's.
        moveNodeToParent(cake, this, 0);
        std::optional<engine::Point> marker = centerMarkerWorldAtOrigin(cake);
        // The marker's x is measured with the cake at the origin, so subtracting it from half the
        // window width puts the marker in the middle: at width 640 and marker x 30 the cake goes
        // to 290. The height is not changed.
        if (marker) cake->setPositionX(engine::Director::getInstance()->getWinSize().width / 2 - marker->x);
    }
    CPlatformDelegate::getInstance()->doShowInterstitialAd();
}

bool CakeClassifyLayer::isPropUsed(int tag) const {
    auto found = usedMap.find(tag);
    return found != usedMap.end() && found->second;
}

void CakeClassifyLayer::setPropUsed(int tag, bool used) {
    auto found = usedMap.find(tag);
    // Using find and not operator[] keeps an unknown tag from adding an entry to the map.
    if (found != usedMap.end()) found->second = used;
}

// --- Trays and props -------------------------------------------------------------------------

void CakeClassifyLayer::initDragListener(bool snapToAim) {
    snapsToAim = snapToAim;
    engine::Node* listenerNode = engine::Node::create();
    // The listener hangs on an empty node of its own, so its turn among the listeners follows
    // dragListenerZOrder and not the station's place.
    addChild(listenerNode, dragListenerZOrder);
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    // Swallowing nothing, it lets the tray item under the finger fire on the same touch.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return dragTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { dragTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { dragTouchEnded(touch); };
    // A cancelled touch counts as a lift, otherwise the prop would hang where it was with no
    // finger to let it go.
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { dragTouchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  listenerNode);
}

bool CakeClassifyLayer::dragTouchBegan(engine::Touch* touch) {
    // Every finger is heard to its end, so that the listener always knows which are down.
    propFinger.began(touch->getId());
    if (!currentProp) {
        // If the bowl is not taken the touch is still claimed, so a tray item that fires on this
        // same touch can hand over a prop that follows the finger.
        takeBowl(touch);
        return true;
    }
    // A still prop nobody holds (its finger lifted while it flew) goes to the new finger.
    if (SelProp::canClaimTouch(currentProp)) propFinger.offer(currentProp, touch->getId());
    return true;
}

void CakeClassifyLayer::dragTouchMoved(engine::Touch* touch) {
    propFinger.moved(touch->getId());
    if (holdsCurrentProp(touch)) dragHeldProp(touch);
}

void CakeClassifyLayer::dragTouchEnded(engine::Touch* touch) {
    // The tracker hears of each lifted finger, but just the one holding the prop lets it go.
    if (propFinger.ended(currentProp, touch->getId())) releaseHeldProp();
}

// Neither this nor releaseHeldProp tests currentProp, so a new caller must first make sure that a
// prop is out and held.
void CakeClassifyLayer::dragHeldProp(engine::Touch* touch) { currentProp->dragByTouch(touch, snapsToAim); }

void CakeClassifyLayer::releaseHeldProp() { currentProp->letGo(); }

void CakeClassifyLayer::takeProp(SelProp* prop) {
    currentProp = prop;
    // No touch id is passed, so the tracker must already have heard of the finger through began;
    // dragTouchBegan keeps that order.
    propFinger.take(prop);
}

bool CakeClassifyLayer::holdsCurrentProp(const engine::Touch* touch) const {
    return propFinger.holds(currentProp, touch->getId());
}

bool CakeClassifyLayer::takeBowl(const engine::Touch* touch) {
    // Once poured, the bowl has given its batter away and cannot be taken again.
    if (!bowlProp || curStep != pourStep || !bowlProp->getChildByName(batterName)) return false;
    // The box is in the space of the bowl's parent and the touch in window space, so the test
    // relies on the parent sitting unscaled at the origin.
    if (!bowlProp->getBoundingBox().containsPoint(touch->getLocation())) return false;
    takeProp(bowlProp);
    // The bowl's shadow stays behind while the bowl is out; its return shows it again.
    if (engine::Node* shadow = bowlProp->getBindedNode()) shadow->setVisible(false);
    return true;
}

void CakeClassifyLayer::touchTrayItem(const StationTray& tray, engine::Node* item, PropPopLayer* popUp) {
    if (currentProp || !item) return;
    // A tray on its way out takes no more items: it is about to remove itself.
    if (popUp && popUp->getIsLeaving()) return;
    // The item's tag is its index in the family, used both for the lock state and for the
    // purchase.
    const int index = item->getTag();
    if (UnLockSprite::isItemLocked(tray.lockHolder(item))) {
        offerPurchase(tray.stateOf(index), index, tray.unlock);
        return;
    }
    SelProp* prop = tray.makeProp(item);
    // Callbacks are bound before the prop joins the station and is taken, so no arrival can go
    // unreported.
    bindPropCallBacks(prop);
    addChild(prop, propZOrder);
    takeProp(prop);
    if (tray.hideItemWhileOut) item->setVisible(false);
    // The tray stays pinned open while its prop is out, and finishPropHome frees it again.
    if (popUp) popUp->setCanClose(false);
}

void CakeClassifyLayer::offerPurchase(const unLockState& state, int index, std::function<void(int)> unlock) {
    engine::log("please unLock");
    // The dialog lives in the scene; it keeps the station alive until it has called back.
    engine::Retained<CakeClassifyLayer> self(this);
    BuyTipDlg::showInRunningScene(state, index, [self, unlock = std::move(unlock)](int value) {
        if (unlock) unlock(value);
    });
}

void CakeClassifyLayer::finishPropHome(PropPopLayer* popUp, int requiredTag, bool pulse) {
    if (currentProp) {
        // Held, since its removal may drop the last reference while it is still read here.
        engine::Retained<SelProp> prop(currentProp);
        prop->stopAllActions();
        // A prop that leaveOnCake placed has this flag cleared and stays on the cake; others
        // disappear after their trip.
        if (prop->getNeedRemoveSelf()) prop->removeFromParent();
        if (popUp) popUp->setCanClose(true);
        // A negative tag sets no condition. Otherwise the arrow appears once that tag is marked as
        // used: bowlHome passes bowlPropTag, so a bowl that never poured does not show it.
        if (requiredTag < 0 || isPropUsed(requiredTag)) {
            nextBtn->setVisible(true);
            if (pulse) nextBtnTipAct();
        }
    }
    currentProp = nullptr;
}

void CakeClassifyLayer::leaveOnCake(SelProp* prop, engine::Node* cake, int z, bool slidable) {
    if (!prop || !cake) return;
    // The screen position is read before the change of parent and converted into the cake's space
    // after it, so the prop does not jump.
    const engine::Point onScreen = prop->getWorldPos();
    moveNodeToParent(prop, cake, z);
    prop->setPosition(cake->convertToNodeSpace(onScreen));
    if (slidable) addFollowListener(prop);
    prop->setNeedRemoveSelf(false);
    // Taken after setPosition, this makes the prop's present place its home, so the trip home
    // started below ends where the prop already lies.
    prop->setOrginPos(prop->getPosition());
    prop->setOriginScale(1.0f);
    prop->toOriginPos();
}

void CakeClassifyLayer::replaceOnCake(SelProp* prop, engine::Node* cake, const char* name, int z, bool slidable) {
    if (!prop || !cake) return;
    while (engine::Node* earlier = cake->getChildByName(name)) {
        // A prop already on the cake under this name must not remove itself; the loop stops there.
        if (earlier == prop) break;
        earlier->removeFromParent();
    }
    prop->setName(name);
    leaveOnCake(prop, cake, z, slidable);
}

PropLayer* CakeClassifyLayer::addPropTray(int itemCount, PropLayer::AddItemFunc addItems, int z) {
    auto* tray = new PropLayer();
    tray->init();
    // This gives up the reference from new; from addChild on, the station holds the tray.
    tray->autorelease();
    tray->setMaxItemCount(itemCount);
    tray->setAddItemFunc(std::move(addItems));
    addChild(tray, z);
    return tray;
}

PropPopLayer* CakeClassifyLayer::openPopTray(PropPopLayer*& field, int itemCount, PropLayer::AddItemFunc addItems) {
    // While a prop is out its own tray is pinned open; a second tray in the same field would
    // leave the first one pinned for good.
    if (currentProp) return nullptr;
    auto* tray = new PropPopLayer();
    tray->init();
    tray->autorelease();
    tray->setMaxItemCount(itemCount);
    tray->setAddItemFunc(std::move(addItems));
    // Once the tray starts to leave the station forgets it: it removes itself at the end, and a
    // buy dialog's callback then only stores the purchase.
    PropPopLayer** slot = &field;
    tray->setLeaveCallBack([slot](PropPopLayer* leaving) {
        // The comparison keeps a tray that leaves late from wiping a newer one out of the same
        // field. The slot points at the caller's variable, which must therefore outlive the tray.
        if (*slot == leaving) *slot = nullptr;
    });
    // Stored before opening, so anything that runs while the tray opens already finds it in the
    // field.
    field = tray;
    tray->openOn(this);
    return tray;
}

// --- The pour and the candy jar ----------------------------------------------------------------

void CakeClassifyLayer::tiltBowl(std::function<void(engine::Node*)> poured) {
    engine::Node* batter = bowlProp ? bowlProp->getChildByName(batterName) : nullptr;
    // Without batter nothing tilts and poured is not called, so a caller cannot count on it.
    if (!batter) return;
    batter->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveTo::create(kBatterTiltSeconds, vec2Creater(kBatterTiltOffset.x, kBatterTiltOffset.y, bowlProp)),
            engine::RotateBy::create(kBatterTiltSeconds, kBatterTiltDegrees)),
        engine::CallFunction::create([batter, poured = std::move(poured)] {
            if (poured) poured(batter);
        })));
    // The batter is a child of the bowl, so when the bowl is the prop in hand and both start at 0
    // degrees, -60 and +32 leave it at -28 on screen. The bowl is done after 0.4 s, before poured
    // runs at 0.5 s.
    if (currentProp) currentProp->runAction(engine::RotateTo::create(kBowlTiltSeconds, kBowlTiltDegrees));
}

std::optional<engine::Colour4F> CakeClassifyLayer::streamBatter(engine::Node* batter) {
    auto* stream = dynamic_cast<engine::Sprite*>(batter);
    if (!stream || !cupNode) return std::nullopt;
    dropStream(stream, cupNode);
    // The colour can be empty although the stream falls, namely when the sprite is not a
    // ShaderSprite.
    return batterColour(stream);
}

void CakeClassifyLayer::dropStream(engine::Sprite* stream, engine::Node* cup, std::function<void()> fallen) {
    if (!stream || !cup) return;
    stream->setSpriteFrame(kStreamFrame);
    stream->setPosition(fromCentre(kStreamStart));
    stream->setRotation(0);
    // The batter sprite itself becomes the stream, so it leaves the bowl here; takeBowl then no
    // longer finds it and refuses the bowl.
    moveNodeToParent(stream, cup, kStreamZOrder);
    stream->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(kStreamSeconds, fromCentre(kStreamEnd)), kStreamEaseRate),
        engine::CallFunction::create([this, fallen = std::move(fallen)] {
            // After 0.9 s the prop is sent home first, then fallen runs, and the stream is removed
            // last.
            if (currentProp) currentProp->toOriginPos();
            if (fallen) fallen();
        }),
        engine::RemoveSelf::create()));
}

std::optional<engine::Colour4F> CakeClassifyLayer::batterColour(const engine::Node* batter) {
    auto* tinted = dynamic_cast<const ShaderSprite*>(batter);
    if (!tinted) return std::nullopt;
    engine::Colour4F colour = tinted->getBlendC4f();
    // The tint's own alpha is dropped, so the cup is filled with an opaque colour.
    colour.a = 1.0f;
    return colour;
}

ShaderSprite* CakeClassifyLayer::fillCup(engine::Node* cup, const std::optional<engine::Colour4F>& colour,
                                         std::optional<engine::Point> riseTo) {
    auto* cake = cup ? cup->getChildByName<ShaderSprite>(kCakeName) : nullptr;
    if (!cake) return nullptr;
    // Without a colour the cake keeps the blend it already has.
    if (colour) cake->setBlendColor4F(*colour);
    cake->runAction(engine::Sequence::create(engine::Delay::create(kFillDelay), engine::Show::create(),
                                             engine::ScaleTo::create(kFillSeconds, 1.0f)));
    // This runs beside the growth above, with the same delay and length, so rising and growing
    // stay in step.
    if (riseTo)
        cake->runAction(engine::Sequence::create(engine::Delay::create(kFillDelay),
                                                 engine::MoveTo::create(kFillSeconds, fromCentre(*riseTo))));
    return cake;
}

void CakeClassifyLayer::packCandyPieces(SelProp* jar, int jarIndex) {
    if (!jar) return;
    // The node is a plain carrier that is never added to the scene: its name holds the frame
    // pattern and its tag the picture count. Jar index 1 stores "zhibei_zs_4_2_%d.png" and 3.
    engine::Node* pieces = engine::Node::create();
    pieces->setName(candyPattern(jarIndex));
    pieces->setTag(looseCandyPictures(jarIndex));
    jar->setUserObject(pieces);
}

void CakeClassifyLayer::pourCandies(SelProp* jar, const engine::Point& start, const engine::Point& centre,
                                    std::function<void(engine::Node*)> landed) {
    if (!jar) return;
    auto* pieces = dynamic_cast<engine::Node*>(jar->getUserObject());
    // A jar without packed pieces falls back on its extra data as the jar index.
    const std::string pattern = pieces ? pieces->getName() : candyPattern(jar->getExtraData());
    const int pictures = pieces ? pieces->getTag() : looseCandyPictures(jar->getExtraData());
    for (int i = 0; i < candyPiecesPerPour; ++i) {
        // Drawn in this order: the picture, the start's angle, the end's angle.
        const int picture = engine::randomInt(0, pictures - 1);
        const float startAngle = randomHalfTurn();
        const float endAngle = randomHalfTurn();
        // The cosine runs from 1 towards -1, so starts spread up to 40 units above or below the
        // same x.
        const engine::Point from = start + engine::Point(0, kCandyStartSpread * std::cos(startAngle));
        // The sine is not negative over a half turn, so landings lie to the right of the centre:
        // angle 0 gives (0, 40) and π/2 gives (43, 0).
        const engine::Point to =
            centre + engine::Point(kCandyEndSpreadX * std::sin(endAngle), kCandyEndSpreadY * std::cos(endAngle));
        engine::Sprite* candy = createSp("#" + StationTray::numbered(pattern, picture + kFirstLooseCandyFrame));
        candy->setPosition(from);
        candy->setTag(i);
        // The name carries the jar's pile picture, "zhibei_zs_4_1_2.png" for jar index 0, so
        // landed can read it from the candy.
        candy->setName(StationTray::numbered(pattern, kPileFrame));
        addChild(candy, kCandyZOrder);
        // The candies arc up from beside the jar and drop onto the cake.
        const engine::BezierCurve curve{from, {0.6f * from.x + 0.4f * centre.x, 0.6f * (from.y + to.y)}, to};
        // landed runs before RemoveSelf, while the candy is still a child of the station. Each
        // candy holds its own copy of the callback.
        candy->runAction(engine::Sequence::create(engine::BezierTo::create(kCandyFlightSeconds, curve),
                                                  engine::CallFunction::create([candy, landed] {
                                                      if (landed) landed(candy);
                                                  }),
                                                  engine::RemoveSelf::create()));
    }
}
