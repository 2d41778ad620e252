// The birthday station's steps 4 to 7: fruit, then cream, on the lower and then the upper layer.

#include "cakes/BirthCakeLayer.h"
#include "engine/action/CallFunction.h"
#include "engine/action/EaseActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/SpriteFunctions.h"
#include "kit/PropLayer.h"
#include "kit/SelProp.h"
#include "kit/SelSprite.h"
#include "kit/UnLockSprite.h"

namespace {

const char* const kFruitSheet = "img/cake/se_fruits.plist";
const char* const kCreamSheet = "img/cake/se_creams.plist";

// The fruit row: item i at (-215 + 143 i, -480).
const char* const kFruitItemPicture = "#shengri_5_%d.png";
const char* const kFruitPropPicture = "#shengri_5_%d_2.png";
// The fruit's picture on the cake, carried as the prop's name.
const char* const kFruitOnCakeFrame = "shengri_5_%d_1.png";
constexpr float kFruitRowX = -215;
constexpr float kFruitRowStep = 143;
constexpr float kFruitRowY = -480;

// The cream pages: plates 149 apart from (page × width + 80, height / 2 + 30), each cream 23
// above its plate's centre.
const char* const kCreamItemPicture = "#shengri_6_%d.png";
const char* const kCreamPlatePicture = "#shengri_6_6.png";
const char* const kCreamPropPicture = "#shengri_6_%d_1.png";
constexpr float kCreamPageX = 80;
constexpr float kCreamPageRaise = 30;
constexpr float kCreamStep = 149;
constexpr float kCreamOverPlate = 23;

// The lock badge sits this far from the item's (or plate's) lower-left corner.
const engine::Point kBadgeOffset{60, 10};
constexpr int kToppingRadius = 200;

// Where a fruit and a cream fly, on the lower and on the upper layer.
const engine::Point kFruitAim{0, 36};
const engine::Point kUpFruitAim{0, 117};
const engine::Point kCreamAim{0, 38};
const engine::Point kUpCreamAim{0, 128};

// How a topping shows on the cake, on one layer.
struct ToppingPlace {
    const char* name;
    engine::Point offset;
    int z;
};
const ToppingPlace kFruitPlace{"shuiguoSp", {0, 22}, 5};
const ToppingPlace kUpFruitPlace{"re_shuiguoSp", {0, 100}, 6};
const ToppingPlace kCreamPlace{"naiyouSp", {}, 5};
const ToppingPlace kUpCreamPlace{"re_naiyouSp", {}, 7};

// The fruit picture grows in while the prop shrinks and fades.
constexpr float kFruitStartScale = 0.2f;
constexpr float kFruitGrowSeconds = 0.5f;
constexpr float kPropShrinkScale = 0.7f;
constexpr float kPropShrinkSeconds = 0.3f;
constexpr float kPropFadeSeconds = 0.5f;

// The upper layer comes down onto the lower one when step 6 begins.
const engine::Point kUpperLayerDown{0, 80};
constexpr float kUpperLayerDownSeconds = 0.2f;
constexpr float kEaseRate = 2.0f;

}  // namespace

void BirthCakeLayer::toFruitLayer() {
    initFruitLayer(false);
    // The knife tray is the only tray that goes for good.
    slideTrayOut(knifeLayer, true);
    knifeLayer = nullptr;
    slideTrayIn(fruitLayer);
}

void BirthCakeLayer::toCreamLayer(bool up) {
    slideTrayOut(fruitTray(up));
    // A step back and forward brings the same tray in again.
    if (!creamTray(up)) initCreamLayer(up);
    slideTrayIn(creamTray(up));
}

void BirthCakeLayer::toNextFruitLayer() {
    isUpLayer = true;
    // The upper layer needs its own fruit and cream before the next arrow shows.
    setPropUsed(kindFruit, false);
    setPropUsed(kindCream, false);
    if (engine::Node* upper = cupNode ? cupNode->getChildByName(upperLayerName) : nullptr) {
        upper->runAction(engine::Sequence::create(
            engine::Show::create(),
            engine::EaseIn::create(
                engine::MoveTo::create(kUpperLayerDownSeconds, vec2Creater(kUpperLayerDown.x, kUpperLayerDown.y)),
                kEaseRate)));
    }
    initFruitLayer(true);
    slideTrayOut(creamLayer);
    slideTrayIn(upFruitLayer);
}

void BirthCakeLayer::initFruitLayer(bool up) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFruitSheet);
    engine::Layer* tray = engine::Layer::create();
    fruitTray(up) = tray;
    addChild(tray);
    GameData* data = GameData::getInstance();
    for (int index = 0; index < fruitCount; ++index) {
        SelSprite* item = SelSprite::create(numbered(kFruitItemPicture, index + 1),
                                            [this](engine::Node* touched) { takeFruit(touched); });
        item->setTag(index);
        item->setPosition(vec2Creater(kFruitRowX + kFruitRowStep * index, kFruitRowY));
        tray->addChild(item);
        const unLockState state = data->getBirthFruitUnLock(index);
        if (!state.isUnLock) UnLockSprite::lockItem(item, state, kBadgeOffset);
    }
}

void BirthCakeLayer::initCreamLayer(bool up) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCreamSheet);
    // Its first page is filled as it enters the scene.
    creamTray(up) =
        addPropTray(creamCount, [this](int page, engine::Node* scrollWindow) { addCreamItem(page, scrollWindow); });
}

void BirthCakeLayer::addCreamItem(int, engine::Node* scrollWindow) {
    if (!scrollWindow) return;
    const int page = scrollWindow->getTag();
    const engine::Size size = scrollWindow->getContentSize();
    const engine::Point pageStart{page * size.width + kCreamPageX, size.height * 0.5f + kCreamPageRaise};
    GameData* data = GameData::getInstance();
    for (int column = 0; column < PropLayer::itemsPerPage; ++column) {
        const int index = page * PropLayer::itemsPerPage + column;
        if (index > creamCount - 1) break;
        engine::Sprite* plate = createSp(kCreamPlatePicture);
        plate->setPosition(pageStart + engine::Point(kCreamStep * column, 0));
        plate->setTag(index);
        scrollWindow->addChild(plate);
        SelSprite* item = SelSprite::create(numbered(kCreamItemPicture, index + 1),
                                            [this](engine::Node* touched) { takeCream(touched); });
        item->setPosition(vec2Creater(0, kCreamOverPlate, plate));
        item->setTag(index);
        plate->addChild(item);
        // The plate carries the badge, so it stands still while the cream is pressed.
        const unLockState state = data->getBirthCreamUnLock(index);
        if (!state.isUnLock) UnLockSprite::lockItem(plate, state, kBadgeOffset);
    }
}

void BirthCakeLayer::takeFruit(engine::Node* item) {
    if (currentProp) return;
    const int index = item->getTag();
    if (UnLockSprite::isItemLocked(item)) {
        offerPurchase(GameData::getInstance()->getBirthFruitUnLock(index), index, &BirthCakeLayer::unLockFruit);
        return;
    }
    SelProp* prop = layItemProp(item, numbered(kFruitPropPicture, index + 1), kindFruit,
                                isUpLayer ? kUpFruitAim : kFruitAim, kToppingRadius);
    prop->setName(numbered(kFruitOnCakeFrame, index + 1));
}

void BirthCakeLayer::takeCream(engine::Node* item) {
    if (currentProp) return;
    const int index = item->getTag();
    if (UnLockSprite::isItemLocked(item->getParent())) {
        offerPurchase(GameData::getInstance()->getBirthCreamUnLock(index), index, &BirthCakeLayer::unLockCream);
        return;
    }
    layItemProp(item, numbered(kCreamPropPicture, index + 1), kindCream, isUpLayer ? kUpCreamAim : kCreamAim,
                kToppingRadius);
}

void BirthCakeLayer::shuiguo_aimCallBack() {
    SelProp* prop = currentProp;
    if (!prop || !cupNode) return;
    const ToppingPlace& place = isUpLayer ? kUpFruitPlace : kFruitPlace;
    (isUpLayer ? curTargetData.upFruit : curTargetData.fruit) = prop->getExtraData();

    // A second fruit on the same layer changes the one picture there.
    auto* picture = cupNode->getChildByName<engine::Sprite>(place.name);
    if (!picture) {
        picture = createSp("");
        picture->setName(place.name);
        picture->setPosition(vec2Creater(place.offset.x, place.offset.y));
        cupNode->addChild(picture, place.z);
    }
    picture->setSpriteFrame(prop->getName());
    picture->setScale(kFruitStartScale);
    picture->setOpacity(0);
    picture->runAction(
        engine::Sequence::create(engine::FadeIn::create(kFruitGrowSeconds), engine::CallFunction::create([this] {
                                     // Home is where the prop is: a flight of length 0.
                                     if (!currentProp) return;
                                     currentProp->setOrginPos(currentProp->getPosition());
                                     currentProp->toOriginPos();
                                 })));
    picture->runAction(engine::ScaleTo::create(kFruitGrowSeconds, 1.0f));
    prop->runAction(engine::ScaleTo::create(kPropShrinkSeconds, kPropShrinkScale));
    prop->runAction(engine::FadeOut::create(kPropFadeSeconds));
}

void BirthCakeLayer::naiyou_aimCallBack() {
    SelProp* prop = currentProp;
    if (!prop || !cupNode) return;
    const ToppingPlace& place = isUpLayer ? kUpCreamPlace : kCreamPlace;
    (isUpLayer ? curTargetData.upCream : curTargetData.cream) = prop->getExtraData();
    // A second cream on the same layer replaces the first.
    replaceOnCake(prop, cupNode, place.name, place.z, false);
}

void BirthCakeLayer::unLockFruit(int index) {
    GameData::getInstance()->setBirthFruitUnLock(index, true);
    for (engine::Layer* tray : {fruitLayer, upFruitLayer})
        if (tray) UnLockSprite::unlockItem(tray->getChildByTag(index));
}

void BirthCakeLayer::unLockCream(int index) {
    GameData::getInstance()->setBirthCreamUnLock(index, true);
    for (PropLayer* tray : {creamLayer, upCreamLayer})
        if (tray && tray->getScView()) UnLockSprite::unlockItem(tray->getScView()->getChildByTag(index));
}
