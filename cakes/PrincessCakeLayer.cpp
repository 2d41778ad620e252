#include "cakes/PrincessCakeLayer.h"

#include <optional>

#include "cakes/CupPicture.h"
#include "engine/action/MoveTo.h"
#include "engine/base/Log.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Director.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/ShaderSprite.h"
#include "kit/PropLayer.h"
#include "kit/SelProp.h"

namespace {

// The tin's pictures, in the order they are added.
const CupPicture kPlate{"#shengri_1_1.png", {-171, -91}, 0, "dishSp"};
const CupPicture kTinShadow{"#zhibei_3_3_1.png", {-215, -152}, 0, "cupShadowSp"};
const CupPicture kTinInside{"#gongzhu_16_2.png", {-172, -44}, 0, "cupInsideSp"};
const CupPicture kBatter{"#shengri_3_1.png", {-172, -68}, 1, PrincessCakeLayer::batterCakeName};
const CupPicture kTinFront{"#gongzhu_16_1.png", {-172, -44}, 100, "cupOutsideSp"};
const engine::Point kCenterOffset{0, 60};
// The tin stands this far left of the station's origin until it goes into the oven.
constexpr float kTinX = -33;
// The batter rises here while it fills the tin.
const engine::Point kFilledBatter{-172, -28};

// The cake after the oven: the base and the dome.
const CupPicture kBase{"#shengri_4_1.png", {0, -78}, 0, PrincessCakeLayer::baseName};
const char* const kDomeFrame = "gongzhu_15.png";
const engine::Point kDome{0, 23};
// The two-tier form of the rebuild.
const char* const kLowerTierFrame = "hunlidangao_1_1.png";
const engine::Point kLowerTier{0, 16};
const char* const kUpperTierPicture = "#hunlidangao_1_2.png";
const engine::Point kUpperTierStart{0, 83};
const engine::Point kUpperTierEnd{0, 500};
constexpr float kUpperTierSeconds = 0.5f;
constexpr int kUpperTierZOrder = 3;

// The tin's pictures that go when it becomes the cake.
const char* const kTinOnlyPictures[] = {"dishSp", "cupShadowSp", "cupInsideSp", "cupOutsideSp"};

engine::Point fromCentre(const engine::Point& offset) { return vec2Creater(offset.x, offset.y); }

}  // namespace

PrincessCakeLayer* PrincessCakeLayer::create() {
    auto* station = new PrincessCakeLayer();
    station->aimTargetData = PrincessTargetData();
    station->curTargetData = PrincessTargetData();
    if (!station->init()) {
        delete station;
        return nullptr;
    }
    station->autorelease();
    return station;
}

bool PrincessCakeLayer::init() {
    CakeClassifyLayer::init();
    initData();
    initListener();
    return true;
}

void PrincessCakeLayer::initData() {
    cupNode = nullptr;
    princessLayer = nullptr;
    creamLayer = nullptr;
    decorateLayer = nullptr;
}

void PrincessCakeLayer::initView() {}

void PrincessCakeLayer::initListener() {
    // A prop snaps near the fixed point above the window's centre; its aim is only where it flies.
    initDragListener(false);
}

PrincessTargetData PrincessCakeLayer::getAimTargetData() const { return aimTargetData; }
void PrincessCakeLayer::setAimTargetData(PrincessTargetData data) { aimTargetData = data; }
PrincessTargetData PrincessCakeLayer::getCurTargetData() const { return curTargetData; }
void PrincessCakeLayer::setCurTargetData(PrincessTargetData data) { curTargetData = data; }

float PrincessCakeLayer::getSimilarity() const { return curTargetData.similarity(aimTargetData); }

// --- The hand-over, the tin and the pour -----------------------------------------------------------

void PrincessCakeLayer::toPaperCup(engine::Node* newBowlNode, SelProp* newBowlProp) {
    if (!takeOverBowl(newBowlNode, newBowlProp)) return;
    initCup();
}

void PrincessCakeLayer::initCup() {
    engine::Node* tin = engine::Node::create();
    addChild(tin, 0);
    tin->setPositionX(kTinX);
    cupNode = tin;
    kPlate.addTo(tin);
    kTinShadow.addTo(tin);
    cupInsideSp = kTinInside.addTo(tin);
    // The batter waits, hidden and small, for the pour to tint it.
    kBatter.addBatterTo(tin, true);
    // The tin's front is a prop only as a picture; it is never dragged.
    cupOutsideSp = kTinFront.addFrontTo(tin);
    CupPicture::addCenterMarker(tin, kCenterOffset);
}

void PrincessCakeLayer::wan_aimCallBack() {
    tiltBowl([this](engine::Node* batter) { wan_toCupCallBack(batter); });
}

void PrincessCakeLayer::wan_toCupCallBack(engine::Node* batter) {
    const std::optional<engine::Colour4F> colour = streamBatter(batter);
    if (!colour) return;
    fillCup(cupNode, *colour, kFilledBatter);
    curTargetData.color = *colour;
}

// --- Arrivals --------------------------------------------------------------------------------------

void PrincessCakeLayer::selPropToAimPosCallBack(bool) {
    engine::log("selPropToAimPosCallBack");
    if (!currentProp) return;
    const int kind = currentProp->getTag();
    switch (kind) {
        case kindBowl:
            setPropUsed(kind, true);
            wan_aimCallBack();
            break;
        case kindHead:
            setPropUsed(kind, true);
            princess_aimCallBack();
            break;
        case kindCream:
            setPropUsed(kind, true);
            naiyou_aimCallBack();
            break;
        case kindDecorate:
            setPropUsed(kind, true);
            zhuangshi_aimCallBack();
            break;
        default:
            break;
    }
}

void PrincessCakeLayer::selPropToOriginPosCallBack() {
    engine::log("selPropToOriginPosCallBack");
    switch (curStep) {
        case stepPour:
            bowlHome();
            break;
        case stepHead:
            finishPropHome(nullptr, kindHead, true);
            break;
        case stepCream:
            finishPropHome(nullptr, kindCream, true);
            break;
        default:
            // The decoration is optional: the arrow shows without pulsing.
            finishPropHome(nullptr, -1, curStep != stepDecorate);
            break;
    }
}

// --- The step machine ----------------------------------------------------------------------------

void PrincessCakeLayer::next_callBack(engine::Node*) {
    const std::optional<int> old = moveToNextStep();
    if (!old) return;
    switch (*old) {
        case stepPour:
            sendCakeToOven();
            break;
        case stepHead:
            if (!creamLayer) {
                initCreamLayer();
                creamLayer->setPositionX(engine::Director::getInstance()->getWinSize().width);
            }
            // The creams are required: the arrow waits for one, however the step is entered.
            nextBtn->setVisible(isPropUsed(kindCream));
            slideTrays(princessLayer, creamLayer, -1);
            preBtn->setVisible(true);
            break;
        case stepCream:
            toDecorateLayer();
            preBtn->setVisible(true);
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

void PrincessCakeLayer::toPrincessLayer() {
    clearTinForBase();
    if (auto* dome = cupNode ? cupNode->getChildByName<engine::Sprite>(batterCakeName) : nullptr) {
        // The batter keeps the colour, size and visibility the pour gave it.
        dome->setSpriteFrame(kDomeFrame);
        dome->setPosition(fromCentre(kDome));
    }
    initPrincessLayer();
    dropBowl();
}

void PrincessCakeLayer::toCreamLayer() {
    clearTinForBase();
    if (auto* lower = cupNode ? cupNode->getChildByName<ShaderSprite>(batterCakeName) : nullptr) {
        lower->setSpriteFrame(kLowerTierFrame);
        lower->setPosition(fromCentre(kLowerTier));
        if (ShaderSprite* upper = ShaderSprite::create(kUpperTierPicture, Shader_ColorOverlay)) {
            upper->setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
            upper->setBlendColor4F(lower->getBlendC4f());
            upper->setName(upperTierName);
            upper->setPosition(fromCentre(kUpperTierStart));
            cupNode->addChild(upper, kUpperTierZOrder);
            upper->runAction(engine::MoveTo::create(kUpperTierSeconds, fromCentre(kUpperTierEnd)));
        }
    }
    initCreamLayer();
    dropBowl();
}

void PrincessCakeLayer::clearTinForBase() {
    if (!cupNode) return;
    for (const char* name : kTinOnlyPictures) cupNode->removeChildByName(name);
    cupInsideSp = nullptr;
    cupOutsideSp = nullptr;
    kBase.addTo(cupNode);
}

void PrincessCakeLayer::dropBowl() {
    if (bowlNode) bowlNode->removeFromParent();
    if (bowlProp) bowlProp->removeFromParent();
    bowlNode = nullptr;
    bowlProp = nullptr;
}
