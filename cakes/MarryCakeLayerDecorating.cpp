/*
 * Takes a tiered cake from its creams, lower tier before upper, through the decoration to the
 * result. One paged cream tray serves both tiers: isUp selects the prop picture, the snap points
 * and the record field, so it has to agree with curStep. The tray descriptions are built anew on
 * each call from the current state, and building, touching and unlocking all go through them. A
 * drop records the prop's index in curTargetData, which the score reads, and then puts the cream
 * or decoration on cupNode. Between creams and decorations both trays slide together by one window
 * width.
 */
#include <cstddef>

#include "cakes/MarryCakeLayer.h"
#include "cakes/TargetDlg.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/PropLayer.h"
#include "kit/SelProp.h"

namespace {

const char* const kCreamSheet = "img/cake/merrycream.plist";
const char* const kDecorateSheet = "img/cake/marrydecorate.plist";

// The cream tray: four creams a page, 149 apart from a base 80 in and 30 above the middle.
const char* const kCreamItemPicture = "#hunlidangao_2_%d_3.png";
const char* const kLowerCreamPicture = "#hunlidangao_2_%d_1.png";
const char* const kUpperCreamPicture = "#hunlidangao_2_%d_2.png";
constexpr float kCreamFirstX = 80;
constexpr float kCreamRaise = 30;
constexpr float kCreamSpacing = 149;
const engine::Point kCreamBadgeOffset{60, 10};
constexpr int kCreamRadius = 50;
// The creams and the decoration share cupNode as parent, so these values set who covers whom: the
// lower cream at 1, the upper at 5 over it, the decoration at 8 over both.
constexpr int kLowerCreamZOrder = 1;
constexpr int kUpperCreamZOrder = 5;
// The snap points are laid out for a window of the design's width.
constexpr float kDesignWidth = 720;

// The decorations, all three on one plain layer.
const char* const kDecorateItemPicture = "#hunlidangao_3_%d_1.png";
const char* const kDecoratePropPicture = "#hunlidangao_3_%d.png";
const engine::Point kDecorateItems[] = {{-203, -509}, {0, -512}, {203, -505}};
const engine::Point kDecorateBadgeOffset{50, 10};
const engine::Point kDecorateAim{0, 211};
constexpr int kDecorateRadius = 100;
constexpr int kDecorateZOrder = 8;

// The tier hint beside the cake, swinging out and back.
const char* const kCakeTipPicture = "#changjing_4.png";
const engine::Point kLowerTierTip{200, 0};
const engine::Point kUpperTierTip{200, 80};
const engine::Point kTipSwing{50, 0};
constexpr float kTipSwingSeconds = 0.5f;
constexpr float kTipEaseRate = 2.0f;

// The trays' slide between the creams and the decorations.
constexpr float kTraySlideSeconds = 0.5f;
// The made cake and the order's beside it in the result dialog.
constexpr float kResultScale = 0.6f;

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

}  // namespace

// --- The tier hint ---------------------------------------------------------------------------------

void MarryCakeLayer::showCakeTip(bool upper) {
    // Finding the hint by name keeps it to one sprite. The endless swing is started only on
    // creation, so later calls just move and show it and never stack a second swing.
    auto* tip = getChildByName<engine::Sprite>(cakeTipName);
    if (!tip) {
        tip = createSp(kCakeTipPicture);
        tip->setName(cakeTipName);
        addChild(tip, 0);
        // The two moves are +50 and -50 across, so a round nets zero and the hint doesn't drift
        // from its place.
        tip->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseIn::create(engine::MoveBy::create(kTipSwingSeconds, kTipSwing), kTipEaseRate),
            engine::EaseInOut::create(engine::MoveBy::create(kTipSwingSeconds, -kTipSwing), kTipEaseRate))));
    }
    const engine::Point at = upper ? kUpperTierTip : kLowerTierTip;
    tip->setPosition(vec2Creater(at.x, at.y));
    tip->setVisible(true);
}

// --- The cream tray --------------------------------------------------------------------------------

engine::Point MarryCakeLayer::creamAim(int index) const {
    // The same cream index has a different point on each tier. An index outside the tier's list
    // gives the plain zero point, without the shift for the window's width.
    const std::vector<engine::Point>& points = isUp ? upCreamPoints : creamPoints;
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return {};
    // Half of the width beyond the design's keeps the points centred: a window 800 wide moves them
    // right by (800 - 720) * 0.5 = 40, and a narrower one moves them left.
    return engine::Point((windowWidth() - kDesignWidth) * 0.5f, 0) + points[static_cast<std::size_t>(index)];
}

StationTray MarryCakeLayer::creamTray() {
    StationTray tray;
    tray.itemCount = creamCount;
    tray.unlockState = &GameData::getMarryCreamUnLock;
    tray.storeUnlock = &GameData::setMarryCreamUnLock;
    tray.itemPicture = kCreamItemPicture;
    // Pages lie side by side, one view width apart. In a view 720 wide, page 1 begins at 720 + 80
    // = 800 and its next cream is at 949.
    tray.position = StationTray::columns(
        [](int page, const engine::Size& view) {
            return engine::Point(page * view.width + kCreamFirstX, view.height * 0.5f + kCreamRaise);
        },
        kCreamSpacing);
    tray.badgeOffset = kCreamBadgeOffset;
    tray.badgeUpright = true;
    tray.unlock = [this](int index) { unLockCream(index); };
    // Each tier has its own picture of the same cream.
    tray.propPicture = isUp ? kUpperCreamPicture : kLowerCreamPicture;
    tray.propTag = kindCream;
    tray.propRotation = StationTray::PropRotation::item;
    tray.originScale = StationTray::OriginScale::scaledItemHeight;
    tray.aim = [this](int index) { return creamAim(index); };
    tray.snapRadius = kCreamRadius;
    return tray;
}

void MarryCakeLayer::initCreamLayer() {
    // The sheet goes in before the tray is built, because the items' pictures are frames from it.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCreamSheet);
    creamLayer =
        addPropTray(creamCount, [this](int page, engine::Node* scrollView) { addCreamItem(page, scrollView); });
}

// The touch handler calls creamTray again instead of keeping the description that built the page.
// An item built during the lower tier therefore gives the upper tier's picture and aim once isUp
// is set.
void MarryCakeLayer::addCreamItem(int, engine::Node* scrollView) {
    if (!scrollView) return;
    // The tray has set its scroll view's tag to the page being built.
    creamTray().buildPage(scrollView->getTag(), scrollView,
                          [this](engine::Node* item) { touchTrayItem(creamTray(), item); });
}

void MarryCakeLayer::unLockCream(int index) {
    creamTray().storeAndShowUnlocked(index, creamLayer ? creamLayer->getScView() : nullptr);
}

// --- The decorations -------------------------------------------------------------------------------

StationTray MarryCakeLayer::decorateTray() {
    StationTray tray;
    tray.itemCount = decorateCount;
    tray.unlockState = &GameData::getMarryDecorateUnLock;
    tray.storeUnlock = &GameData::setMarryDecorateUnLock;
    tray.itemPicture = kDecorateItemPicture;
    tray.position = [](int index, const engine::Size&) {
        // The index is used directly, so decorateCount must not exceed the entries of
        // kDecorateItems; a further decoration needs its own position there.
        const engine::Point& at = kDecorateItems[index];
        return vec2Creater(at.x, at.y);
    };
    tray.badgeOffset = kDecorateBadgeOffset;
    tray.badgeUpright = true;
    tray.unlock = [this](int index) { unLockDecorate(index); };
    tray.propPicture = kDecoratePropPicture;
    tray.propTag = kindDecorate;
    tray.propRotation = StationTray::PropRotation::item;
    tray.originScale = StationTray::OriginScale::scaledItemHeight;
    // All the decorations share this one aim, unlike the creams, which each look up their own
    // point.
    tray.aim = StationTray::aimAt(kDecorateAim.x, kDecorateAim.y);
    tray.snapRadius = kDecorateRadius;
    return tray;
}

void MarryCakeLayer::initDecorateLayer() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kDecorateSheet);
    engine::Layer* layer = engine::Layer::create();
    decorateLayer = layer;
    addChild(layer, 0);
    decorateTray().buildAll(layer, [this](engine::Node* item) { touchTrayItem(decorateTray(), item); });
}

void MarryCakeLayer::unLockDecorate(int index) { decorateTray().storeAndShowUnlocked(index, decorateLayer); }

// The layer is built on the first visit only. In a window 720 wide it starts at x 720 and the
// slide of -720 brings it to 0. The previous arrow slides it back to 720, so a later visit needs
// no placing.
void MarryCakeLayer::toDecorateLayer() {
    const float width = windowWidth();
    if (!decorateLayer) {
        initDecorateLayer();
        // It waits off screen on the right.
        decorateLayer->setPositionX(width);
    }
    slideTrays(-width);
    if (engine::Node* tip = getChildByName(cakeTipName)) tip->setVisible(false);
}

// Both trays get the same dx, which keeps them one window width apart. Each runs its own clone
// because a running action holds the state of a single target. A tray not yet built is skipped.
void MarryCakeLayer::slideTrays(float dx) {
    engine::MoveBy* slide = engine::MoveBy::create(kTraySlideSeconds, {dx, 0});
    if (creamLayer) creamLayer->runAction(slide->clone());
    if (decorateLayer) decorateLayer->runAction(slide->clone());
}

// --- Placing ----------------------------------------------------------------------------------------

void MarryCakeLayer::naiyou_aimCallBack() {
    if (!currentProp) return;
    const int index = currentProp->getExtraData();
    // isUp decides which tier the drop belongs to. Each tier has its own name and z order on the
    // cake, so changing one cream leaves the other in place.
    if (isUp) {
        curTargetData.upCream = index;
        replaceOnCake(currentProp, cupNode, upperCreamName, kUpperCreamZOrder, false);
    } else {
        curTargetData.cream = index;
        replaceOnCake(currentProp, cupNode, lowerCreamName, kLowerCreamZOrder, false);
    }
}

void MarryCakeLayer::zhuangshi_aimCallBack() {
    if (!currentProp) return;
    curTargetData.decorate = currentProp->getExtraData();
    // Until the cake is finished the decoration can be slid about on it.
    replaceOnCake(currentProp, cupNode, decorateName, kDecorateZOrder, true);
}

// --- The previous arrow and the finish ---------------------------------------------------------

void MarryCakeLayer::pre_callBack(engine::Node*) {
    // While a prop is out the arrow does nothing, since changing isUp or the step in the middle of
    // a drag would send the drop to the wrong place.
    if (currentProp) return;
    if (curStep == stepDecorate) {
        showCakeTip(true);
        slideTrays(windowWidth());
    } else if (curStep == stepUpperCream) {
        // From here creamTray, creamAim and the drop work on the lower tier again. It is the first
        // of the cream steps, so the previous arrow goes away.
        isUp = false;
        showCakeTip(false);
        if (creamLayer) creamLayer->toOriginPage();
        preBtn->setVisible(false);
    }
    // The step is lowered last because the branches above test the step being left.
    curStep -= 1;
    nextBtn->setVisible(true);
}

void MarryCakeLayer::finishCake() {
    // photoBtn is replaced only when a button comes back, so a null result keeps the earlier one.
    if (MySprite* photo = finishStation(kResultScale, getSimilarity(), cakeKind, decorateLayer)) photoBtn = photo;
}
