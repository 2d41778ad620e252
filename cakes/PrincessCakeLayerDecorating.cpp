// The princess station's steps 3 to 5 and the finish: the head, cream and decoration trays, what
// each drop puts on the cake, the arrows between the steps and the score.

#include "cakes/PrincessCakeLayer.h"
#include "cakes/TargetDlg.h"
#include "engine/action/MoveBy.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/GameData.h"
#include "foundation/MySprite.h"
#include "kit/PropLayer.h"
#include "kit/SelProp.h"

namespace {

// The trays lie at z 0 and slide by a window's width in half a second.
constexpr int kTrayZOrder = 0;
constexpr float kSlideSeconds = 0.5f;
// A page's first item stands 80 in and 30 above the scroll window's middle, the others 149 apart.
constexpr float kPageFirstX = 80;
constexpr float kPageRaise = 30;
constexpr float kItemSpacing = 149;
const engine::Point kBadgeOffset{60, 10};

// The creams' pictures are numbered after the heads'.
constexpr int kCreamPictureBase = 6;

// Where each kind flies once it snaps, and how close to the snap point it must come.
const engine::Point kHeadAim{0, 209};
constexpr int kHeadRadius = 50;
const engine::Point kCreamAim{0, 20};
constexpr int kCreamRadius = 150;
const engine::Point kDecorationAim{83, 206};
constexpr int kDecorationRadius = 150;

// The z orders on the cake: the head and the decoration above everything, the cream at the
// dome's z, where it draws above the dome because it comes later.
constexpr int kHeadZOrder = 8;
constexpr int kCreamZOrder = 1;
constexpr int kDecorationZOrder = 8;

// In the result dialog the made cake and the order's picture both show at this scale.
constexpr float kFinishScale = 0.7f;

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

// What the three trays share: paged, four a page at the same places, badges on the items, props
// turned as their items and shrinking back to them.
StationTray princessTray() {
    StationTray tray;
    tray.position = StationTray::columns(
        [](int page, const engine::Size& view) {
            return engine::Point(page * view.width + kPageFirstX, view.height * 0.5f + kPageRaise);
        },
        kItemSpacing);
    tray.badgeOffset = kBadgeOffset;
    tray.badgeUpright = true;
    tray.propRotation = StationTray::PropRotation::item;
    tray.originScale = StationTray::OriginScale::scaledItemHeight;
    return tray;
}

}  // namespace

// --- The trays -----------------------------------------------------------------------------------

PropLayer* PrincessCakeLayer::addTray(int itemCount, void (PrincessCakeLayer::*addItems)(int, engine::Node*)) {
    return addPropTray(
        itemCount, [this, addItems](int page, engine::Node* scrollView) { (this->*addItems)(page, scrollView); },
        kTrayZOrder);
}

void PrincessCakeLayer::initPrincessLayer() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(decorationSheet);
    princessLayer = addTray(headCount, &PrincessCakeLayer::addPrincessItem);
}

void PrincessCakeLayer::initCreamLayer() { creamLayer = addTray(creamCount, &PrincessCakeLayer::addCreamItem); }

void PrincessCakeLayer::initDecorateLayer() {
    decorateLayer = addTray(decorateCount, &PrincessCakeLayer::addDecorateItem);
}

StationTray PrincessCakeLayer::headTray() {
    StationTray tray = princessTray();
    tray.itemCount = headCount;
    tray.unlockState = &GameData::getPrincessHeadUnLock;
    tray.storeUnlock = &GameData::setPrincessHeadUnLock;
    tray.itemPicture = "#gongzhu_%d.png";
    tray.unlock = [this](int index) { unLockHead(index); };
    tray.propPicture = "#gongzhu_%d_1.png";
    tray.propTag = kindHead;
    tray.aim = StationTray::aimAt(kHeadAim.x, kHeadAim.y);
    tray.snapRadius = kHeadRadius;
    return tray;
}

StationTray PrincessCakeLayer::creamTray() {
    StationTray tray = princessTray();
    tray.itemCount = creamCount;
    tray.unlockState = &GameData::getPrincessCreamUnLock;
    tray.storeUnlock = &GameData::setPrincessCreamUnLock;
    tray.itemPictureOf = [](int index) { return StationTray::numbered("#gongzhu_%d.png", index + kCreamPictureBase); };
    tray.unlock = [this](int index) { unLockCream(index); };
    tray.propPictureOf = [](int index) {
        return StationTray::numbered("#gongzhu_%d_1.png", index + kCreamPictureBase);
    };
    tray.propTag = kindCream;
    tray.aim = StationTray::aimAt(kCreamAim.x, kCreamAim.y);
    tray.snapRadius = kCreamRadius;
    return tray;
}

StationTray PrincessCakeLayer::decorateTray() {
    StationTray tray = princessTray();
    tray.itemCount = decorateCount;
    tray.unlockState = &GameData::getPrincessDecorateUnLock;
    tray.storeUnlock = &GameData::setPrincessDecorateUnLock;
    tray.itemPicture = "#gongzhu_12_%d_1.png";
    tray.unlock = [this](int index) { unLockDecorate(index); };
    tray.propPicture = "#gongzhu_12_%d.png";
    tray.propTag = kindDecorate;
    tray.aim = StationTray::aimAt(kDecorationAim.x, kDecorationAim.y);
    tray.snapRadius = kDecorationRadius;
    return tray;
}

// The page being built is the scroll view's tag, which the tray sets before it calls.
void PrincessCakeLayer::addPrincessItem(int, engine::Node* scrollView) {
    if (!scrollView) return;
    headTray().buildPage(scrollView->getTag(), scrollView,
                         [this](engine::Node* item) { touchTrayItem(headTray(), item); });
}

void PrincessCakeLayer::addCreamItem(int, engine::Node* scrollView) {
    if (!scrollView) return;
    creamTray().buildPage(scrollView->getTag(), scrollView,
                          [this](engine::Node* item) { touchTrayItem(creamTray(), item); });
}

void PrincessCakeLayer::addDecorateItem(int, engine::Node* scrollView) {
    if (!scrollView) return;
    decorateTray().buildPage(scrollView->getTag(), scrollView,
                             [this](engine::Node* item) { touchTrayItem(decorateTray(), item); });
}

void PrincessCakeLayer::unLockHead(int index) {
    headTray().storeAndShowUnlocked(index, princessLayer ? princessLayer->getScView() : nullptr);
}

void PrincessCakeLayer::unLockCream(int index) {
    creamTray().storeAndShowUnlocked(index, creamLayer ? creamLayer->getScView() : nullptr);
}

void PrincessCakeLayer::unLockDecorate(int index) {
    decorateTray().storeAndShowUnlocked(index, decorateLayer ? decorateLayer->getScView() : nullptr);
}

// --- The drops -----------------------------------------------------------------------------------

void PrincessCakeLayer::princess_aimCallBack() {
    if (!currentProp) return;
    curTargetData.head = currentProp->getExtraData();
    replaceOnCake(currentProp, cupNode, headName, kHeadZOrder, false);
}

void PrincessCakeLayer::naiyou_aimCallBack() {
    if (!currentProp) return;
    curTargetData.cream = currentProp->getExtraData();
    replaceOnCake(currentProp, cupNode, creamName, kCreamZOrder, false);
}

void PrincessCakeLayer::zhuangshi_aimCallBack() {
    if (!currentProp) return;
    curTargetData.decorate = currentProp->getExtraData();
    // The decoration can still be slid about the cake until it is finished.
    replaceOnCake(currentProp, cupNode, decorateName, kDecorationZOrder, true);
}

// --- The arrows ----------------------------------------------------------------------------------

void PrincessCakeLayer::slideTrays(PropLayer* leaving, PropLayer* coming, float direction) {
    const engine::Point by{direction * windowWidth(), 0};
    if (leaving) leaving->runAction(engine::MoveBy::create(kSlideSeconds, by));
    if (coming) coming->runAction(engine::MoveBy::create(kSlideSeconds, by));
}

void PrincessCakeLayer::toDecorateLayer() {
    if (!decorateLayer) {
        initDecorateLayer();
        decorateLayer->setPositionX(windowWidth());
    }
    // The decoration is optional: the arrow stays.
    slideTrays(creamLayer, decorateLayer, -1);
}

void PrincessCakeLayer::pre_callBack(engine::Node* sender) {
    if (currentProp || finished) return;
    if (curStep == stepDecorate) {
        // The creams come back, the decorations leave to the right.
        slideTrays(creamLayer, decorateLayer, 1);
    } else if (curStep == stepCream) {
        // The heads come back, the creams leave to the right.
        slideTrays(princessLayer, creamLayer, 1);
        if (sender) sender->setVisible(false);
    }
    curStep -= 1;
    nextBtn->setVisible(true);
}

// --- The finish ----------------------------------------------------------------------------------

void PrincessCakeLayer::finishCake() {
    // The placed decoration can no longer be slid.
    if (MySprite* photo = finishStation(kFinishScale, getSimilarity(), cakeKind, decorateLayer)) photoBtn = photo;
}
