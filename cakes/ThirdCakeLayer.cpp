/*
 * Controls the making of a wedding cake by filling in the steps that CakeLayer leaves to each kind
 * of cake. It supplies a MarryCakeLayer as the station, passes it the order and opens its cream
 * step after the oven; the hand-overs themselves are delegated to the base class. In target mode
 * init also draws an order into targetData and builds its picture on a card. That record is the
 * shared state: the draw writes it, and both the picture and the station read it.
 */
#include "cakes/ThirdCakeLayer.h"

#include <vector>

#include "cakes/MarryCakeLayer.h"
#include "cakes/TargetCakePicture.h"
#include "cakes/TargetOrderDraw.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "foundation/GameData.h"
#include "foundation/ShaderSprite.h"

namespace {

const char* const kSheets[] = {"img/cake/birthcup.plist", "img/cake/marrydecorate.plist", "img/cake/merrycream.plist"};

// Where the order's picture has its centre, and its scale on the card.
const engine::Point kOrderCentre{365, 720};
constexpr float kOrderScale = 0.9f;

// A cream's snap point from the game data's table, as stored; the origin for an index outside it.
engine::Point creamPoint(const std::vector<engine::Point>& points, int cream) {
    // The index can be -1, which TargetOrderDraw::pick returns for an empty list; the cast below
    // would turn that into a huge index.
    if (cream < 0 || cream >= static_cast<int>(points.size())) return {};
    return points[static_cast<std::size_t>(cream)];
}

}  // namespace

ThirdCakeLayer* ThirdCakeLayer::create(bool isTargetMode) {
    auto* controller = new ThirdCakeLayer();
    controller->targetData = MarryTargetData();
    // The mode has to be set before init runs, because init reads it to decide whether to draw an
    // order.
    controller->isTargetMode = isTargetMode;
    controller->init();
    // The creation reference goes to the autorelease pool, so a caller that keeps the controller
    // must retain it or add it to a parent.
    controller->autorelease();
    return controller;
}

bool ThirdCakeLayer::init() {
    CakeLayer::init();
    // The sheets are registered before the order is generated, because its picture looks up frames
    // by name.
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    if (isTargetMode) generateTargetCake();
    return true;
}

// --- The wedding station ----------------------------------------------------------------------
// The station's upper tin reaches the oven through `CakeClassifyLayer::getUpCupNode`.

CakeClassifyLayer* ThirdCakeLayer::createStation() { return MarryCakeLayer::create(); }

void ThirdCakeLayer::giveOrderTo(CakeClassifyLayer* station) {
    // The station arrives as its base type; one of another kind, or null, fails the cast and is
    // left alone.
    if (auto* wedding = dynamic_cast<MarryCakeLayer*>(station)) wedding->setAimTargetData(targetData);
}

void ThirdCakeLayer::openAfterOvenStep(CakeClassifyLayer* station) {
    if (auto* wedding = dynamic_cast<MarryCakeLayer*>(station)) wedding->toCreamLayer();
}

// --- Hand-overs -------------------------------------------------------------------------------

void ThirdCakeLayer::toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) { handOverBowl(bowlNode, bowlProp); }

void ThirdCakeLayer::toOvenLayer() { handOverToOven(halfBakedFrame, bakedFrame); }

void ThirdCakeLayer::toPaperLayer(engine::Node* cup) { handBackFromOven(cup); }

MarryTargetData ThirdCakeLayer::getTargetData() const { return targetData; }

// Replaces the record only: a picture already on an order card is not redrawn.
void ThirdCakeLayer::setTargetData(MarryTargetData data) { targetData = data; }

// --- The order --------------------------------------------------------------------------------

void ThirdCakeLayer::generateTargetCake() {
    GameData* data = GameData::getInstance();
    targetData.color = TargetOrderDraw::pickColour();
    targetData.cream = TargetOrderDraw::pick(data->getActiveMarryCreamVec());
    // Both tiers draw separately from the same list, so they can end up with the same cream.
    targetData.upCream = TargetOrderDraw::pick(data->getActiveMarryCreamVec());
    targetData.decorate = TargetOrderDraw::pick(data->getActiveMarryDecorateVec());
    // The card comes last because addOrderPicture reads the fields drawn above.
    addOrderPicture(addOrderCard(kOrderCentre, kOrderScale, 0));
}

void ThirdCakeLayer::addOrderPicture(engine::Node* root) const {
    using Picture = TargetCakePicture;
    // The stacking runs from the plate at 0 through the lower tier and its cream at 1, the upper
    // tier at 3 and its cream at 4 to the decoration at 8.
    const GameData* data = GameData::getInstance();
    Picture::add(root, "#shengri_4_1.png", {360, 562}, 0)->setName("baseSp");
    ShaderSprite* lower = Picture::addTinted(root, "#hunlidangao_1_1.png", {360, 656}, 1, targetData.color, true);
    // Items count from 0 and frame names from 1, so cream 2 asks for #hunlidangao_2_3_1.png. The
    // position lookup keeps the zero-based index.
    Picture::add(root, Picture::numbered("#hunlidangao_2_%d_1.png", targetData.cream + 1),
                 creamPoint(data->lowerCreamPoints, targetData.cream), 1);
    // The upper tier copies the tint the lower sprite really carries, so the two match; the
    // order's colour steps in when no lower sprite was made.
    const engine::Colour4F upperColour = lower ? lower->getBlendC4f() : targetData.color;
    Picture::addTinted(root, "#hunlidangao_1_2.png", {360, 723}, 3, upperColour, true);
    Picture::add(root, Picture::numbered("#hunlidangao_2_%d_2.png", targetData.upCream + 1),
                 creamPoint(data->upperCreamPoints, targetData.upCream), 4);
    Picture::add(root, Picture::numbered("#hunlidangao_3_%d.png", targetData.decorate + 1), {360, 851}, 8);
}
