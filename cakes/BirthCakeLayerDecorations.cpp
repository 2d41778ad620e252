// The birthday station's step 8: decorations, candles, candy jars and banners from four pop-up
// trays.

#include <cmath>
#include <cstdint>
#include <random>

#include "cakes/BirthCakeLayer.h"
#include "engine/action/BezierTo.h"
#include "engine/action/CallFunction.h"
#include "engine/action/InstantActions.h"
#include "engine/action/RotateTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Random.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/SpriteFunctions.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"
#include "kit/SelSprite.h"
#include "kit/UnLockSprite.h"

// What tells the four pop-up kinds apart; pictures with "%d" take the item's index + 1.
struct BirthCakeLayer::PopKindInfo {
    const char* barPicture;
    engine::Point barPosition;
    float barScale;
    // Also the bound in `addPopItems`: with 9 candles the last index is 8, and the rest of that
    // page stays empty.
    int itemCount;
    // A member pointer, so that `openPopTray` can serve the four kinds with the same code; the
    // same holds for the store's getter and setter below.
    void (BirthCakeLayer::*addItems)(int, engine::Node*);
    unLockState (GameData::*unlockState)(int) const;
    void (GameData::*storeUnlock)(int, bool);
    const char* itemPicture;
    float itemScale;
    // The badge: from the item's lower-left corner in world units, then in the item's own.
    engine::Point badgeOffset;
    // Zero except for the candy jars, whose items are drawn at 0.8.
    engine::Point badgeLocalOffset;
    // The candy row sets 1.25 against its item scale of 0.8: 0.8 × 1.25 = 1, so a badge that takes
    // on the item's scale shows at full size.
    float badgeScale;
    const char* propPicture;
    // A `PropKind`, not the `PopKind` that indexes the table: candy is row 2 here, but its props
    // carry 115.
    int propTag;
    engine::Point aim;
    int radius;
    // Whether the tray item hides while its prop is out.
    bool hideItem;
    // Handed to `offerPurchase` for a locked item and called back with that item's index.
    void (BirthCakeLayer::*unlock)(int);
};

namespace {

const char* const kDecorateSheet = "img/cake/se_decorates.plist";
const char* const kItemPlatePicture = "#zhibei_2_1_1.png";
constexpr int kItemZOrder = 1;
constexpr int kPlateZOrder = 0;
// A page's first item stands at (page × width - 215, -40) from the scroll window's centre, the
// others 143 apart, each on a plate 2 left and 5 below it.
constexpr float kPageFirstX = -215;
constexpr float kPageY = -40;
// Column 2 of page 0, for example, stands at -215 + 2 × 143 = 71 from the centre.
constexpr float kItemStep = 143;
const engine::Point kPlateOffset{-2, -5};

// How each placed kind lies on the cake.
const char* const kDecorateName = "zhuangshiSp";
const char* const kBannerName = "hengfuSp";
// Front to back on the cake: decoration 14, candles 13, candy pile 10, banner 8. All four lie
// above the fruit and cream, which use 5 to 7.
constexpr int kDecorateZOrder = 14;
constexpr int kCandleZOrder = 13;
constexpr int kBannerZOrder = 8;

// The candy pour: the jar tilts, five candies fly from beside the jar onto the cake and the
// last one sets the pile's picture.
constexpr float kJarTiltSeconds = 0.5f;
constexpr float kJarTiltDegrees = -74;
// Level with the jar's aim of (291, 161) and 97 to its left, so the candies seem to leave the
// tilted jar's mouth.
const engine::Point kCandyStart{194, 161};
const engine::Point kCandyCentre{0, 95};
const char* const kPileName = "candySp";
const engine::Point kPileOffset{0, 110};
constexpr int kPileZOrder = 10;

}  // namespace

// The table is built on the first call and shared afterwards, so references to its rows stay
// valid. The rows must keep the order of `PopKind`, because the kind is used directly as the
// index, with no range check: callers pass 0 to 3.
const BirthCakeLayer::PopKindInfo& BirthCakeLayer::popKindInfo(int kind) {
    static const PopKindInfo kinds[popKindCount] = {
        {"#shengri_7_1.png",
         {-206, -520},
         1.0f,
         decorateCount,
         &BirthCakeLayer::addZhuangshiItem,
         &GameData::getBirthDecorateUnLock,
         &GameData::setBirthDecorateUnLock,
         "#shengri_7_%d_2.png",
         1.0f,
         {40, 30},
         {},
         1.0f,
         "#shengri_7_%d_1.png",
         kindDecorate,
         {0, 165},
         200,
         false,
         &BirthCakeLayer::unLockDecorate},
        {"#shengri_9.png",
         {-54, -520},
         1.0f,
         candleCount,
         &BirthCakeLayer::addLaZhuItem,
         &GameData::getBirthCandleUnLock,
         &GameData::setBirthCandleUnLock,
         "#shengri_9_%d.png",
         1.0f,
         {40, 20},
         {},
         1.0f,
         "#shengri_9_%d_1.png",
         kindCandle,
         {0, 170},
         130,
         false,
         &BirthCakeLayer::unLockCandel},
        {"#zhibei_zs_4_5.png",
         {79, -500},
         0.8f,
         candyCount,
         &BirthCakeLayer::addTangguoItem,
         &GameData::getPaperCandyUnLock,
         &GameData::setPaperCandyUnLock,
         "#zhibei_zs_4_%d_1.png",
         0.8f,
         {60, 40},
         {35, -50},
         1.25f,
         "#zhibei_zs_4_%d.png",
         kindCandy,
         {291, 161},
         350,
         true,
         &BirthCakeLayer::unLockCandy},
        {"#shengri_8_4_2.png",
         {221, -520},
         1.0f,
         bannerCount,
         &BirthCakeLayer::addHengfuItem,
         &GameData::getHengFuUnLock,
         &GameData::setHengFuUnLock,
         "#shengri_8_%d_1.png",
         1.0f,
         {60, -20},
         {},
         1.0f,
         "#shengri_8_%d.png",
         kindBanner,
         {0, 170},
         200,
         false,
         &BirthCakeLayer::unLockHengfu},
    };
    return kinds[kind];
}

// Returns the field itself rather than a copy of the pointer, so that the caller can hand on the
// slot and not just its present value. The banner is the default case, so a new kind needs its own
// case here as well as a table row.
PropPopLayer*& BirthCakeLayer::popTray(int kind) {
    switch (kind) {
        case popDecorate:
            return zhuangshiPopLayer;
        case popCandle:
            return lazhuPopLayer;
        case popCandy:
            return tangguoPopLayer;
        default:
            return hengfuPopLayer;
    }
}

void BirthCakeLayer::toDecorateLayer() {
    // Loaded before the buttons and tray items are made, since their frames are looked up by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kDecorateSheet);
    slideTrayOut(upCreamLayer);
    // A new bar each time the step begins; an earlier bar stays where it was slid to.
    decorateLayer = engine::Layer::create();
    addChild(decorateLayer);
    // The buttons are added after the slide has been started; as children of the bar they travel
    // with it.
    slideTrayIn(decorateLayer);
    for (int kind = 0; kind < popKindCount; ++kind) {
        const PopKindInfo& info = popKindInfo(kind);
        // `kind` is captured by value, because the loop variable is gone by the time the button is
        // tapped.
        SelSprite* button = SelSprite::create(info.barPicture, [this, kind](engine::Node*) { openPopTray(kind); });
        button->setPosition(vec2Creater(info.barPosition.x, info.barPosition.y));
        button->setScale(info.barScale);
        decorateLayer->addChild(button);
    }
}

void BirthCakeLayer::openPopTray(int kind) {
    const PopKindInfo& info = popKindInfo(kind);
    // Copied out so that the lambda holds the member pointer itself; it is called on this station
    // whenever a page has to be filled.
    const auto addItems = info.addItems;
    CakeClassifyLayer::openPopTray(
        popTray(kind), info.itemCount,
        [this, addItems](int page, engine::Node* scrollWindow) { (this->*addItems)(page, scrollWindow); });
}

// The page argument is ignored here and in the three methods below: `addPopItems` reads the page
// from the scroll window's tag, which must therefore be set before the call.
void BirthCakeLayer::addZhuangshiItem(int, engine::Node* scrollWindow) { addPopItems(popDecorate, scrollWindow); }
void BirthCakeLayer::addLaZhuItem(int, engine::Node* scrollWindow) { addPopItems(popCandle, scrollWindow); }
void BirthCakeLayer::addTangguoItem(int, engine::Node* scrollWindow) { addPopItems(popCandy, scrollWindow); }
void BirthCakeLayer::addHengfuItem(int, engine::Node* scrollWindow) { addPopItems(popBanner, scrollWindow); }

void BirthCakeLayer::addPopItems(int kind, engine::Node* scrollWindow) {
    if (!scrollWindow) return;
    const PopKindInfo& info = popKindInfo(kind);
    const int page = scrollWindow->getTag();
    const float width = scrollWindow->getContentSize().width;
    // Pages lie side by side in one window: at a width of 600, page 1 begins at 600 - 215 = 385
    // from the centre.
    const engine::Point first = vec2Creater(page * width + kPageFirstX, kPageY, scrollWindow);
    GameData* data = GameData::getInstance();
    for (int column = 0; column < PropPopLayer::itemsPerPage; ++column) {
        const int index = page * PropPopLayer::itemsPerPage + column;
        if (index > info.itemCount - 1) break;
        // Indexes count from 0 and picture numbers from 1, so candle 0 shows "#shengri_9_1.png".
        SelSprite* item = SelSprite::create(numbered(info.itemPicture, index + 1),
                                            [this, kind](engine::Node* touched) { takePopItem(kind, touched); });
        item->setPosition(first + engine::Point(kItemStep * column, 0));
        // The tag is the item's identity: `takePopItem` reads the index from it, and
        // `unlockPopItem` finds the item by it.
        item->setTag(index);
        if (info.itemScale != 1.0f) item->setScale(info.itemScale);
        scrollWindow->addChild(item, kItemZOrder);

        engine::Sprite* plate = createSp(kItemPlatePicture);
        plate->setPosition(item->getPosition() + kPlateOffset);
        // Drawn beneath the item although it is added later, because its z order is the lower one.
        scrollWindow->addChild(plate, kPlateZOrder);

        const unLockState state = (data->*info.unlockState)(index);
        // An unlocked item gets no badge. `takePopItem` later asks the item, not the store,
        // whether it is locked.
        if (state.isUnLock) continue;
        UnLockSprite* badge = UnLockSprite::lockItem(item, state, info.badgeOffset, info.badgeLocalOffset);
        if (info.badgeScale != 1.0f) badge->setScale(info.badgeScale);
    }
}

void BirthCakeLayer::takePopItem(int kind, engine::Node* item) {
    // Laying another prop now would replace `currentProp` while the first is still out, and the
    // arrival callbacks act on whatever that field holds.
    if (currentProp) return;
    // A tray on its way out takes no more items: it is about to remove itself.
    PropPopLayer* tray = popTray(kind);
    if (!tray || tray->getIsLeaving()) return;
    const PopKindInfo& info = popKindInfo(kind);
    const int index = item->getTag();
    if (UnLockSprite::isItemLocked(item)) {
        // The state is read afresh from the store for the dialog. No prop is laid, so the player
        // taps again after buying.
        offerPurchase((GameData::getInstance()->*info.unlockState)(index), index, info.unlock);
        return;
    }
    SelProp* prop = layItemProp(item, numbered(info.propPicture, index + 1), info.propTag, info.aim, info.radius);
    if (info.hideItem) item->setVisible(false);
    // Keeps the tray open while the prop is out; the prop's return home allows closing again.
    tray->setCanClose(false);
    if (kind != popCandy) return;
    // Needs the finished prop, so it comes after `layItemProp`; the index tells which candy goes
    // with the jar.
    packCandyPieces(prop, index);
}

void BirthCakeLayer::zhuangshi_aimCallBack() { placePopProp(popDecorate); }
void BirthCakeLayer::lazhu_aimCallBack() { placePopProp(popCandle); }
void BirthCakeLayer::hengfu_aimCallBack() { placePopProp(popBanner); }

void BirthCakeLayer::placePopProp(int kind) {
    SelProp* prop = currentProp;
    // Without a prop or a tin nothing is recorded, so the record does not run ahead of what lies
    // on the cake.
    if (!prop || !cupNode) return;
    showSlideTip();
    const int index = prop->getExtraData();
    if (kind == popDecorate) {
        curTargetData.decorate = index;
        // The record keeps a single index, matching the one decoration on the cake: placing 1 and
        // then 3 leaves 3 in both.
        replaceOnCake(prop, cupNode, kDecorateName, kDecorateZOrder, true);
    } else if (kind == popBanner) {
        curTargetData.hengfu = index;
        replaceOnCake(prop, cupNode, kBannerName, kBannerZOrder, true);
    } else {
        // Candles add up on the cake; the record holds each kind once.
        curTargetData.candles.insert(index);
        // Two candles of index 3 leave two props on the cake but one entry in the record.
        leaveOnCake(prop, cupNode, kCandleZOrder, true);
    }
}

void BirthCakeLayer::tangguo_aimCallBack() {
    if (!currentProp) return;
    // The pour waits for the tilt to end. `tangguo_toCupCallBack` fetches the current prop again,
    // as half a second has passed since this check.
    currentProp->runAction(engine::Sequence::create(engine::RotateTo::create(kJarTiltSeconds, kJarTiltDegrees),
                                                    engine::CallFunction::create([this] { tangguo_toCupCallBack(); })));
}

void BirthCakeLayer::tangguo_toCupCallBack() {
    SelProp* jar = currentProp;
    if (!jar) return;
    // Recorded when the pour starts, before a candy has landed; the pile's picture follows with
    // the last one.
    curTargetData.candy = jar->getExtraData();
    pourCandies(jar, vec2Creater(kCandyStart.x, kCandyStart.y), vec2Creater(kCandyCentre.x, kCandyCentre.y),
                [this](engine::Node* candy) { landCandy(candy); });
}

void BirthCakeLayer::landCandy(engine::Node* candy) {
    // Only the last candy of a pour changes the pile.
    if (candy->getTag() != candyPiecesPerPour - 1) return;
    showSlideTip();
    if (cupNode) {
        // A second jar finds the pile by its name and changes its picture, so piles do not stack
        // up.
        auto* pile = cupNode->getChildByName<engine::Sprite>(kPileName);
        if (!pile) {
            pile = createSp("");
            pile->setName(kPileName);
            pile->setPosition(vec2Creater(kPileOffset.x, kPileOffset.y));
            cupNode->addChild(pile, kPileZOrder);
            // Inside the creation branch, so that a pile gets its listener once, however many jars
            // are poured.
            addFollowListener(pile);
        }
        // The candy's name doubles as the name of the pile's frame, for a new pile and an old one
        // alike.
        pile->setSpriteFrame(candy->getName());
    }
    // Outside the tin check, so the jar goes home even when there is no pile to set. Until it is
    // back, `currentProp` stays set and blocks the tray items.
    if (currentProp) currentProp->toOriginPos();
}

// These four give each kind a method taking just an index, the form the table and `offerPurchase`
// need.
void BirthCakeLayer::unLockDecorate(int index) { unlockPopItem(popDecorate, index); }
void BirthCakeLayer::unLockCandel(int index) { unlockPopItem(popCandle, index); }
void BirthCakeLayer::unLockCandy(int index) { unlockPopItem(popCandy, index); }
void BirthCakeLayer::unLockHengfu(int index) { unlockPopItem(popBanner, index); }

void BirthCakeLayer::unlockPopItem(int kind, int index) {
    const PopKindInfo& info = popKindInfo(kind);
    (GameData::getInstance()->*info.storeUnlock)(index, true);
    PropPopLayer* tray = popTray(kind);
    // A closed tray needs no update: the unlock is already stored, and `addPopItems` reads the
    // store when the tray is next built.
    if (tray && tray->getScView()) UnLockSprite::unlockItem(tray->getScView()->getChildByTag(index));
}
