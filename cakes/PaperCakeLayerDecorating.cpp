// The paper-cup station's steps 3 and 4 and the finish: the cup decoration, the four topping
// trays and what each topping does on the cake.

#include <cmath>

#include "cakes/PaperCakeLayer.h"
#include "cakes/TargetDlg.h"
#include "engine/action/CallFunction.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/TargetedAction.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/PropLayer.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"
#include "kit/SelSprite.h"

namespace {

constexpr int kTrayZOrder = 10;
constexpr float kSlideSeconds = 0.5f;

// The decoration tray: the first page's four places, then pages of columns 155 apart.
const engine::Point kDecorationPlaces[] = {{65, 125}, {210, 135}, {370, 135}, {540, 135}};
// These two place the decorations past the first page. With four to a page, the fifth one (index
// 4) is page 1, column 0, and stands at x = view width + 70; a sixth would stand 155 further
// right.
constexpr float kDecorationPageFirstX = 70;
constexpr float kDecorationSpacing = 155;
const engine::Point kDecorationBadgeOffset{60, 36.5f};
constexpr float kDecorationPropAngle = -45;
const engine::Point kDecorationAim{0, -33};
constexpr int kDecorationRadius = 250;
const engine::Point kDecorationOnCup{0, -40};
constexpr int kDecorationZOrder = 0;

// The category bar.
const char* const kToppingSheet = "img/cake/papercake5.plist";
struct BarButton {
    const char* picture;
    engine::Point offset;
    float scale;
};
// Indexed by Topping, so the rows must keep the order of the enum: sugar, cream, candy, fruit. A
// button opens the tray of its own row number.
const BarButton kBarButtons[PaperCakeLayer::toppingCount] = {{"#zhibei_zs_5_5.png", {-216, -489}, 0.8f},
                                                             {"#zhibei_zs_3_6.png", {-64, -492}, 1.0f},
                                                             {"#zhibei_zs_4_5.png", {79, -500}, 1.0f},
                                                             {"#zhibei_zs_6_5.png", {221, -520}, 1.0f}};

// The pop-up trays: a page's first item at (page × width - 215, -40) from the scroll view's
// centre, the others 143 apart, each on a plate 2 left and 5 below it.
constexpr float kPopFirstX = -215;
constexpr float kPopY = -40;
constexpr float kPopSpacing = 143;
const char* const kPopPlateFrame = "#zhibei_2_1_1.png";
const engine::Point kPopPlateOffset{-2, -5};
constexpr int kPopItemZOrder = 1;
constexpr int kPopPlateZOrder = 0;
constexpr float kToppingItemRotation = 31;

// What sets the four pop-up trays apart.
struct ToppingInfo {
    int itemCount;
    // Pointers to member functions, so one table builder can read and store the purchases of each
    // topping through its own pair of GameData methods.
    unLockState (GameData::*unlockState)(int) const;
    void (GameData::*storeUnlock)(int, bool);
    const char* itemPicture;
    float itemRotation;
    float itemScale;
    engine::Point badgeOffset;
    engine::Point badgeLocalOffset;
    const char* propPicture;
    int propTag;
    StationTray::PropRotation propRotation;
    StationTray::OriginScale originScale;
    // The sugar and candy aims lie well to the side, because the shaker and the jar tilt there and
    // let their contents travel to the cup. The cream and the fruit are aimed at the cup area
    // itself.
    engine::Point aim;
    int radius;
    bool hideItem;
};
// Indexed by Topping like kBarButtons, so a row moved here without moving the enum value would
// give a tray the items, purchases and drag kind of another topping. The drag kind in each row
// must be the one the station's aim handling expects for that topping.
const ToppingInfo kToppings[PaperCakeLayer::toppingCount] = {
    {PaperCakeLayer::sugarCount,
     &GameData::getPaperSugarUnLock,
     &GameData::setPaperSugarUnLock,
     "#zhibei_zs_5_%d_1.png",
     kToppingItemRotation,
     0.8f,
     {60, 40},
     {40, -40},
     "#zhibei_zs_5_%d.png",
     PaperCakeLayer::kindSugar,
     StationTray::PropRotation::item,
     StationTray::OriginScale::scaledItemHeight,
     {307, 93},
     200,
     false},
    {PaperCakeLayer::creamCount,
     &GameData::getPaperCreamUnLock,
     &GameData::setPaperCreamUnLock,
     "#zhibei_zs_3_%d_1.png",
     kToppingItemRotation,
     1.0f,
     {60, 40},
     {40, -50},
     "#zhibei_zs_3_%d.png",
     PaperCakeLayer::kindCream,
     StationTray::PropRotation::none,
     StationTray::OriginScale::itemHeight,
     {0, 0},
     200,
     true},
    {PaperCakeLayer::candyCount,
     &GameData::getPaperCandyUnLock,
     &GameData::setPaperCandyUnLock,
     "#zhibei_zs_4_%d_1.png",
     kToppingItemRotation,
     0.8f,
     {60, 40},
     {30, -50},
     "#zhibei_zs_4_%d.png",
     PaperCakeLayer::kindCandy,
     StationTray::PropRotation::item,
     StationTray::OriginScale::scaledItemHeight,
     {291, 111},
     300,
     true},
    {PaperCakeLayer::fruitCount,
     &GameData::getPaperFruitUnLock,
     &GameData::setPaperFruitUnLock,
     "#zhibei_zs_6_%d.png",
     0,
     1.0f,
     {60, 20},
     {0, 5},
     "#zhibei_zs_6_%d_1.png",
     PaperCakeLayer::kindFruit,
     StationTray::PropRotation::item,
     StationTray::OriginScale::itemHeight,
     {12, 94},
     200,
     false},
};

// The sugar shaker: its sprinkles, hidden on the shaker until it has turned.
const char* const kSprinklesFrame = "#zhibei_zs_5_%d_2.png";
constexpr float kSprinklesStartScale = 0.2f;
const engine::Point kSprinklesOnShaker{-3, 132};
// Used twice in sugar_aimCallBack: to work out where the sprinkles leave from, and as the end of
// the visible turn. Both have to use the same angle, or the sprinkles would appear away from the
// shaker's mouth.
constexpr float kShakerAngle = -66;
constexpr float kShakerTurnSeconds = 0.5f;
const engine::Point kSprinklesOnCup{0, 73};
constexpr float kSprinklesFallSeconds = 0.5f;
constexpr float kSprinklesGrowSeconds = 0.5f;
constexpr float kSprinklesFadeSeconds = 1.0f;
constexpr int kSprinklesZOrder = 7;

// The cream, the candy heap and the fruit on the cup.
const engine::Point kCreamOnCup{0, 110};
constexpr int kCreamZOrder = 8;
const engine::Point kCandyOnCup{1, 110};
constexpr int kCandyZOrder = 9;
constexpr int kFruitZOrder = 10;

// The candy jar's pour.
constexpr float kJarAngle = -74;
constexpr float kJarTurnSeconds = 0.5f;
const engine::Point kCandyStart{194, 140};
const engine::Point kCandyCentre{0, 49};

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

}  // namespace

// --- Step 3: the cup decoration ------------------------------------------------------------------

void PaperCakeLayer::initFantoonLayer() {
    fantoonLayer = addPropTray(
        decorateCount, [this](int page, engine::Node* scrollView) { addFantoonItem(page, scrollView); }, kTrayZOrder);
}

// Describes the tray anew on each call and keeps nothing, so page building, touches and purchases
// all work from the same values without sharing an object.
StationTray PaperCakeLayer::fantoonTray() {
    StationTray tray;
    tray.itemCount = decorateCount;
    tray.unlockState = &GameData::getPaperDecorateUnLock;
    tray.storeUnlock = &GameData::setPaperDecorateUnLock;
    tray.itemPicture = "#zhibei_zs_2_%d_1.png";
    tray.itemAnchor = {0.5f, 0};
    tray.position = [](int index, const engine::Size& view) {
        // The first page has hand-set places, so itemsPerPage must not exceed the length of
        // kDecorationPlaces. Later pages are evenly spaced and centred in height.
        if (index < PropLayer::itemsPerPage) return kDecorationPlaces[index];
        const int page = index / PropLayer::itemsPerPage;
        const int column = index % PropLayer::itemsPerPage;
        return engine::Point(page * view.width + kDecorationPageFirstX + column * kDecorationSpacing,
                             view.height * 0.5f);
    };
    tray.badgeOffset = kDecorationBadgeOffset;
    tray.unlock = [this](int index) { unlockPaperDecorate(index); };
    tray.propPicture = "#zhibei_zs_2_%d.png";
    tray.propTag = kindDecorate;
    tray.raisedStart = true;
    tray.propRotation = StationTray::PropRotation::fixed;
    tray.propAngle = kDecorationPropAngle;
    tray.originScale = StationTray::OriginScale::itemWidth;
    tray.aim = StationTray::aimAt(kDecorationAim.x, kDecorationAim.y);
    tray.snapRadius = kDecorationRadius;
    tray.hideItemWhileOut = true;
    return tray;
}

void PaperCakeLayer::addFantoonItem(int page, engine::Node* scrollView) {
    // The touch callback asks for its own tray instead of holding the one built here, which is a
    // temporary and gone when this line ends.
    fantoonTray().buildPage(page, scrollView, [this](engine::Node* item) { touchTrayItem(fantoonTray(), item); });
}

void PaperCakeLayer::unlockPaperDecorate(int index) { unlockIn(fantoonTray(), index, fantoonLayer); }

// A first decoration creates the piece on the cup; a later one finds that piece and only changes
// its picture, so decorations never pile up. The record takes the prop's index even when there is
// no table cup to show it on.
void PaperCakeLayer::zhuangshi_aimCallBack() {
    SelProp* prop = currentProp;
    if (!prop) return;
    engine::Sprite* decoration = tablePiece(decorateName, kDecorationOnCup, kDecorationZOrder, false);
    curTargetData.decorate = prop->getExtraData();
    if (decoration) decoration->setSpriteFrame(prop->getSpriteFrame());
    dismissInPlace(prop);
}

// The name is the key: a piece already on the cup under that name is returned as it stands, and
// offset, z order and slidable count only when a new one is made. A replaced topping therefore
// stays where the player slid it, and its follow listener is added once. The result is null
// without a table cup, so callers check it before setting a picture.
engine::Sprite* PaperCakeLayer::tablePiece(const char* name, const engine::Point& offset, int z, bool slidable) {
    if (!cupOutsideSp) return nullptr;
    if (auto* piece = cupOutsideSp->getChildByName<engine::Sprite>(name)) return piece;
    engine::Sprite* piece = createSp("");
    piece->setName(name);
    piece->setPosition(vec2Creater(offset.x, offset.y, cupOutsideSp));
    cupOutsideSp->addChild(piece, z);
    if (slidable) addFollowListener(piece);
    return piece;
}

void PaperCakeLayer::dismissInPlace(SelProp* prop) {
    // Home is moved to the aim before the prop is sent back, since the prop has already arrived
    // there. In the other order it would set off for its old place in the tray.
    prop->setOrginPos(prop->getAimWorldPos());
    prop->toOriginPos();
}

// --- Step 4: the bar and the pop-up trays --------------------------------------------------------

void PaperCakeLayer::initPaperDecorateLayer() {
    // Comes first, so that the sheet's frames are in the cache before any picture of this step is
    // created.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kToppingSheet);
    // A new bar each time the step begins; a bar slid out before stays where it went.
    engine::Layer* bar = engine::Layer::create();
    addChild(bar);
    paperDecorateLayer = bar;
    for (int topping = 0; topping < toppingCount; ++topping) {
        const BarButton& info = kBarButtons[topping];
        // The topping is captured by value, so each button keeps its own number after the loop has
        // moved on.
        SelSprite* button =
            SelSprite::create(info.picture, [this, topping](engine::Node*) { openToppingTray(topping); });
        button->setPosition(vec2Creater(info.offset.x, info.offset.y));
        button->setScale(info.scale);
        bar->addChild(button);
    }
    // The bar starts one window width to the right and moves back by the same amount, ending at x
    // = 0. With a width of 640 it goes from 640 to 0, while the decoration tray moves 640 to the
    // left in the same half second, so the two pass as one strip.
    const float width = windowWidth();
    bar->setPositionX(width);
    bar->runAction(engine::MoveBy::create(kSlideSeconds, {-width, 0}));
    if (fantoonLayer) fantoonLayer->runAction(engine::MoveBy::create(kSlideSeconds, {-width, 0}));
}

// Returns the field itself and not a copy, so the pop-up code can be handed the very pointer that
// the station reads later. Values other than sugar, cream and candy fall to the fruit field, so
// pass only a real topping; getToppingTray answers null for others instead.
PropPopLayer*& PaperCakeLayer::toppingField(int topping) {
    switch (topping) {
        case toppingSugar:
            return sugarPopLayer;
        case toppingCream:
            return creamPopLayer;
        case toppingCandy:
            return candyPopLayer;
        default:
            return fruitPopLayer;
    }
}

PropPopLayer* PaperCakeLayer::getToppingTray(int topping) const {
    switch (topping) {
        case toppingSugar:
            return sugarPopLayer;
        case toppingCream:
            return creamPopLayer;
        case toppingCandy:
            return candyPopLayer;
        case toppingFruit:
            return fruitPopLayer;
        default:
            return nullptr;
    }
}

void PaperCakeLayer::openToppingTray(int topping) {
    using Builder = void (PaperCakeLayer::*)(int, engine::Node*);
    // In the order of Topping, like the two tables above. The topping indexes this array and
    // kToppings unchecked, so it must lie from 0 to toppingCount - 1.
    static const Builder builders[toppingCount] = {&PaperCakeLayer::addSugarItem, &PaperCakeLayer::addCakeItem,
                                                   &PaperCakeLayer::addCandyItem, &PaperCakeLayer::addFruitItem};
    const Builder builder = builders[topping];
    openPopTray(toppingField(topping), kToppings[topping].itemCount,
                [this, builder](int page, engine::Node* scrollView) { (this->*builder)(page, scrollView); });
}

// Fills in what the four trays share and takes the rest from the topping's row in kToppings. As
// with the decoration tray, each caller gets a fresh copy.
StationTray PaperCakeLayer::toppingTray(int topping) {
    const ToppingInfo& info = kToppings[topping];
    StationTray tray;
    tray.itemCount = info.itemCount;
    tray.unlockState = info.unlockState;
    tray.storeUnlock = info.storeUnlock;
    tray.itemPicture = info.itemPicture;
    tray.itemRotation = info.itemRotation;
    tray.itemScale = info.itemScale;
    tray.itemZOrder = kPopItemZOrder;
    // The four items of a page stand at -215, -72, 71 and 214 from the middle of their page, which
    // leaves the row centred to within a unit. Each further page shifts the row by one view width.
    tray.position = StationTray::columns(
        [](int page, const engine::Size& view) {
            return engine::Point(view.width * 0.5f + page * view.width + kPopFirstX, view.height * 0.5f + kPopY);
        },
        kPopSpacing);
    tray.platePicture = kPopPlateFrame;
    tray.plateOffset = kPopPlateOffset;
    tray.plateZOrder = kPopPlateZOrder;
    tray.badgeOffset = info.badgeOffset;
    tray.badgeLocalOffset = info.badgeLocalOffset;
    tray.badgeUpright = true;
    // Goes through the public callback of the topping, which looks up the pop-up field at the
    // moment of the purchase; the tray may have closed since the item was touched.
    tray.unlock = [this, topping](int index) {
        switch (topping) {
            case toppingSugar:
                unlockPaperSugar(index);
                break;
            case toppingCream:
                unlockPaperCream(index);
                break;
            case toppingCandy:
                unlockPaperCandy(index);
                break;
            default:
                unlockPaperFruit(index);
                break;
        }
    };
    tray.propPicture = info.propPicture;
    tray.propTag = info.propTag;
    tray.propRotation = info.propRotation;
    tray.originScale = info.originScale;
    tray.aim = StationTray::aimAt(info.aim.x, info.aim.y);
    tray.snapRadius = info.radius;
    tray.hideItemWhileOut = info.hideItem;
    // Gives a new prop what its later aim callback relies on: the candy jar its pieces, the shaker
    // its hidden sprinkles. The cream needs nothing, as only its picture is copied to the cup.
    tray.dressProp = [topping](SelProp* prop, engine::Node*) {
        const int index = prop->getExtraData();
        if (topping == toppingCandy) {
            packCandyPieces(prop, index);
        } else if (topping == toppingSugar) {
            // Indices start at 0 and picture numbers at 1, so index 0 takes
            // "#zhibei_zs_5_1_2.png". The name set next is how sugar_aimCallBack finds the
            // sprinkles on the shaker.
            engine::Sprite* sprinkles = createSp(StationTray::numbered(kSprinklesFrame, index + 1));
            sprinkles->setName(sugarName);
            sprinkles->setScale(kSprinklesStartScale);
            sprinkles->setPosition(vec2Creater(kSprinklesOnShaker.x, kSprinklesOnShaker.y, prop));
            sprinkles->setVisible(false);
            prop->addChild(sprinkles);
        } else if (topping == toppingFruit) {
            // The fruit is the one prop that becomes the piece on the cake itself, so it is
            // brought to full size here.
            prop->setScale(1.0f);
        }
    };
    return tray;
}

void PaperCakeLayer::addToppingItems(int topping, const char* builderName, engine::Node* scrollView) {
    engine::log("%s", builderName);
    if (!scrollView) return;
    // The page comes from the scroll view's tag, which is why the four builders below leave their
    // page argument unnamed. The touch callback looks up the tray and its field when the item is
    // touched, not when the page is built.
    toppingTray(topping).buildPage(scrollView->getTag(), scrollView, [this, topping](engine::Node* item) {
        touchTrayItem(toppingTray(topping), item, toppingField(topping));
    });
}

void PaperCakeLayer::addCakeItem(int, engine::Node* scrollView) {
    addToppingItems(toppingCream, "addCakeItem", scrollView);
}
void PaperCakeLayer::addCandyItem(int, engine::Node* scrollView) {
    addToppingItems(toppingCandy, "addCandyItem", scrollView);
}
void PaperCakeLayer::addSugarItem(int, engine::Node* scrollView) {
    addToppingItems(toppingSugar, "addSugarItem", scrollView);
}
void PaperCakeLayer::addFruitItem(int, engine::Node* scrollView) {
    addToppingItems(toppingFruit, "addFruitItem", scrollView);
}

void PaperCakeLayer::unlockPaperCream(int index) { unlockIn(toppingTray(toppingCream), index, creamPopLayer); }
void PaperCakeLayer::unlockPaperCandy(int index) { unlockIn(toppingTray(toppingCandy), index, candyPopLayer); }
void PaperCakeLayer::unlockPaperSugar(int index) { unlockIn(toppingTray(toppingSugar), index, sugarPopLayer); }
void PaperCakeLayer::unlockPaperFruit(int index) { unlockIn(toppingTray(toppingFruit), index, fruitPopLayer); }

// --- The toppings on the cake ----------------------------------------------------------------------

void PaperCakeLayer::cake_aimCallBack() {
    SelProp* cream = currentProp;
    if (!cream) return;
    showSlideTip();
    // A second cream changes only the picture of the piece already on the cup, leaving it where
    // the player slid it.
    if (engine::Sprite* piece = tablePiece(creamName, kCreamOnCup, kCreamZOrder, true))
        piece->setSpriteFrame(cream->getSpriteFrame());
    dismissInPlace(cream);
    curTargetData.cream = cream->getExtraData();
}

void PaperCakeLayer::candy_aimCallBack() {
    if (!currentProp) return;
    SelProp* jar = currentProp;
    // The pour starts only after the half-second turn. The jar is not sent home here: it has to
    // stay out until the candies have landed, and candy_toCupCallBack ends the drag.
    jar->runAction(engine::Sequence::create(
        engine::RotateTo::create(kJarTurnSeconds, kJarAngle), engine::CallFunction::create([this, jar] {
            pourCandies(jar, vec2Creater(kCandyStart.x, kCandyStart.y), vec2Creater(kCandyCentre.x, kCandyCentre.y),
                        [this](engine::Node* piece) { candy_toCupCallBack(piece); });
        })));
}

// Called for each candy as it lands. Tags count from 0, so with five pieces the tags 0 to 3 return
// at once and tag 4 does the work, exactly once per pour.
void PaperCakeLayer::candy_toCupCallBack(engine::Node* piece) {
    // All five land together; the last one sets the heap and sends the jar home.
    if (!piece || piece->getTag() != candyPiecesPerPour - 1) return;
    showSlideTip();
    engine::Sprite* heap = tablePiece(candyName, kCandyOnCup, kCandyZOrder, true);
    SelProp* jar = currentProp;
    if (jar) curTargetData.candy = jar->getExtraData();
    // The piece's name doubles as the name of the sprite frame that the heap shows, so the pieces
    // must be named after their heap's picture.
    if (heap) heap->setSpriteFrame(piece->getName());
    // The jar travels back to its tray place, unlike the cream, which is dismissed where it
    // stands.
    if (jar) jar->toOriginPos();
}

// The sprinkles are not made by tablePiece: they ride hidden on the shaker as its child, are
// handed over to the cup, and fall once the shaker has turned. Each use therefore brings a new
// node, and the earlier one has to be cleared away.
void PaperCakeLayer::sugar_aimCallBack() {
    SelProp* shaker = currentProp;
    if (!shaker || !cupOutsideSp) return;
    auto* sprinkles = shaker->getChildByName<engine::Sprite>(sugarName);
    curTargetData.sugar = shaker->getExtraData();
    // Earlier sprinkles fade away while the new ones fall.
    if (engine::Node* earlier = cupOutsideSp->getChildByName(sugarName)) {
        // The old sprinkles stay on the cup for another second while they fade. Without their name
        // they can't be found in place of the new ones, which carry the same name.
        earlier->setName("");
        earlier->runAction(
            engine::Sequence::create(engine::FadeOut::create(kSprinklesFadeSeconds), engine::RemoveSelf::create()));
    }
    if (!sprinkles) return;
    const engine::Point target = vec2Creater(kSprinklesOnCup.x, kSprinklesOnCup.y, cupOutsideSp);

    // The sprinkles leave from where they would be once the shaker has turned.
    const float rotation = shaker->getRotation();
    shaker->setRotation(kShakerAngle);
    // Must be read while the sprinkles are still the shaker's child, as their position is in the
    // shaker's space. After the move below, the same point is converted into the cup's space, so
    // they start at the turned shaker's mouth.
    const engine::Point leaving = shaker->convertToWorldSpace(sprinkles->getPosition());
    shaker->setRotation(std::trunc(rotation));
    moveNodeToParent(sprinkles, cupOutsideSp, kSprinklesZOrder);
    sprinkles->setPosition(cupOutsideSp->convertToNodeSpace(leaving));
    addFollowListener(sprinkles);

    // The sequence runs on the shaker, and the targeted part acts on the sprinkles, keeping both
    // in one order: turn until 0.5 s, show and fall until 1.0 s, grow from 0.2 to full size until
    // 1.5 s, then the shaker goes home. Earlier sprinkles, fading from the start, are gone at 1.0
    // s, just as the new ones land.
    shaker->runAction(engine::Sequence::create(
        engine::RotateTo::create(kShakerTurnSeconds, kShakerAngle),
        engine::TargetedAction::create(
            sprinkles,
            engine::Sequence::create(engine::Show::create(), engine::MoveTo::create(kSprinklesFallSeconds, target),
                                     engine::ScaleTo::create(kSprinklesGrowSeconds, 1.0f))),
        engine::CallFunction::create([this, shaker] {
            showSlideTip();
            shaker->toOriginPos();
        })));
}

void PaperCakeLayer::fruit_aimCallBack() {
    SelProp* fruit = currentProp;
    if (!fruit || !cupOutsideSp) return;
    showSlideTip();
    curTargetData.fruit = fruit->getExtraData();
    // The old fruit goes before the new one takes its name, so the cup never holds two. Doing this
    // after the renaming and the move could remove the new fruit.
    cupOutsideSp->removeChildByName(fruitName);
    // The fruit itself stays on the cake, where it arrived.
    const engine::Point onScreen = fruit->getWorldPos();
    fruit->setName(fruitName);
    moveNodeToParent(fruit, cupOutsideSp, kFruitZOrder);
    fruit->setPosition(cupOutsideSp->convertToNodeSpace(onScreen));
    // Has to come before the closing call below, which removes a prop that still asks for it; the
    // fruit would then vanish from the cake.
    fruit->setNeedRemoveSelf(false);
    addFollowListener(fruit);
    // Its drag ends here: the tray may close, the arrow shows and the prop is no longer current.
    selPropToOriginPosCallBack();
}

// --- The finish ------------------------------------------------------------------------------------

void PaperCakeLayer::finishCake() {
    // The order's picture and the cake go to the result dialog at their own size.
    if (MySprite* photo = finishStation(std::nullopt, getSimilarity(), cakeKind, paperDecorateLayer)) photoBtn = photo;
}
