#include "cakes/PaperCakeLayer.h"

#include <optional>
#include <utility>

#include "cakes/CupPicture.h"
#include "cakes/TargetDlg.h"
#include "engine/action/Delay.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/Audio.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/PropLayer.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"

namespace {

// The sheets this station loads again, and the pictures it frees when it goes.
const char* const kDecorateSheet = "img/cake/papercake4.plist";
const char* const kReleasedSheets[] = {"img/cake/papercake.plist", "img/cake/papercake2.plist"};
const char* const kReleasedTextures[] = {"img/cake/papercake.png", "img/cake/papercake2.png",
                                         "img/cake/changjing_1.jpg"};

// The cup node's pictures.
const CupPicture kSaucer{"#zhibei_3_3.png", {-217, -112}, 0, "dishSp"};
const CupPicture kCupShadow{"#zhibei_3_3_1.png", {-215, -152}, 0, "cupShadowSp"};
const CupPicture kCupInside{"img/cake/zhibei_4_1_2.png", {-213, -42}, 0, "cupInsideSp"};
const CupPicture kBatterCake{"#zhibei_zs_1_1_1.png", {-215, -8}, 1, "cakeSp"};
const CupPicture kCupFront{"img/cake/zhibei_4_1_1.png", {-213, -42}, 100, "cupOutsideSp"};
const engine::Point kCenterOffset{-213, -25};

// The bowl's shadow once it stands beside the cup.
const char* const kBowlShadowName = "shadowSp";
const char* const kBowlShadowFrame = "zhibei_3_4_1.png";
const engine::Point kBowlShadowOffset{-4, -190};

// The trays lie at z 10 and slide by a window's width in half a second.
constexpr int kTrayZOrder = 10;
constexpr float kTraySlideSeconds = 0.5f;
const char* const kCupPlateFrame = "#zhibei_3_1.png";
const char* const kCupLabelFrame = "#zhibei_3_2.png";
constexpr float kCupPlateFirstX = 80;
constexpr float kCupPlateSpacing = 149;
const engine::Point kCupBadgeOffset{60, 40};
const engine::Point kTableCup{-213, -42};
constexpr int kCupRadius = 300;
// A cup prop's back picture, the inside of the cup, is its child of this tag.
constexpr int kCupBackTag = 1;
constexpr int kCupBackZOrder = -1;

// The pour.
const char* const kPourSound = "audio/push_cake.mp3";

// After the oven the cup node stands here, so that the cup is in the middle.
constexpr float kDecoratingCupX = 219;

// A cup's stem ("zhibei_4_1") and its front and inside files.
std::string stemOf(const std::string& cupName) { return cupName.substr(0, cupName.rfind(".png")); }
std::string cupFront(const std::string& stem) { return "img/cake/" + stem + "_1.png"; }
std::string cupInside(const std::string& stem) { return "img/cake/" + stem + "_2.png"; }

}  // namespace

PaperCakeLayer* PaperCakeLayer::create() {
    auto* station = new PaperCakeLayer();
    station->aimTargetData = PaperTargetData();
    station->curTargetData = PaperTargetData();
    if (!station->init()) {
        station->release();
        return nullptr;
    }
    station->autorelease();
    return station;
}

PaperCakeLayer::~PaperCakeLayer() {
    // The batter station's and the cup tray's pictures are not needed again in this run.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kReleasedSheets) frames->removeSpriteFramesFromFile(sheet);
    for (const char* texture : kReleasedTextures) removeTextureAndDelGLMemoryForKey(texture);
}

bool PaperCakeLayer::init() {
    CakeClassifyLayer::init();
    // The table starts with cup 0.
    curTargetData.cup = 0;
    paperCupLayer = nullptr;
    fantoonLayer = nullptr;
    paperDecorateLayer = nullptr;
    creamPopLayer = nullptr;
    candyPopLayer = nullptr;
    sugarPopLayer = nullptr;
    fruitPopLayer = nullptr;
    cupNames.clear();
    for (int size = 4; size <= 7; ++size)
        for (int shape = 1; shape <= 5; ++shape)
            cupNames.push_back("zhibei_" + std::to_string(size) + "_" + std::to_string(shape) + ".png");
    cupNames.push_back("zhibei_8_1.png");
    cupNames.push_back("zhibei_8_2.png");
    // A prop snaps near the fixed point above the window's centre; its aim is only where it flies.
    initDragListener(false);
    return true;
}

void PaperCakeLayer::initView() {}

PaperTargetData PaperCakeLayer::getAimTargetData() const { return aimTargetData; }
void PaperCakeLayer::setAimTargetData(PaperTargetData data) { aimTargetData = data; }
PaperTargetData PaperCakeLayer::getCurTargetData() const { return curTargetData; }
void PaperCakeLayer::setCurTargetData(PaperTargetData data) { curTargetData = data; }

float PaperCakeLayer::getSimilarity() const { return curTargetData.similarity(aimTargetData); }

// --- The hand-over, the cup and the cup tray -----------------------------------------------------

void PaperCakeLayer::toPaperCup(engine::Node* newBowlNode, SelProp* newBowlProp) {
    if (!takeOverBowl(newBowlNode, newBowlProp)) return;
    initPaperCupLayer();
}

void PaperCakeLayer::initPaperCupLayer() {
    initCup();
    if (auto* shadow = bowlNode ? bowlNode->getChildByName<engine::Sprite>(kBowlShadowName) : nullptr) {
        shadow->setSpriteFrame(kBowlShadowFrame);
        shadow->setPosition(vec2Creater(kBowlShadowOffset.x, kBowlShadowOffset.y, bowlNode));
    }
    paperCupLayer = addPropTray(
        cupCount, [this](int page, engine::Node* scrollView) { addCupItem(page, scrollView); }, kTrayZOrder);
}

void PaperCakeLayer::initCup() {
    engine::Node* cup = engine::Node::create();
    addChild(cup, 0);
    cupNode = cup;
    kSaucer.addTo(cup);
    kCupShadow.addTo(cup);
    cupInsideSp = kCupInside.addTo(cup);
    // The batter waits, hidden and small, for the pour to tint it.
    kBatterCake.addBatterTo(cup, false);
    // The table cup's front is a prop only as a holder of a home and an item; it is never dragged.
    cupOutsideSp = kCupFront.addFrontTo(cup);
    CupPicture::addCenterMarker(cup, kCenterOffset);
}

StationTray PaperCakeLayer::cupTray() {
    StationTray tray;
    tray.itemCount = cupCount;
    tray.unlockState = &GameData::getPaperCupUnLcok;
    tray.storeUnlock = &GameData::setPaperCupUnLock;
    tray.itemPictureOf = [this](int index) { return "#" + cupNames[index]; };
    tray.itemName = [this](int index) { return stemOf(cupNames[index]); };
    tray.itemAnchor = {0.5f, 0};
    tray.position = StationTray::columns(
        [](int page, const engine::Size& view) {
            return engine::Point(page * view.width + kCupPlateFirstX, view.height * 0.5f);
        },
        kCupPlateSpacing);
    tray.platePicture = kCupPlateFrame;
    tray.itemOnPlate = true;
    tray.labelPicture = kCupLabelFrame;
    tray.labelOffset = {0, -53};
    tray.lockOnPlate = true;
    tray.badgeOffset = kCupBadgeOffset;
    tray.unlock = [this](int index) { unlockPaperCup(index); };
    tray.propPictureOf = [this](int index) { return cupFront(stemOf(cupNames[index])); };
    tray.propTag = kindCup;
    tray.raisedStart = true;
    tray.originScale = StationTray::OriginScale::itemHeight;
    tray.aim = StationTray::aimAt(kTableCup.x, kTableCup.y);
    tray.snapRadius = kCupRadius;
    tray.hideItemWhileOut = true;
    tray.dressProp = [this](SelProp* prop, engine::Node* item) {
        const std::string stem = stemOf(cupNames[item->getTag()]);
        prop->setName(cupFront(stem));
        engine::Sprite* back = createSp(cupInside(stem));
        back->setName(cupInside(stem));
        back->setTag(kCupBackTag);
        back->setPosition(vec2Creater(0, 0, prop));
        prop->addChild(back, kCupBackZOrder);
    };
    return tray;
}

void PaperCakeLayer::addCupItem(int page, engine::Node* scrollView) {
    const StationTray tray = cupTray();
    tray.buildPage(page, scrollView, [this](engine::Node* item) { touchTrayItem(cupTray(), item); });
    if (page != 0 || !cupOutsideSp) return;
    // Cup 0 stands on the table: its slot is empty, and the table cup's home is there.
    engine::Node* first = tray.findItem(scrollView, 0);
    if (!first) return;
    first->setVisible(false);
    const engine::Point slot = first->getParent()->convertToWorldSpace(first->getPosition());
    cupOutsideSp->setOrginPos(slot + perVec2(0, 0.5f, first));
    cupOutsideSp->setBindedNode(first);
}

void PaperCakeLayer::unlockPaperCup(int index) { unlockIn(cupTray(), index, paperCupLayer); }

void PaperCakeLayer::unlockIn(const StationTray& tray, int index, PropLayer* holder) {
    tray.storeAndShowUnlocked(index, holder ? holder->getScView() : nullptr);
}

void PaperCakeLayer::cup_aimCallBack() {
    SelProp* dropped = currentProp;
    SelProp* table = cupOutsideSp;
    if (!dropped || !table || !cupInsideSp) return;
    curTargetData.cup = dropped->getExtraData();

    // The pictures change places: the chosen cup stands on the table, the prop looks like the
    // cup that stood there.
    auto* droppedBack = dropped->getChildByTag<engine::Sprite>(kCupBackTag);
    const engine::Retained<engine::SpriteFrame> tableFront(table->getSpriteFrame());
    const engine::Retained<engine::SpriteFrame> tableInside(cupInsideSp->getSpriteFrame());
    const engine::Retained<engine::SpriteFrame> droppedFront(dropped->getSpriteFrame());
    const engine::Retained<engine::SpriteFrame> droppedInside(droppedBack ? droppedBack->getSpriteFrame() : nullptr);
    if (tableFront) dropped->setSpriteFrame(tableFront.get());
    if (droppedBack && tableInside) droppedBack->setSpriteFrame(tableInside.get());
    if (droppedInside) cupInsideSp->setSpriteFrame(droppedInside.get());
    if (droppedFront) table->setSpriteFrame(droppedFront.get());

    // So do the homes: the prop flies to the old cup's slot and shows that cup's item there.
    const engine::Point tableHome = table->getOrginPos();
    const engine::Retained<engine::Node> tableItem(table->getBindedNode());
    table->setOrginPos(dropped->getOrginPos());
    table->setBindedNode(dropped->getBindedNode());
    dropped->setOrginPos(tableHome);
    dropped->setBindedNode(tableItem.get());
    dropped->toOriginPos();
}

// --- The pour --------------------------------------------------------------------------------------

void PaperCakeLayer::wan_aimCallBack() {
    tiltBowl([this](engine::Node* batter) { wan_toCupCallBack(batter); });
}

void PaperCakeLayer::wan_toCupCallBack(engine::Node* batter) {
    Audio::getInstance()->playEffect(kPourSound, false);
    const std::optional<engine::Colour4F> colour = streamBatter(batter);
    if (!cupNode || !colour) return;
    fillCup(cupNode, colour);
    curTargetData.color = *colour;
}

// --- Arrivals --------------------------------------------------------------------------------------

void PaperCakeLayer::selPropToAimPosCallBack(bool) {
    engine::log("selPropToAimPosCallBack");
    if (!currentProp) return;
    const int kind = currentProp->getTag();
    switch (kind) {
        case kindBowl:
            wan_aimCallBack();
            break;
        case kindCup:
            cup_aimCallBack();
            break;
        case kindDecorate:
            zhuangshi_aimCallBack();
            break;
        case kindCream:
            cake_aimCallBack();
            break;
        case kindCandy:
            candy_aimCallBack();
            break;
        case kindSugar:
            sugar_aimCallBack();
            break;
        case kindFruit:
            // The fruit ends its drag at once, which reads the used mark: it is set first.
            setPropUsed(kind, true);
            fruit_aimCallBack();
            return;
        default:
            return;
    }
    setPropUsed(kind, true);
}

void PaperCakeLayer::selPropToOriginPosCallBack() {
    engine::log("selPropToOriginPosCallBack");
    const int kind = currentProp ? currentProp->getTag() : 0;
    int required = -1;
    if (curStep == stepPour) required = kindBowl;
    if (curStep == stepDecorate) required = kindDecorate;
    // On step 4 nothing is required and the arrow shows without pulsing.
    finishPropHome(popTrayOfKind(kind), required, curStep != stepTopping);
}

PropPopLayer* PaperCakeLayer::popTrayOfKind(int kind) const {
    switch (kind) {
        case kindCream:
            return creamPopLayer;
        case kindCandy:
            return candyPopLayer;
        case kindSugar:
            return sugarPopLayer;
        case kindFruit:
            return fruitPopLayer;
        default:
            return nullptr;
    }
}

// --- The step machine ----------------------------------------------------------------------------

void PaperCakeLayer::next_callBack(engine::Node*) {
    const std::optional<int> old = moveToNextStep();
    if (!old) return;
    switch (*old) {
        case stepPour:
            sendCakeToOven();
            break;
        case stepDecorate:
            initPaperDecorateLayer();
            preBtn->setVisible(true);
            break;
        case stepTopping:
            finishCake();
            break;
        default:
            break;
    }
    stopNextBtnTipAct();
}

void PaperCakeLayer::pre_callBack(engine::Node*) {
    if (currentProp) return;
    if (curStep == stepTopping) {
        const engine::Point back{engine::Director::getInstance()->getWinSize().width, 0};
        // The bar leaves to the right and the decoration tray comes back from the left.
        if (paperDecorateLayer) paperDecorateLayer->runAction(engine::MoveBy::create(kTraySlideSeconds, back));
        if (fantoonLayer) {
            fantoonLayer->runAction(engine::MoveBy::create(kTraySlideSeconds, back));
            fantoonLayer->toOriginPage();
        }
        preBtn->setVisible(false);
    }
    nextBtn->setVisible(true);
    curStep -= 1;
}

// --- After the oven ------------------------------------------------------------------------------

void PaperCakeLayer::toPaperFantoon() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kDecorateSheet);
    if (paperCupLayer) paperCupLayer->removeFromParent();
    paperCupLayer = nullptr;
    // The table cup's home was a slot of the cup tray, which has gone.
    if (cupOutsideSp) cupOutsideSp->setBindedNode(nullptr);
    if (bowlNode) bowlNode->removeFromParent();
    if (bowlProp) bowlProp->removeFromParent();
    bowlNode = nullptr;
    bowlProp = nullptr;
    if (cupNode) cupNode->setPositionX(kDecoratingCupX);
    initFantoonLayer();
}
