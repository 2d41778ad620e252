/*
 * Steers a paper-cup cake by filling in the hooks of the CakeLayer base and passing the hand-overs
 * on to it. The order record links the parts: create() resets it, generateTargetCake() fills it in
 * target mode, addOrderPicture() reads it for the card and giveOrderTo() passes it to the station.
 */
#include "cakes/FirstCakeLayer.h"

#include <array>

#include "cakes/PaperCakeLayer.h"
#include "cakes/TargetCakePicture.h"
#include "cakes/TargetOrderDraw.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/ShaderSprite.h"
#include "kit/SelProp.h"

namespace {

const char* const kSheets[] = {"img/cake/papercake2.plist", "img/cake/papercake3.plist", "img/cake/papercake4.plist",
                               "img/cake/papercake5.plist"};

// Where the order's picture has its centre.
const engine::Point kOrderCentre{0, 160};

// The cup's picture prefix by cup index: five shapes of four sizes, then two more.
std::string cupPicturePrefix(int cup) {
    // Cup 7 gives size 4 + 7 / 5 = 5 and shape 7 % 5 + 1 = 3, so "img/cake/zhibei_5_3_"; cup 20 is
    // the first past the sized ones and gives "img/cake/zhibei_8_1_". The index must not be
    // negative, or the shape would fall below 1.
    constexpr int sizedCups = 20;
    if (cup >= sizedCups) return TargetCakePicture::numbered("img/cake/zhibei_8_%d_", cup - sizedCups + 1);
    const int size = 4 + cup / 5;
    const int shape = cup % 5 + 1;
    return "img/cake/zhibei_" + std::to_string(size) + "_" + std::to_string(shape) + "_";
}

}  // namespace

FirstCakeLayer* FirstCakeLayer::create(bool isTargetMode) {
    auto* controller = new FirstCakeLayer();
    // The record and the mode must be set before init(), which reads the mode and may draw the
    // order into the record.
    controller->targetData = PaperTargetData();
    controller->isTargetMode = isTargetMode;
    controller->init();
    controller->autorelease();
    return controller;
}

bool FirstCakeLayer::init() {
    CakeLayer::init();
    // The sheets are loaded before the order is generated, because its card is built from pictures
    // straight away.
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    if (isTargetMode) generateTargetCake();
    return true;
}

// --- The paper-cup station --------------------------------------------------------------------

CakeClassifyLayer* FirstCakeLayer::createStation() { return PaperCakeLayer::create(); }

void FirstCakeLayer::giveOrderTo(CakeClassifyLayer* station) {
    // The station arrives as its base type; a null or a station of another kind fails the cast and
    // is left alone.
    if (auto* paper = dynamic_cast<PaperCakeLayer*>(station)) paper->setAimTargetData(targetData);
}

void FirstCakeLayer::openAfterOvenStep(CakeClassifyLayer* station) {
    if (auto* paper = dynamic_cast<PaperCakeLayer*>(station)) paper->toPaperFantoon();
}

// --- Hand-overs -------------------------------------------------------------------------------

void FirstCakeLayer::toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) { handOverBowl(bowlNode, bowlProp); }

void FirstCakeLayer::toOvenLayer() { handOverToOven(halfBakedFrame, bakedFrame); }

void FirstCakeLayer::toPaperLayer(engine::Node* cup) { handBackFromOven(cup); }

PaperTargetData FirstCakeLayer::getTargetData() const { return targetData; }

// Replaces the record only; an order card that is already drawn keeps its picture.
void FirstCakeLayer::setTargetData(PaperTargetData data) { targetData = data; }

// --- The order --------------------------------------------------------------------------------

void FirstCakeLayer::generateTargetCake() {
    GameData* data = GameData::getInstance();
    targetData.color = TargetOrderDraw::pickColour();
    targetData.cup = TargetOrderDraw::pick(data->getActivePaperCupVec());
    targetData.decorate = TargetOrderDraw::pick(data->getActivePaperDecorateVec());
    const std::array<bool, TargetOrderDraw::optionalPartCount> parts = TargetOrderDraw::pickOptionalParts();
    // A part that was not picked leaves its field as it stands, so this relies on the fresh record
    // from create().
    if (parts[0]) targetData.sugar = TargetOrderDraw::pick(data->getActicePaperSugarVec());
    if (parts[1]) targetData.cream = TargetOrderDraw::pick(data->getActivePaperCreamVec());
    if (parts[2]) targetData.candy = TargetOrderDraw::pick(data->getActivePaperCandyVec());
    if (parts[3]) targetData.fruit = TargetOrderDraw::pick(data->getActivePaperFriutVec());
    // Comes last, since the picture is drawn from the finished record.
    addOrderPicture(addOrderCard(kOrderCentre, 1.0f, 0));
}

void FirstCakeLayer::addOrderPicture(engine::Node* root) const {
    using Picture = TargetCakePicture;
    Picture::add(root, "#zhibei_3_3.png", {-7, 68}, 0)->setName("dishSp");
    Picture::add(root, "#zhibei_3_3_1.png", {-5, 28}, 0)->setName("cupShadowSp");
    const std::string cupPrefix = cupPicturePrefix(targetData.cup);
    // The inside and the outside of the cup share one position; with z 0 and 100 around the cake's
    // 1, the cake appears to stand in the cup.
    Picture::add(root, cupPrefix + "2.png", {-3, 138}, 0)->setName("cupInsideSp");
    if (ShaderSprite* cake = Picture::addTinted(root, "#zhibei_zs_1_1_3.png", {-5, 172}, 1, targetData.color, false))
        cake->setName("cakeSp");

    SelProp* outside = SelProp::create(cupPrefix + "1.png");
    outside->setName("cupOutsideSp");
    outside->setPosition(-3, 138);
    root->addChild(outside, 100);
    // Record indices count from 0 and picture numbers from 1, hence the + 1 here and for the
    // toppings.
    SelProp* decoration = SelProp::create(Picture::numbered("#zhibei_zs_2_%d.png", targetData.decorate + 1));
    decoration->setPosition(vec2Creater(0, -40, outside));
    // This z counts only among the outer cup's children, where it puts the decoration above the
    // toppings at 0 to 3.
    outside->addChild(decoration, 100);

    // The toppings the order has fill the slots in this order, whichever they are.
    struct Topping {
        std::int32_t index;
        const char* format;
        int z;
    };
    const Topping toppings[] = {{targetData.sugar, "#zhibei_zs_5_%d_2.png", 0},
                                {targetData.cream, "#zhibei_zs_3_%d.png", 1},
                                {targetData.candy, "#zhibei_zs_4_%d_2.png", 2},
                                {targetData.fruit, "#zhibei_zs_6_%d_1.png", 3}};
    const engine::Point slots[] = {{0, 73}, {1, 110}, {0, 110}, {6, 143}};
    int slot = 0;
    for (const Topping& topping : toppings) {
        if (topping.index == PaperTargetData::none) continue;
        // The slot advances only for a topping that is present. With just cream and fruit, cream
        // takes {0, 73} and fruit {1, 110}, not the fourth slot. There must be at least as many
        // slots as toppings.
        const engine::Point& at = slots[slot++];
        Picture::add(outside, Picture::numbered(topping.format, topping.index + 1), vec2Creater(at.x, at.y, outside),
                     topping.z);
    }
}
