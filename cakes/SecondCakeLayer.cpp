/*
 * Runs one birthday cake: it loads the picture sheets and, in target mode, draws a random order
 * and paints it on an order card. The record `targetData` ties the steps together:
 * `generateTargetCake` fills it, `addOrderPicture` turns it into sprites, and `giveOrderTo` passes
 * it to the birthday station. The bowl and oven hand-overs go to helpers of the base class, while
 * the protected overrides supply what is particular to this cake: which station is built, which
 * order it gets and where it opens after the oven.
 */
#include "cakes/SecondCakeLayer.h"

#include <array>

#include "cakes/BirthCakeLayer.h"
#include "cakes/TargetCakePicture.h"
#include "cakes/TargetOrderDraw.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "foundation/GameData.h"
#include "foundation/ShaderSprite.h"

namespace {

const char* const kSheets[] = {"img/cake/birthcup.plist", "img/cake/knifes.plist", "img/cake/se_fruits.plist",
                               "img/cake/se_decorates.plist", "img/cake/se_creams.plist"};

// Where the order's picture has its centre, and how much lower than that the card shows it.
const engine::Point kOrderCentre{365, 640};
constexpr float kOrderCardOffset = -40;

}  // namespace

SecondCakeLayer* SecondCakeLayer::create(bool isTargetMode) {
    auto* controller = new SecondCakeLayer();
    // The record and the mode are set before `init`, because `init` reads the mode and may fill
    // the record. Resetting the record afterwards would wipe the order just drawn.
    controller->targetData = BirthTargetData();
    controller->isTargetMode = isTargetMode;
    controller->init();
    controller->autorelease();
    return controller;
}

bool SecondCakeLayer::init() {
    CakeLayer::init();
    // The sheets are registered before `generateTargetCake` runs, since the order's picture asks
    // for "#" frames by name.
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    if (isTargetMode) generateTargetCake();
    return true;
}

// --- The birthday station ---------------------------------------------------------------------

CakeClassifyLayer* SecondCakeLayer::createStation() {
    // The birthday station has no create function: it is built in place.
    auto* station = new BirthCakeLayer();
    // A failed `init` gives up the reference made by `new`, so the half-built station does not
    // leak. On success the pool holds that reference, and the caller has to keep the station
    // itself.
    if (!station->init()) {
        station->release();
        return nullptr;
    }
    station->autorelease();
    return station;
}

void SecondCakeLayer::giveOrderTo(CakeClassifyLayer* station) {
    // The cast gives null for a null station or one of another kind, and then the order is not
    // passed on.
    if (auto* birthday = dynamic_cast<BirthCakeLayer*>(station)) birthday->setAimTargetData(targetData);
}

void SecondCakeLayer::openAfterOvenStep(CakeClassifyLayer* station) {
    if (auto* birthday = dynamic_cast<BirthCakeLayer*>(station)) birthday->toKnifeLayer();
}

BirthCakeLayer* SecondCakeLayer::getClassifyLayer() const { return dynamic_cast<BirthCakeLayer*>(classifyLayer); }

// --- Hand-overs -------------------------------------------------------------------------------

void SecondCakeLayer::toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) { handOverBowl(bowlNode, bowlProp); }

void SecondCakeLayer::toOvenLayer() { handOverToOven(halfBakedFrame, bakedFrame); }

void SecondCakeLayer::toPaperLayer(engine::Node* cup) { handBackFromOven(cup); }

BirthTargetData SecondCakeLayer::getTargetData() const { return targetData; }

// Replaces the record and nothing else: a picture already on the card is not redrawn here, nor is
// the order passed on to a station.
void SecondCakeLayer::setTargetData(BirthTargetData data) { targetData = std::move(data); }

// --- The order --------------------------------------------------------------------------------

void SecondCakeLayer::generateTargetCake() {
    GameData* data = GameData::getInstance();
    targetData.color = TargetOrderDraw::pickColour();
    // The lower and upper layers take their fruit and cream from the same lists but with separate
    // draws, so one layer's choice is not copied to the other.
    targetData.fruit = TargetOrderDraw::pick(data->getActiveBirthFruitVec());
    targetData.cream = TargetOrderDraw::pick(data->getActiveBirthCreamVec());
    targetData.upFruit = TargetOrderDraw::pick(data->getActiveBirthFruitVec());
    targetData.upCream = TargetOrderDraw::pick(data->getActiveBirthCreamVec());
    // Flags 0 to 3 stand for decoration, candy, banner and candles, in that order. A false flag
    // leaves its field untouched, so after `create` it keeps the value of the fresh record.
    const std::array<bool, TargetOrderDraw::optionalPartCount> parts = TargetOrderDraw::pickOptionalParts();
    if (parts[0]) targetData.decorate = TargetOrderDraw::pick(data->getActiveBirthDecorateVec());
    if (parts[1]) targetData.candy = TargetOrderDraw::pick(data->getActivePaperCandyVec());
    if (parts[2]) targetData.hengfu = TargetOrderDraw::pick(data->getActiveBirthHengFuVec());
    if (parts[3]) targetData.candles = TargetOrderDraw::pickCandles(data->getActiveBirthCandleVec());
    // This comes last because `addOrderPicture` reads the finished record.
    addOrderPicture(addOrderCard(kOrderCentre, 1.0f, kOrderCardOffset));
}

// The z orders build the cake from back to front: plate 0, lower layer 1, upper layer 3 with its
// toppings at 4, then banner 8, candy 10, candles 13 and decoration 14. Pieces that share a z are
// added in the order they should overlap, the layer before its fruit and cream.
void SecondCakeLayer::addOrderPicture(engine::Node* root) const {
    using Picture = TargetCakePicture;
    Picture::add(root, "#shengri_4_1.png", {360, 562}, 0)->setName("baseSp");
    ShaderSprite* lower = Picture::addTinted(root, "#shengri_3_3_2.png", {360, 643}, 1, targetData.color, true);
    // The record counts items from 0 and the picture names count from 1, so fruit 0 gives
    // "#shengri_5_1_1.png".
    Picture::add(root, Picture::numbered("#shengri_5_%d_1.png", targetData.fruit + 1), {360, 662}, 1);
    // The second cream sits lower on the layer than the others.
    const float creamY = targetData.cream == 1 ? 658 : 678;
    Picture::add(root, Picture::numbered("#shengri_6_%d_1.png", targetData.cream + 1), {360, creamY}, 1);
    // The upper layer takes its tint from the lower sprite so that both look alike. `addTinted`
    // can return null, and then the ordered colour is used directly.
    const engine::Colour4F upperColour = lower ? lower->getBlendC4f() : targetData.color;
    Picture::addTinted(root, "#shengri_3_3_1.png", {360, 720}, 3, upperColour, true);
    Picture::add(root, Picture::numbered("#shengri_5_%d_1.png", targetData.upFruit + 1), {360, 740}, 4);
    Picture::add(root, Picture::numbered("#shengri_6_%d_1.png", targetData.upCream + 1), {360, 768}, 4);

    // `none` marks an absent part and has to be tested before the + 1, which would turn it into a
    // picture number.
    if (targetData.decorate != BirthTargetData::none)
        Picture::add(root, Picture::numbered("#shengri_7_%d_1.png", targetData.decorate + 1), {360, 805}, 14);
    if (targetData.candy != BirthTargetData::none)
        Picture::add(root, Picture::numbered("#zhibei_zs_4_%d_2.png", targetData.candy + 1), {360, 755}, 10);
    if (targetData.hengfu != BirthTargetData::none)
        Picture::add(root, Picture::numbered("#shengri_8_%d.png", targetData.hengfu + 1), {360, 840}, 8);
    // Three places for candles; any beyond the third share the last one.
    const engine::Point candleSlots[] = {{286, 814}, {440, 816}, {365, 852}};
    // The index stops at the last place: four candles go to slots 0, 1, 2 and 2, so the array is
    // not overrun.
    std::size_t slot = 0;
    for (std::int32_t candle : targetData.candles) {
        Picture::add(root, Picture::numbered("#shengri_9_%d_1.png", candle + 1), candleSlots[slot], 13);
        if (slot + 1 < std::size(candleSlots)) ++slot;
    }
}
