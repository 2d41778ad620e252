#include "cakes/CakeLayer.h"

#include "cakes/CakeClassifyLayer.h"
#include "cakes/TargetDlg.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/SpriteFunctions.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/DoughLayer.h"
#include "kit/OvenLayer.h"

namespace {

// The station's pour step, where every station starts.
constexpr int pourStep = 2;
// The order picture's centre marker lies above the pictures.
constexpr int centerMarkerZOrder = 101;

}  // namespace

CakeLayer::~CakeLayer() = default;

bool CakeLayer::init() {
    BasicLayer::init(false);
    doughLayer = nullptr;
    targetDlg = nullptr;
    classifyLayer = nullptr;
    ovenLayer = nullptr;
    // Nothing under the controller (the cake-select scene's choice panel) may react meanwhile.
    addSwallowTouches(false, true);
    engine::Sprite* background = createSp(backgroundPicture);
    background->setPosition(vec2Creater(0, 0));
    addChild(background, 0);
    doughLayer = buildDoughLayer();
    if (doughLayer) addChild(doughLayer, 0);
    return true;
}

DoughLayer* CakeLayer::buildDoughLayer() {
    auto* station = new DoughLayer();
    if (!station->init()) {
        station->release();
        return nullptr;
    }
    station->autorelease();
    return station;
}

void CakeLayer::removeDoughLayer() {
    if (!doughLayer) return;
    doughLayer->removeFromParent();
    doughLayer = nullptr;
}

void CakeLayer::toPaperCup(engine::Node*, SelProp*) {}

void CakeLayer::toOvenLayer() {}

void CakeLayer::toPaperLayer(engine::Node*) {}

bool CakeLayer::getIsTargetMode() const { return isTargetMode; }

void CakeLayer::setIsTargetMode(bool targetMode) { isTargetMode = targetMode; }

CakeClassifyLayer* CakeLayer::createStation() { return nullptr; }

void CakeLayer::giveOrderTo(CakeClassifyLayer*) {}

void CakeLayer::openAfterOvenStep(CakeClassifyLayer*) {}

void CakeLayer::handOverBowl(engine::Node* bowlNode, SelProp* bowlProp) {
    if (!classifyLayer) {
        classifyLayer = createStation();
        if (!classifyLayer) {
            engine::log("%s: no decorating station for this cake, the batter station stays", typeName().c_str());
            return;
        }
        classifyLayer->setIsTargetMode(isTargetMode);
        addChild(classifyLayer, stationZOrder);
    }
    classifyLayer->toPaperCup(bowlNode, bowlProp);
    classifyLayer->setTargetDlg(targetDlg);
    // The card is the station's now.
    if (targetDlg && targetDlg->getParent() != this) targetDlg = nullptr;
    giveOrderTo(classifyLayer);
    classifyLayer->setCurStep(pourStep);
    removeDoughLayer();
}

void CakeLayer::handOverToOven(const char* halfBakedFrame, const char* bakedFrame) {
    if (!classifyLayer || ovenLayer) return;
    // Only the station's cake goes into the oven; without one the station stays as it is rather
    // than hiding behind an empty oven.
    engine::Retained<engine::Node> cup(classifyLayer->getCupNode());
    if (!cup) {
        engine::log("%s: no cake to bake", typeName().c_str());
        return;
    }
    engine::Retained<engine::Node> upCup(classifyLayer->getUpCupNode());
    classifyLayer->setVisible(false);
    // Without clean-up: a cake still rising from the pour goes on rising in the oven.
    cup->removeFromParentAndCleanup(false);
    if (upCup) upCup->removeFromParentAndCleanup(false);
    ovenLayer = upCup ? OvenLayer::create(cup.get(), upCup.get(), halfBakedFrame, bakedFrame)
                      : OvenLayer::create(cup.get(), halfBakedFrame, bakedFrame);
    addChild(ovenLayer, 0);
}

void CakeLayer::handBackFromOven(engine::Node* bakedCup) {
    engine::Retained<engine::Node> cup(bakedCup);
    if (!classifyLayer || !cup) return;
    cup->removeFromParentAndCleanup(false);
    // The oven hid them while the cake sat on its plate.
    for (const char* name : {"dishSp", "cupShadowSp"})
        if (engine::Node* child = cup->getChildByName(name)) child->setVisible(true);
    classifyLayer->addChild(cup.get(), 0);
    classifyLayer->setCupNode(cup.get());
    if (ovenLayer) ovenLayer->removeFromParent();
    ovenLayer = nullptr;
    classifyLayer->setVisible(true);
    openAfterOvenStep(classifyLayer);
}

engine::Node* CakeLayer::addOrderCard(const engine::Point& centre, float rootScale, float yOffset) {
    auto* card = new TargetDlg();
    card->init();
    card->autorelease();
    targetDlg = card;
    addChild(card, TargetDlg::cardZOrder);
    engine::Node* root = engine::Node::create();
    engine::Node* marker = engine::Node::create();
    marker->setPosition(centre);
    root->addChild(marker, centerMarkerZOrder, std::string(cakeCenterMarkerName));
    root->setScale(rootScale);
    card->setTargetCake(root, yOffset);
    return root;
}
