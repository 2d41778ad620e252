#include "cakes/FourthCakeLayer.h"

#include <algorithm>
#include <vector>

#include "cakes/PrincessCakeLayer.h"
#include "cakes/TargetCakePicture.h"
#include "cakes/TargetOrderDraw.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "foundation/GameData.h"

namespace {

const char* const kSheets[] = {"img/cake/princesscup.plist", "img/cake/princess_dec.plist"};

// Where the order's picture has its centre, and its scale on the card.
const engine::Point kOrderCentre{358, 700};
constexpr float kOrderScale = 0.9f;
// The creams' pictures are numbered after the heads'.
constexpr int kCreamPictureBase = 6;

// The heads an order may ask for: the owned ones and the next to buy, among those the head tray
// offers. The game data's list runs one head further than the tray, and an order for that head
// could never be matched.
std::vector<int> orderableHeads() {
    std::vector<int> heads = GameData::getInstance()->getActivePrincessHeadVec();
    heads.erase(std::remove_if(heads.begin(), heads.end(),
                               [](int head) { return head < 0 || head >= PrincessTargetData::headTrayCount; }),
                heads.end());
    // Head 0 is always owned; the list is never empty.
    if (heads.empty()) heads.push_back(0);
    return heads;
}

}  // namespace

FourthCakeLayer* FourthCakeLayer::create(bool isTargetMode) {
    auto* controller = new FourthCakeLayer();
    controller->targetData = PrincessTargetData();
    controller->isTargetMode = isTargetMode;
    controller->init();
    controller->autorelease();
    return controller;
}

bool FourthCakeLayer::init() {
    CakeLayer::init();
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    if (isTargetMode) generateTargetCake();
    return true;
}

// --- The princess station ---------------------------------------------------------------------

CakeClassifyLayer* FourthCakeLayer::createStation() { return PrincessCakeLayer::create(); }

void FourthCakeLayer::giveOrderTo(CakeClassifyLayer* station) {
    if (auto* princess = dynamic_cast<PrincessCakeLayer*>(station)) princess->setAimTargetData(targetData);
}

void FourthCakeLayer::openAfterOvenStep(CakeClassifyLayer* station) {
    if (auto* princess = dynamic_cast<PrincessCakeLayer*>(station)) princess->toPrincessLayer();
}

// --- Hand-overs -------------------------------------------------------------------------------

void FourthCakeLayer::toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) { handOverBowl(bowlNode, bowlProp); }

void FourthCakeLayer::toOvenLayer() { handOverToOven(halfBakedFrame, bakedFrame); }

void FourthCakeLayer::toPaperLayer(engine::Node* cup) { handBackFromOven(cup); }

PrincessTargetData FourthCakeLayer::getTargetData() const { return targetData; }

void FourthCakeLayer::setTargetData(PrincessTargetData data) { targetData = data; }

// --- The order --------------------------------------------------------------------------------

void FourthCakeLayer::generateTargetCake() {
    GameData* data = GameData::getInstance();
    targetData.color = TargetOrderDraw::pickColour();
    targetData.head = TargetOrderDraw::pick(orderableHeads());
    targetData.decorate = TargetOrderDraw::pick(data->getActivePrincessDecorateVec());
    targetData.cream = TargetOrderDraw::pick(data->getActivePrincessCreamVec());
    addOrderPicture(addOrderCard(kOrderCentre, kOrderScale, 0));
}

void FourthCakeLayer::addOrderPicture(engine::Node* root) const {
    using Picture = TargetCakePicture;
    Picture::add(root, "#shengri_4_1.png", {360, 562}, 0)->setName("baseSp");
    Picture::addTinted(root, "#gongzhu_15.png", {360, 663}, 1, targetData.color, true);
    Picture::add(root, Picture::numbered("#gongzhu_%d_1.png", targetData.head + 1), {360, 849}, 2);
    Picture::add(root, Picture::numbered("#gongzhu_%d_1.png", targetData.cream + kCreamPictureBase), {360, 660}, 1);
    Picture::add(root, Picture::numbered("#gongzhu_12_%d.png", targetData.decorate + 1), {443, 846}, 2);
}
