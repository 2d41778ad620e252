/*
 * Runs one cake screen from the choice of mode to the cake itself. Creation loads the sprite sheet
 * and registers two observers, then builds the counters and the choice panel. A tap on the panel
 * goes through choose to addCakeLayer, which asks createCakeLayer for the controller matching the
 * kind and keeps it in cakeLayer. A replacement takes the same path, after the old controller's
 * mode has been noted and the controller removed. Count changes arrive separately, as
 * notifications that make the scene read GameData again.
 */
#include "frontend/CakeSelectScene.h"

#include <string>

#include "cakes/CakeLayer.h"
#include "cakes/FirstCakeLayer.h"
#include "cakes/FourthCakeLayer.h"
#include "cakes/SecondCakeLayer.h"
#include "cakes/ThirdCakeLayer.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"
#include "frontend/HomeScene.h"
#include "frontend/ScreenParts.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"

namespace {

const char* const kSheet = "img/papercupscene.plist";

constexpr int kBackZOrder = 100;
constexpr int kCoinPanelZOrder = 110;
constexpr int kCoinIconZOrder = 111;
constexpr int kJewelPanelZOrder = 99;
constexpr int kJewelIconZOrder = 110;
constexpr int kArrowZOrder = 10;

// The arrows swing 50 units to and fro over a second each way, in opposite directions.
constexpr float kWiggleDistance = 50;
constexpr float kWiggleSeconds = 1.0f;
constexpr float kWigglePause = 0.1f;
const engine::Point kArrowLabelOffset{0, 20};

// The two moves cancel out, so the arrow is back at its start after each 2.1 s round and does not
// creep away however long it repeats.
engine::RepeatForever* wiggle(float firstWay) {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kWiggleSeconds, {firstWay, 0}), engine::MoveBy::create(kWiggleSeconds, {-firstWay, 0}),
        engine::Delay::create(kWigglePause)));
}

engine::RepeatForever* pausedWiggle(float firstWay) {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::Delay::create(kWigglePause), engine::MoveBy::create(kWiggleSeconds, {firstWay, 0}),
        engine::MoveBy::create(kWiggleSeconds, {-firstWay, 0})));
}

}  // namespace

CakeSelectScene* CakeSelectScene::create(Cake_Type type) {
    auto* scene = new CakeSelectScene(type);
    scene->autorelease();
    scene->init();
    return scene;
}

CakeSelectScene::~CakeSelectScene() {
    // The observer callbacks capture this scene by bare pointer, so both must be gone before it
    // is; a later count change would otherwise call into a destroyed object.
    engine::NotificationCentre& centre = engine::NotificationCentre::getInstance();
    centre.removeObserver(this, GameData::jewelNotification);
    centre.removeObserver(this, GameData::coinNotification);
}

bool CakeSelectScene::init() {
    BasicScene::init();
    // The sheet must be in the frame cache before initView builds pictures from it. A count change
    // arriving in between finds null labels, which showCount ignores.
    initData();
    initView();
    return true;
}

void CakeSelectScene::initData() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    engine::NotificationCentre& centre = engine::NotificationCentre::getInstance();
    centre.addObserver(
        this, [this](engine::RefCounted* sender) { jewelNumChange(sender); }, GameData::jewelNotification);
    centre.addObserver(
        this, [this](engine::RefCounted* sender) { coinNumChange(sender); }, GameData::coinNotification);
    cakeLayer = nullptr;
}

void CakeSelectScene::jewelNumChange(engine::RefCounted*) {
    showCount(jewelLabel, GameData::getInstance()->getJewelNum());
}

void CakeSelectScene::coinNumChange(engine::RefCounted*) {
    showCount(coinLabel, GameData::getInstance()->getCoinNum());
}

void CakeSelectScene::onkeyBack() { HomeScene::show(); }

// --- Layout --------------------------------------------------------------------------------

void CakeSelectScene::initView() {
    addButton(this, "#xuanchangjing_1.png", {-310, 391}, kBackZOrder, [](engine::Node*) { HomeScene::show(); });
    addCounters();
    addChoicePanel();
}

void CakeSelectScene::addCounters() {
    GameData* data = GameData::getInstance();
    coinLabel = addCounterPanel(this, "#changjing_5.png", {108, 401}, kCoinPanelZOrder, data->getCoinNum());
    addPicture(this, "#xuanze_4_3.png", {42, 401}, kCoinIconZOrder);
    jewelLabel = addCounterPanel(this, "#changjing_5.png", {282, 401}, kJewelPanelZOrder, data->getJewelNum());
    addPicture(this, "#xuanze_4_2.png", {220, 401}, kJewelIconZOrder);
}

void CakeSelectScene::addChoicePanel() {
    // The choice pictures and buttons all hang on this one layer, so choose can hide them with a
    // single call.
    choiceLayer = engine::Layer::create();
    addChild(choiceLayer, 0);
    addPicture(choiceLayer, "img/xuanchangjing_2.png", {0, 0}, 0);

    const bool chinese = isChinese();
    MySprite* freeArrow = addButton(choiceLayer, "#xuanchangjing_3.png", {168, 268}, kArrowZOrder,
                                    [this](engine::Node*) { choose(false); });
    engine::Sprite* freeLabel = createSp(chinese ? "#xuanchangjing_6_1.png" : "#xuanchangjing_6_1_1.png");
    freeLabel->setPosition(vec2Creater(kArrowLabelOffset.x, kArrowLabelOffset.y, freeArrow));
    // As a child of the arrow, the label swings along with it and needs no action of its own.
    freeArrow->addChild(freeLabel);
    freeArrow->runAction(wiggle(-kWiggleDistance));

    MySprite* orderArrow = addButton(choiceLayer, "#xuanchangjing_3.png", {-95, -66}, kArrowZOrder,
                                     [this](engine::Node*) { choose(true); });
    engine::Sprite* orderLabel = createSp(chinese ? "#xuanchangjing_5_1.png" : "#xuanchangjing_5_1_1.png");
    orderLabel->setPosition(vec2Creater(kArrowLabelOffset.x, kArrowLabelOffset.y, orderArrow));
    orderArrow->addChild(orderLabel);
    orderArrow->runAction(pausedWiggle(kWiggleDistance));

    addButton(choiceLayer, "#xuanchangjing_2_1.png", {20, 260}, 0, [this](engine::Node*) { choose(false); });
    addButton(choiceLayer, "#xuanchangjing_2_2.png", {60, -200}, 0, [this](engine::Node*) { choose(true); });
}

// --- Controllers ---------------------------------------------------------------------------

void CakeSelectScene::choose(bool isTargetMode) {
    engine::log(isTargetMode ? "aim" : "custom");
    choiceLayer->setVisible(false);
    addCakeLayer(isTargetMode);
}

void CakeSelectScene::addCakeLayer(bool isTargetMode) {
    cakeLayer = createCakeLayer(isTargetMode);
    if (cakeLayer) addChild(cakeLayer, cakeLayerZOrder);
}

void CakeSelectScene::newZorder() {
    // The mode is read while the old controller is still there; once it is removed, cakeLayer is
    // null and the player's mode would be lost.
    const bool mode = cakeLayer ? cakeLayer->getIsTargetMode() : false;
    if (cakeLayer) {
        // The finished controller may be the one asking (through its result dialog's button).
        engine::KeepAlive keep(cakeLayer);
        cakeLayer->removeFromParent();
        cakeLayer = nullptr;
    }
    addCakeLayer(mode);
}

void CakeSelectScene::newCustom() { newZorder(); }

CakeLayer* CakeSelectScene::createCakeLayer(bool isTargetMode) const {
    // There is no default branch: a stored value outside the four kinds falls through to the null
    // below, which addCakeLayer checks for before adding.
    switch (cakeType) {
        case Cake_Paper:
            return FirstCakeLayer::create(isTargetMode);
        case Cake_Birth:
            return SecondCakeLayer::create(isTargetMode);
        case Cake_Marry:
            return ThirdCakeLayer::create(isTargetMode);
        case Cake_Princess:
            return FourthCakeLayer::create(isTargetMode);
    }
    return nullptr;
}

void CakeSelectScene::moveByEnd(engine::Node* node) {
    // The tag is the speed divisor; without a positive one the drift would never arrive.
    if (!node || node->getTag() <= 0) return;
    const float width = engine::Director::getInstance()->getWinSize().width;
    const float nodeWidth = node->getContentSize().width;
    // Starts just past the right edge and ends just past the left one, given a centred anchor.
    // With a window 640 wide, a node 100 wide and tag 40, it goes from 690 to -50 in 640 / 40 = 16
    // s.
    node->setPositionX(width + nodeWidth / 2);
    // The callback starts the next crossing, so the drift goes on until the node's actions stop.
    // It holds bare pointers to the scene and the node, so the node must not go on running it
    // after the scene is gone.
    node->runAction(engine::Sequence::create(
        engine::MoveBy::create(width / static_cast<float>(node->getTag()), {-(width + nodeWidth), 0}),
        engine::CallFunction::create([this, node] { moveByEnd(node); })));
}
