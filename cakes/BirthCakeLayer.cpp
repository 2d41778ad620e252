/*
 * Runs the station for a two-layer birthday cake, from the tin and the pour through the knife and
 * the trays of fruit, cream and decorations to the final score. Two things drive it: `curStep`,
 * which says where the player is, and `currentProp`, the prop now in play. When a prop reaches its
 * aim, `selPropToAimPosCallBack` marks its kind as used and picks a handler by its tag. When it is
 * home again, `selPropToOriginPosCallBack` clears it and `afterPropHome` shows the next arrow or
 * moves on. `next_callBack` and `pre_callBack` change the step and slide the trays to match, while
 * `cupNode` carries the cake throughout.
 */
#include "cakes/BirthCakeLayer.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "cakes/CupPicture.h"
#include "cakes/TargetDlg.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/BuyTipDlg.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/PropLayer.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"
#include "kit/SelSprite.h"
#include "kit/UnLockSprite.h"

namespace {

// The tin, from `initCup` until the oven; the cup node lies 33 points left while it is a tin.
constexpr float kTinX = -33;

// The tin's pictures.
const CupPicture kDish{"#shengri_1_1.png", {-171, -91}, 0, "dishSp"};
const CupPicture kTinShadow{"#zhibei_3_3_1.png", {-215, -152}, 0, "cupShadowSp"};
const CupPicture kTinInside{"#shengri_2_2.png", {-172, -44}, 0, "cupInsideSp"};
const CupPicture kTinFront{"#shengri_2_1.png", {-172, -44}, 100, "cupOutsideSp"};
const CupPicture kCakeInTin{"#shengri_3_1.png", {-172, -68}, 1, BirthCakeLayer::cakeName};
// The tin's pictures that go when the baked cake comes back.
const char* const kTinOnlyNames[] = {"dishSp", "cupShadowSp", "cupInsideSp", "cupOutsideSp"};

// The cake rises in the tin once the batter is in.
const engine::Point kRisenCake{-172, -28};

// The baked cake.
const CupPicture kBasePlate{"#shengri_4_1.png", {0, -78}, 0, "baseSp"};
// Written without the '#', since it goes to `setSpriteFrame`; the pictures handed to a `create`
// call carry one.
const char* const kLowerLayerFrame = "shengri_3_3_2.png";
const engine::Point kLowerLayerOffset{0, 3};
const char* const kUpperLayerPicture = "#shengri_3_3_1.png";
const engine::Point kUpperLayerOffset{0, 34};
// Must stay between the two knives' `cutZOrder`, 5 for the small one and 7 for the big one, or a
// knife passes on the wrong side of this layer.
constexpr int kUpperLayerZOrder = 6;

// The knives.
const char* const kKnifeSheet = "img/cake/knifes.plist";
const char* const kKnifeBadgeFrame = "zhibei_1_10_1.png";
const engine::Point kKnifeBadgeOffset{80, 30};
constexpr int kKnifeRadius = 300;
const char* const kKnifeLineName = "lineSp";
// Lower than the upper layer's 6, so that layer covers the line where they overlap.
constexpr int kKnifeLineZOrder = 2;
constexpr float kUpperLayerLift = 100;
// The step moves on when this lift ends, so it also delays the next tray.
constexpr float kUpperLayerLiftSeconds = 0.4f;

// One knife: its tray picture and place, its prop, where it flies, how it cuts.
struct KnifeInfo {
    const char* itemPicture;
    engine::Point itemOffset;
    const char* propPicture;
    // Copied to the prop as its node name, by which `xiaodao_aimCallBack` tells which knife has
    // arrived.
    const char* name;
    // Set as a world position, while `cutEnd` below is a move target used after the knife has
    // become a child of the cup node, and so is read in that node's space.
    engine::Point aim;
    engine::Point cutEnd;
    // Shared by the knife and its line, which keeps the two together during the cut.
    float cutSeconds;
    int cutZOrder;
};
const KnifeInfo kSmallKnife{
    "#shengri_10_1.png", {-160, -510}, "#shengri_10_1_1.png", "xiaodao", {-140, 44}, {96, -56}, 2.0f, 5};
const KnifeInfo kBigKnife{
    "#shengri_10_2.png", {138, -488}, "#shengri_10_2_1.png", "dadao", {-84, 162}, {111, 69}, 2.5f, 7};
const char* const kKnifeLinePicture = "#shengri_10_2_2.png";

// Trays slide by one window width in half a second.
constexpr float kTraySlideSeconds = 0.5f;

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

engine::Point fromCentre(const engine::Point& offset) { return vec2Creater(offset.x, offset.y); }

// The world position of a node by its parent; its own position without one.
engine::Point worldPositionOf(const engine::Node* node) {
    // A node's position is given in its parent's space, so the parent has to do the conversion.
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

BirthCakeLayer::~BirthCakeLayer() = default;

bool BirthCakeLayer::init() {
    CakeClassifyLayer::init();
    initData();
    initListener();
    return true;
}

// Null stands for a tray that is not there; the slide functions and `pre_callBack` test for it
// before they touch a tray.
void BirthCakeLayer::initData() {
    knifeLayer = nullptr;
    fruitLayer = nullptr;
    creamLayer = nullptr;
    upFruitLayer = nullptr;
    upCreamLayer = nullptr;
    decorateLayer = nullptr;
    zhuangshiPopLayer = nullptr;
    lazhuPopLayer = nullptr;
    tangguoPopLayer = nullptr;
    hengfuPopLayer = nullptr;
    isUpLayer = false;
}

// The record is returned by value: changing the result does nothing until it is handed back
// through the setter.
BirthTargetData BirthCakeLayer::getAimTargetData() const { return aimTargetData; }
void BirthCakeLayer::setAimTargetData(BirthTargetData data) { aimTargetData = std::move(data); }
BirthTargetData BirthCakeLayer::getCurTargetData() const { return curTargetData; }
void BirthCakeLayer::setCurTargetData(BirthTargetData data) { curTargetData = std::move(data); }

// Compares what the player has made so far with the target; `finishCake` passes the result on as
// the score of the station.
float BirthCakeLayer::getSimilarity() const { return curTargetData.similarity(aimTargetData); }

// The format must take exactly one int: "a_%d.png" with 3 gives "a_3.png". The result is cut to
// 127 characters, the buffer less its closing zero.
std::string BirthCakeLayer::numbered(const std::string& format, int number) {
    char name[128];
    std::snprintf(name, sizeof name, format.c_str(), number);
    return name;
}

// --- Touches -------------------------------------------------------------------------------------

void BirthCakeLayer::initListener() { initDragListener(false); }

// A prop that is already flying to its aim or home ignores the finger, so the drag cannot fight
// the running move.
void BirthCakeLayer::dragHeldProp(engine::Touch* touch) {
    if (!currentProp || currentProp->getIsMoving()) return;
    // A candle never snaps: it is placed where the finger lets it go.
    if (currentProp->getTag() == kindCandle) {
        // Follows the finger by its change since the last event: from (100, 200), a delta of (5,
        // -3) gives (105, 197).
        currentProp->setPosition(currentProp->getPosition() + touch->getDelta());
        return;
    }
    currentProp->dragByTouch(touch, false);
}

void BirthCakeLayer::releaseHeldProp() {
    if (!currentProp || currentProp->getIsMoving()) return;
    if (currentProp->getTag() == kindCandle && currentProp->canPlaceInRightPos(currentProp->getPosition(), true)) {
        // The candle's aim becomes the very place where it was let go, so `toAimPos` leads it
        // through the same arrival path as the other props without shifting it.
        currentProp->setAimWorldPos(currentProp->getWorldPos());
        currentProp->toAimPos();
        return;
    }
    // Reached by the other kinds, and by a candle let go where it may not stand.
    currentProp->toOriginPos();
}

// --- The hand-over and the tin ---------------------------------------------------------------

void BirthCakeLayer::toPaperCup(engine::Node* newBowlNode, SelProp* newBowlProp) {
    // When the bowl is not taken over, no tin is built either.
    if (!takeOverBowl(newBowlNode, newBowlProp)) return;
    // Here the bowl lies at the default z order, under the tin built after it.
    if (bowlNode) bowlNode->setLocalZOrder(0);
    if (bowlProp) bowlProp->setLocalZOrder(0);
    initCup();
}

void BirthCakeLayer::initCup() {
    engine::Node* cup = engine::Node::create();
    addChild(cup);
    cup->setPositionX(kTinX);
    cupNode = cup;

    kDish.addTo(cup);
    kTinShadow.addTo(cup);
    // Kept as bare pointers to children of the cup; `toKnifeLayer` clears both when it removes
    // those children.
    cupInsideSp = kTinInside.addTo(cup);
    // The batter cake waits, hidden and small, for the pour to tint it.
    kCakeInTin.addBatterTo(cup, true);
    // The tin's front is a prop only by its class; it is never dragged.
    cupOutsideSp = kTinFront.addFrontTo(cup);
    CupPicture::addCenterMarker(cup, {0, 0});
}

// --- The pour ----------------------------------------------------------------------------------

void BirthCakeLayer::wan_aimCallBack() {
    // The pour comes in two halves: the tilt is given the second half as its callback, and passes
    // it the batter node.
    tiltBowl([this](engine::Node* batter) { wan_toCupCallBack(batter); });
}

void BirthCakeLayer::wan_toCupCallBack(engine::Node* batter) {
    // May come back empty. The record then keeps the colour it had, yet the cup is still filled.
    const std::optional<engine::Colour4F> colour = streamBatter(batter);
    if (!cupNode) return;
    // The cake takes the batter's colour at full strength, and so does the record.
    if (colour) curTargetData.color = *colour;
    // The cake ends at y -28, 40 above the -68 at which it waited in the tin, with the same x.
    fillCup(cupNode, colour, kRisenCake);
}

// --- The step machine --------------------------------------------------------------------------

void BirthCakeLayer::next_callBack(engine::Node*) {
    // The switch goes by the step just left, not by the new `curStep`. When `moveToNextStep`
    // returns nothing, neither the trays nor the arrows change.
    const std::optional<int> old = moveToNextStep();
    if (!old) return;
    switch (*old) {
        case stepPour:
            sendCakeToOven();
            break;
        case stepKnife:
            toFruitLayer();
            nextBtn->setVisible(false);
            break;
        case stepFruit:
            toCreamLayer(false);
            // The arrow follows the cream flag: it stays hidden until a cream prop has reached the
            // cake, and `afterPropHome` shows it then.
            nextBtn->setVisible(isPropUsed(kindCream));
            preBtn->setVisible(true);
            break;
        case stepCream:
            // `toNextFruitLayer` has just cleared the fruit flag: the upper layer needs its own.
            toNextFruitLayer();
            nextBtn->setVisible(isPropUsed(kindFruit));
            // There is no way back from the upper fruit to the lower cream. `pre_callBack` has no
            // case for this step and would lower `curStep` without moving a tray, so its arrow
            // must be hidden here.
            preBtn->setVisible(false);
            break;
        case stepUpFruit:
            toCreamLayer(true);
            nextBtn->setVisible(isPropUsed(kindCream));
            preBtn->setVisible(true);
            break;
        case stepUpCream:
            // Every decoration is optional: the next arrow stays.
            toDecorateLayer();
            preBtn->setVisible(true);
            break;
        case stepDecorate:
            finishCake();
            break;
        default:
            break;
    }
    // Ends the pulse that `showNextBtn` may have started for the step just left.
    stopNextBtnTipAct();
}

// Meant for the three steps with a case below; the back arrow is hidden in the steps that have
// none.
void BirthCakeLayer::pre_callBack(engine::Node*) {
    switch (curStep) {
        case stepCream:
            slideTraysBack(creamLayer, fruitLayer);
            if (creamLayer) creamLayer->toOriginPage();
            preBtn->setVisible(false);
            break;
        case stepUpCream:
            slideTraysBack(upCreamLayer, upFruitLayer);
            if (upCreamLayer) upCreamLayer->toOriginPage();
            preBtn->setVisible(false);
            break;
        case stepDecorate:
            slideTraysBack(decorateLayer, upCreamLayer);
            // Here the cream tray is the one that returns, whereas in the cases above it is the
            // one that leaves. The back arrow stays, because the upper cream step can itself be
            // stepped back from.
            if (upCreamLayer) upCreamLayer->toOriginPage();
            break;
        default:
            break;
    }
    // The step returned to has been completed once, so its next arrow needs no new prop.
    nextBtn->setVisible(true);
    // Comes after the switch, which needs the step being left. It relies on the steps being
    // numbered one after another.
    curStep -= 1;
}

// Both trays move right by one window. With a width of 720, the leaving tray goes from 0 to 720
// and the returning one from -720 to 0, where `slideTrayOut` had left it.
void BirthCakeLayer::slideTraysBack(engine::Node* leaving, engine::Node* returning) {
    const engine::Point byOneWindow{windowWidth(), 0};
    for (engine::Node* tray : {leaving, returning})
        if (tray) tray->runAction(engine::MoveBy::create(kTraySlideSeconds, byOneWindow));
}

void BirthCakeLayer::slideTrayIn(engine::Node* tray) {
    if (!tray) return;
    // Starts one window to the right whatever its place was before, so the move below ends exactly
    // at x 0.
    tray->setPosition(windowWidth(), 0);
    tray->runAction(engine::MoveBy::create(kTraySlideSeconds, {-windowWidth(), 0}));
}

// Without `removeAfter` the tray waits one window to the left, ready for `slideTraysBack`. With
// it, the tray leaves its parent when the slide ends and cannot be brought back that way.
void BirthCakeLayer::slideTrayOut(engine::Node* tray, bool removeAfter) {
    if (!tray) return;
    engine::MoveBy* slide = engine::MoveBy::create(kTraySlideSeconds, {-windowWidth(), 0});
    if (removeAfter)
        tray->runAction(engine::Sequence::create(slide, engine::RemoveSelf::create()));
    else
        tray->runAction(slide);
}

// --- Arrivals ----------------------------------------------------------------------------------

void BirthCakeLayer::selPropToAimPosCallBack(bool) {
    engine::log("selPropToAimPosCallBack");
    if (!currentProp) return;
    const int kind = currentProp->getTag();
    // Set before the handler runs, since `afterPropHome` and the arrows in `next_callBack` depend
    // on this flag.
    setPropUsed(kind, true);
    switch (kind) {
        case kindBowl:
            wan_aimCallBack();
            break;
        case kindKnife:
            xiaodao_aimCallBack();
            break;
        case kindFruit:
            shuiguo_aimCallBack();
            break;
        case kindCream:
            naiyou_aimCallBack();
            break;
        case kindDecorate:
            zhuangshi_aimCallBack();
            break;
        case kindCandle:
            lazhu_aimCallBack();
            break;
        case kindCandy:
            tangguo_aimCallBack();
            break;
        case kindBanner:
            hengfu_aimCallBack();
            break;
        default:
            break;
    }
}

void BirthCakeLayer::selPropToOriginPosCallBack() {
    engine::log("selPropToOriginPosCallBack");
    if (currentProp) {
        // Held, since its removal may drop the last reference while it is still read here.
        engine::Retained<SelProp> prop(currentProp);
        // No action may go on moving the prop once it is home, whether it is removed or stays.
        prop->stopAllActions();
        if (prop->getNeedRemoveSelf()) prop->removeFromParent();
        const int kind = prop->getTag();
        // The kinds with a pop-up tray must form one unbroken range in the order of the trays:
        // `kindDecorate` itself asks for tray 0, and the next kind for tray 1.
        if (kind >= kindDecorate && kind <= kindBanner) {
            // The tray the prop came from may close again, if it is still there.
            if (PropPopLayer* tray = popTray(kind - kindDecorate)) tray->setCanClose(true);
        }
        afterPropHome();
    }
    // Cleared last, since the code above still reads it. Until then `takeKnife` refuses another
    // knife.
    currentProp = nullptr;
}

void BirthCakeLayer::afterPropHome() {
    switch (curStep) {
        case stepPour:
            // The poured bowl is back: the step moves on by itself, which needs no prop out.
            if (isPropUsed(kindBowl)) {
                currentProp = nullptr;
                next_callBack(nextBtn);
            }
            break;
        // Nothing to do here: the cut moves this step on by itself, once the upper layer has been
        // lifted.
        case stepKnife:
            break;
        case stepFruit:
        case stepUpFruit:
            // A prop that went home without reaching the cake leaves the flag as it was, so a
            // first failed try does not bring up the arrow.
            if (isPropUsed(kindFruit)) showNextBtn(true);
            break;
        case stepCream:
        case stepUpCream:
            if (isPropUsed(kindCream)) showNextBtn(true);
            break;
        default:
            // In the decorate step the comparison is false: the arrow shows without pulsing, even
            // after a prop that was not placed.
            showNextBtn(curStep != stepDecorate);
            break;
    }
}

void BirthCakeLayer::showNextBtn(bool pulse) {
    nextBtn->setVisible(true);
    if (pulse) nextBtnTipAct();
}

// --- Props shared by the trays ---------------------------------------------------------------

SelProp* BirthCakeLayer::layItemProp(engine::Node* item, const std::string& picture, int kind,
                                     const engine::Point& aimFromCentre, int radius) {
    SelProp* prop = SelProp::create(picture);
    prop->takeFromItem(item);
    // The kind serves as the tag, by which the arrival handler, the used flags and the pop-up
    // trays are later chosen.
    prop->setTag(kind);
    prop->setAimWorldPos(fromCentre(aimFromCentre));
    prop->setEffectRadius(radius);
    bindPropCallBacks(prop);
    addChild(prop, propZOrder);
    takeProp(prop);
    return prop;
}

// Ties the member function to this layer, because the base takes a plain callable with an int. For
// the big knife that is `unLockBigKnife`.
void BirthCakeLayer::offerPurchase(const unLockState& state, int index, void (BirthCakeLayer::*unlock)(int)) {
    CakeClassifyLayer::offerPurchase(state, index, [this, unlock](int value) { (this->*unlock)(value); });
}

// --- The baked cake and the knife ----------------------------------------------------------------

void BirthCakeLayer::toKnifeLayer() {
    if (cupNode) {
        // The cake's name is not in this list, so its sprite survives and is turned into the lower
        // layer below.
        for (const char* name : kTinOnlyNames) cupNode->removeChildByName(name, true);
        // The sprites behind these two pointers have just been removed, so the pointers must not
        // outlive them.
        cupInsideSp = nullptr;
        cupOutsideSp = nullptr;
        kBasePlate.addTo(cupNode);
        auto* cake = cupNode->getChildByName<ShaderSprite>(BirthCakeLayer::cakeName);
        if (cake) {
            // Swapping the frame keeps the sprite and its blend colour, so the lower layer stays
            // the colour of the batter.
            cake->setSpriteFrame(kLowerLayerFrame);
            cake->setPosition(fromCentre(kLowerLayerOffset));
        }
        if (ShaderSprite* upper = ShaderSprite::create(kUpperLayerPicture, Shader_ColorOverlay)) {
            upper->setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
            // Both layers must match: the upper one copies the cake's own colour, and falls back
            // on the recorded one if there is no cake sprite.
            upper->setBlendColor4F(cake ? cake->getBlendC4f() : curTargetData.color);
            upper->setPosition(fromCentre(kUpperLayerOffset));
            upper->setName(upperLayerName);
            cupNode->addChild(upper, kUpperLayerZOrder);
        }
    }
    initKnifeLayer();
    if (bowlNode) bowlNode->removeFromParent();
    if (bowlProp) bowlProp->removeFromParent();
    // The bowl's part ends with the pour; clearing the pointers keeps later code from using the
    // removed nodes.
    bowlNode = nullptr;
    bowlProp = nullptr;
}

void BirthCakeLayer::initKnifeLayer() {
    // Loaded first, so that the sheet's frames are in the cache when the knives below are created.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kKnifeSheet);
    knifeLayer = engine::Layer::create();
    addChild(knifeLayer);

    SelSprite* small =
        SelSprite::create(kSmallKnife.itemPicture, [this](engine::Node* knife) { takeKnife(knife, false); });
    small->setPosition(fromCentre(kSmallKnife.itemOffset));
    knifeLayer->addChild(small);

    SelSprite* big = SelSprite::create(kBigKnife.itemPicture, [this](engine::Node* knife) { takeKnife(knife, true); });
    big->setPosition(fromCentre(kBigKnife.itemOffset));
    // `unLockBigKnife` finds the knife in the tray by this tag.
    big->setTag(bigKnifeTag);
    knifeLayer->addChild(big);
    const unLockState state = GameData::getInstance()->getBigKnifeUnLock();
    if (!state.isUnLock) UnLockSprite::lockItem(big, state, kKnifeBadgeOffset, {}, false, kKnifeBadgeFrame);
}

void BirthCakeLayer::takeKnife(engine::Node* knife, bool big) {
    // One prop at a time: a tap while another is out does nothing.
    if (currentProp) return;
    // A locked knife brings up the purchase instead and stays in the tray; the player taps it
    // again once it is unlocked.
    if (big && UnLockSprite::isItemLocked(knife)) {
        offerPurchase(GameData::getInstance()->getBigKnifeUnLock(), bigKnifeTag, &BirthCakeLayer::unLockBigKnife);
        return;
    }
    const KnifeInfo& info = big ? kBigKnife : kSmallKnife;
    SelProp* prop = SelProp::create(info.propPicture);
    // The prop stands on the knife's handle end: half the knife's height above its centre.
    const engine::Point start = worldPositionOf(knife) + engine::Point(0, knife->getContentSize().height / 2);
    prop->setPosition(start);
    // Home is the same point as the start, so a knife dropped short of the cake returns to its
    // place in the tray.
    prop->setOrginPos(start);
    prop->setTag(kindKnife);
    prop->setAimWorldPos(fromCentre(info.aim));
    prop->setEffectRadius(kKnifeRadius);
    const float propHeight = prop->getContentSize().height;
    // Scales the prop to the height of the tray knife: 150 over a prop height of 300 gives 0.5. A
    // prop without height gets 1, which avoids a division by zero.
    prop->setOriginScale(propHeight > 0 ? knife->getContentSize().height / propHeight : 1.0f);
    prop->setBindedNode(knife);
    // The prop stands in for the tray knife, which is bound to it above so that it can be shown
    // again when the prop is home.
    knife->setVisible(false);
    prop->setName(info.name);
    if (big) {
        // The line rides on the knife as its child until the cut begins, when
        // `xiaodao_aimCallBack` moves it to the cup.
        engine::Sprite* line = createSp(kKnifeLinePicture);
        line->setPosition(vec2Creater(0, 0, prop));
        line->setName(kKnifeLineName);
        prop->addChild(line);
    }
    bindPropCallBacks(prop);
    addChild(prop, propZOrder);
    takeProp(prop);
}

void BirthCakeLayer::xiaodao_aimCallBack() {
    SelProp* knife = currentProp;
    if (!knife || !cupNode) return;
    // The small knife passes under the upper layer, the big one over it.
    const KnifeInfo& info = knife->getName() == kSmallKnife.name ? kSmallKnife : kBigKnife;
    // From here on the knife's position is in the cup node's space, and its z order is compared
    // with those of the cake's layers.
    moveNodeToParent(knife, cupNode, info.cutZOrder);
    // The cut takes 2.0 seconds with the small knife and 2.5 with the big one. With the lift of
    // 0.4 seconds after it, the step moves on after 2.4 or 2.9 seconds.
    knife->runAction(engine::Sequence::create(
        engine::MoveTo::create(info.cutSeconds, fromCentre(info.cutEnd)), engine::CallFunction::create([this, knife] {
            // Home is where the cut ended: the knife disappears there and its tray knife shows.
            knife->setOrginPos(knife->getPosition());
            knife->toOriginPos();
            engine::Node* upper = cupNode ? cupNode->getChildByName(upperLayerName) : nullptr;
            if (!upper) return;
            // The lift runs on the upper layer and not on the knife, because
            // `selPropToOriginPosCallBack` stops the knife's actions and may remove it, and
            // `next_callBack` would then not be reached.
            upper->runAction(
                engine::Sequence::create(engine::MoveBy::create(kUpperLayerLiftSeconds, {0, kUpperLayerLift}),
                                         engine::CallFunction::create([this] { next_callBack(nextBtn); })));
        })));

    // The big knife leaves its line between the two layers, moving with it.
    engine::Node* line = info.name == kBigKnife.name ? knife->getChildByName(kKnifeLineName) : nullptr;
    // Null for the small knife, which carries no line.
    if (!line) return;
    moveNodeToParent(line, cupNode, kKnifeLineZOrder);
    // Both are children of the cup now, so the knife's position can be copied as it is. The same
    // start, target and duration keep the line on the knife until it removes itself.
    line->setPosition(knife->getPosition());
    line->runAction(engine::Sequence::create(engine::MoveTo::create(info.cutSeconds, fromCentre(info.cutEnd)),
                                             engine::RemoveSelf::create()));
}

void BirthCakeLayer::unLockBigKnife(int tag) {
    // The unlock is recorded even when the tray is gone; the badge is taken off just when there is
    // a tray to search.
    GameData::getInstance()->setBigKnifeUnLock(true);
    if (knifeLayer) UnLockSprite::unlockItem(knifeLayer->getChildByTag(tag));
}

// --- The finish ----------------------------------------------------------------------------------

void BirthCakeLayer::finishCake() { finishStation(finishCakeScale, getSimilarity(), cakeKind, decorateLayer); }
