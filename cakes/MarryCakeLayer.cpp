#include "cakes/MarryCakeLayer.h"

#include <optional>

#include "cakes/CupPicture.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Log.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/SelProp.h"

namespace {

// A tin's pictures, in the tin's own design offsets.
const CupPicture kTinDish{"#shengri_1_1.png", {-171, -91}, 0, "dishSp"};
const CupPicture kTinShadow{"#zhibei_3_3_1.png", {-215, -152}, 0, "cupShadowSp"};
const CupPicture kTinInside{"#shengri_2_2.png", {-172, -44}, 0, "cupInsideSp"};
const CupPicture kTinBatter{"#shengri_3_1.png", {-172, -68}, 1, "cakeSp"};
const CupPicture kTinFront{"#shengri_2_1.png", {-172, -44}, 100, "cupOutsideSp"};
const engine::Point kTinCenterOffset{0, 80};

// The pour: the poured batter rises in the tin as it grows.
const engine::Point kRisenBatter{-172, -28};
// On the first pour only a picture of the stream falls, and the batter, having tilted out of the
// bowl, goes back into it.
const char* const kStreamPicture = "#zhibei_1_9_7.png";
constexpr float kBatterBackDelay = 0.9f;
constexpr float kBatterBackSeconds = 0.5f;
const engine::Point kBatterBackOffset{-9, -44};
constexpr float kBatterBackDegrees = -32;

// After the first pour the lower tin slides in from the left, under the upper one, which rises
// and shrinks.
const engine::Point kLowerTinStart{-100, 0};
constexpr float kTinSlideSeconds = 0.5f;
constexpr float kUpperTinRise = 400;
constexpr float kUpperTinScale = 0.8f;

// The two-tier cake after the oven.
const CupPicture kCakeBase{"#shengri_4_1.png", {0, -78}, 0, "baseSp"};
const char* const kLowerTierFrame = "hunlidangao_1_1.png";
const engine::Point kLowerTierOffset{0, 16};
const char* const kUpperTierPicture = "#hunlidangao_1_2.png";
const engine::Point kUpperTierOffset{0, 83};
constexpr int kUpperTierZOrder = 3;
// The tin's pictures the cake no longer has.
const char* const kTinOnlyPictures[] = {"dishSp", "cupShadowSp", "cupInsideSp", "cupOutsideSp"};

}  // namespace

MarryCakeLayer* MarryCakeLayer::create() {
    auto* station = new MarryCakeLayer();
    station->aimTargetData = MarryTargetData();
    station->curTargetData = MarryTargetData();
    if (!station->init()) {
        delete station;
        return nullptr;
    }
    station->autorelease();
    return station;
}

MarryCakeLayer::~MarryCakeLayer() = default;

bool MarryCakeLayer::init() {
    CakeClassifyLayer::init();
    initData();
    initListener();
    return true;
}

void MarryCakeLayer::initData() {
    isUp = false;
    upCupNode = nullptr;
    cupNode = nullptr;
    creamLayer = nullptr;
    decorateLayer = nullptr;
    const GameData* data = GameData::getInstance();
    creamPoints = data->lowerCreamPoints;
    upCreamPoints = data->upperCreamPoints;
}

void MarryCakeLayer::initView() {}

void MarryCakeLayer::initListener() {
    // The bowl and the creams must come close to their own aim, not to a fixed point.
    initDragListener(true);
}

MarryTargetData MarryCakeLayer::getAimTargetData() const { return aimTargetData; }
void MarryCakeLayer::setAimTargetData(MarryTargetData data) { aimTargetData = data; }
MarryTargetData MarryCakeLayer::getCurTargetData() const { return curTargetData; }
void MarryCakeLayer::setCurTargetData(MarryTargetData data) { curTargetData = data; }
engine::Node* MarryCakeLayer::getUpCupNode() const { return upCupNode; }
void MarryCakeLayer::setUpCupNode(engine::Node* node) { upCupNode = node; }

float MarryCakeLayer::getSimilarity() const { return curTargetData.similarity(aimTargetData); }

// --- The hand-over and the tins -------------------------------------------------------------------

void MarryCakeLayer::toPaperCup(engine::Node* newBowlNode, SelProp* newBowlProp) {
    if (!takeOverBowl(newBowlNode, newBowlProp)) return;
    // Here the bowl stands with the tins at z 0, under the tins that come after it.
    if (bowlNode) bowlNode->setLocalZOrder(0);
    if (bowlProp) bowlProp->setLocalZOrder(0);
    initUpCup();
}

engine::Node* MarryCakeLayer::buildTin(bool lower) {
    engine::Node* tin = engine::Node::create();
    kTinDish.addTo(tin);
    kTinShadow.addTo(tin);
    kTinInside.addTo(tin);
    // The batter waits, hidden and small, for its pour to tint it.
    kTinBatter.addBatterTo(tin, true);
    // The front is a prop only as a picture; it is never dragged.
    kTinFront.addFrontTo(tin);
    if (lower) CupPicture::addCenterMarker(tin, kTinCenterOffset);
    return tin;
}

void MarryCakeLayer::initUpCup() {
    upCupNode = buildTin(false);
    cupInsideSp = upCupNode->getChildByName<engine::Sprite>(kTinInside.name);
    upCupNode->setPositionX(upCupX);
    addChild(upCupNode, 0);
}

void MarryCakeLayer::initCup() {
    engine::Node* tin = buildTin(true);
    cupInsideSp = tin->getChildByName<engine::Sprite>(kTinInside.name);
    cupOutsideSp = tin->getChildByName<SelProp>(kTinFront.name);
    cupNode = tin;
    addChild(tin, 0);
}

void MarryCakeLayer::slideLowerTinIn() {
    initCup();
    cupNode->setPosition(kLowerTinStart);
    const float upperX = upCupNode ? upCupNode->getPositionX() : upCupX;
    cupNode->runAction(engine::MoveTo::create(kTinSlideSeconds, {upperX, 0}));
    if (!upCupNode) return;
    // Shrinking about its origin, the upper tin moves right by what it loses of the lower tin's
    // width on each side, so that it stays centred on it.
    const float frontWidth = cupOutsideSp ? cupOutsideSp->getContentSize().width : 0;
    const engine::Point rise{(1 - kUpperTinScale) * 0.5f * frontWidth, kUpperTinRise};
    upCupNode->runAction(engine::Spawn::create(engine::MoveBy::create(kTinSlideSeconds, rise),
                                               engine::ScaleTo::create(kTinSlideSeconds, kUpperTinScale)));
}

// --- The pour ----------------------------------------------------------------------------------------

void MarryCakeLayer::wan_aimCallBack() {
    tiltBowl([this](engine::Node* batter) { wan_toCupCallBack(batter); });
}

void MarryCakeLayer::wan_toCupCallBack(engine::Node* batter) {
    const std::optional<engine::Colour4F> colour = batterColour(batter);
    engine::Node* tin = nullptr;
    if (!isUp) {
        // The first pour fills the upper tin from a picture of the stream; the batter is kept
        // for the second pour and goes back into the bowl.
        tin = upCupNode;
        if (bowlProp)
            batter->runAction(engine::Sequence::create(
                engine::Delay::create(kBatterBackDelay),
                engine::Spawn::create(
                    engine::MoveTo::create(kBatterBackSeconds,
                                           vec2Creater(kBatterBackOffset.x, kBatterBackOffset.y, bowlProp)),
                    engine::RotateBy::create(kBatterBackSeconds, kBatterBackDegrees))));
        dropStream(createSp(kStreamPicture), tin, [this] {
            slideLowerTinIn();
            isUp = true;
        });
    } else {
        // The second pour empties the bowl into the lower tin.
        tin = cupNode;
        dropStream(dynamic_cast<engine::Sprite*>(batter), tin);
    }
    if (!tin || !colour) return;
    fillCup(tin, *colour, kRisenBatter);
    curTargetData.color = *colour;
}

// --- Arrivals --------------------------------------------------------------------------------------

void MarryCakeLayer::selPropToAimPosCallBack(bool) {
    engine::log("selPropToAimPosCallBack");
    if (!currentProp) return;
    switch (currentProp->getTag()) {
        case kindBowl:
            // Only the second pour, into the lower tin, completes the step.
            setPropUsed(kindBowl, cupNode != nullptr);
            wan_aimCallBack();
            break;
        case kindCream:
            setPropUsed(kindCream, true);
            naiyou_aimCallBack();
            break;
        case kindDecorate:
            setPropUsed(kindDecorate, true);
            zhuangshi_aimCallBack();
            break;
        default:
            break;
    }
}

void MarryCakeLayer::selPropToOriginPosCallBack() {
    engine::log("selPropToOriginPosCallBack");
    switch (curStep) {
        case stepPour:
            bowlHome();
            break;
        case stepLowerCream:
        case stepUpperCream:
            finishPropHome(nullptr, kindCream, true);
            break;
        default:
            // The decoration is optional: the arrow shows without pulsing.
            finishPropHome(nullptr, -1, curStep != stepDecorate);
            break;
    }
}

// --- The step machine ----------------------------------------------------------------------------

void MarryCakeLayer::next_callBack(engine::Node*) {
    const std::optional<int> old = moveToNextStep();
    if (!old) return;
    switch (*old) {
        case stepPour:
            sendCakeToOven();
            // From here on `isUp` tells the tiers apart: the lower one comes first.
            isUp = false;
            nextBtn->setVisible(false);
            break;
        case stepLowerCream:
            isUp = true;
            showCakeTip(true);
            if (creamLayer) creamLayer->toOriginPage();
            preBtn->setVisible(true);
            // The arrow comes back once a cream is on the upper tier.
            setPropUsed(kindCream, false);
            nextBtn->setVisible(false);
            break;
        case stepUpperCream:
            // The decoration is optional: the arrow stays.
            toDecorateLayer();
            break;
        case stepDecorate:
            finishCake();
            break;
        default:
            break;
    }
    stopNextBtnTipAct();
}

// --- After the oven ------------------------------------------------------------------------------

void MarryCakeLayer::toCreamLayer() {
    if (cupNode) {
        for (const char* name : kTinOnlyPictures)
            if (engine::Node* picture = cupNode->getChildByName(name)) picture->removeFromParent();
        kCakeBase.addTo(cupNode);
        auto* lowerTier = cupNode->getChildByName<engine::Sprite>(kTinBatter.name);
        if (lowerTier) {
            lowerTier->setSpriteFrame(kLowerTierFrame);
            lowerTier->setPosition(vec2Creater(kLowerTierOffset.x, kLowerTierOffset.y));
        }
        // The upper tin stayed in the oven; the upper tier is drawn in the lower tier's colour.
        if (ShaderSprite* upperTier = ShaderSprite::create(kUpperTierPicture, Shader_ColorOverlay)) {
            upperTier->setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
            if (auto* tinted = dynamic_cast<ShaderSprite*>(lowerTier))
                upperTier->setBlendColor4F(tinted->getBlendC4f());
            upperTier->setPosition(vec2Creater(kUpperTierOffset.x, kUpperTierOffset.y));
            upperTier->setName(upperTierName);
            cupNode->addChild(upperTier, kUpperTierZOrder);
        }
    }
    // The tin's front and inside have gone with it.
    cupInsideSp = nullptr;
    cupOutsideSp = nullptr;
    upCupNode = nullptr;
    showCakeTip(false);
    initCreamLayer();
    if (bowlNode) bowlNode->removeFromParent();
    if (bowlProp) bowlProp->removeFromParent();
    bowlNode = nullptr;
    bowlProp = nullptr;
}
