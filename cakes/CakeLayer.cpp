#include "cakes/CakeLayer.h"

#include "engine/gfx/Sprite.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/SpriteFunctions.h"
#include "kit/DoughLayer.h"

CakeLayer::~CakeLayer() = default;

bool CakeLayer::init() {
    BasicLayer::init(false);
    doughLayer = nullptr;
    targetDlg = nullptr;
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
