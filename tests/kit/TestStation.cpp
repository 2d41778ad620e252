/*
 * Plays a small station through a whole drag: a touched item creates a prop, the listener drags it
 * and lets it go, and the arrival callbacks send it home and take it away. The pointer currentProp
 * ties these steps together; while it is set, further item touches are recorded but start nothing.
 * Items are built page by page for whichever tray is current, and their tags link them to the buy
 * dialog and to unlocking.
 */
#include "TestStation.h"

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetScrollView.h"
#include "kit/BuyTipDlg.h"
#include "kit/PropLayer.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"
#include "kit/SelSprite.h"
#include "kit/UnLockSprite.h"

namespace kit_test {

namespace {
constexpr int kTrayZOrder = 100;
constexpr int kPropZOrder = 100;
constexpr int kListenerZOrder = 101;
}  // namespace

// Returns an autoreleased station, so the caller has to add it to a parent or retain it for it to
// outlive the pool.
TestStation* TestStation::create() {
    auto* station = new TestStation();
    station->init();
    station->autorelease();
    return station;
}

bool TestStation::init() {
    Layer::init();
    // The drag listener lies above the trays, icons and props, so it sees every touch first,
    // and it swallows nothing, so they see it too.
    engine::Node* listenerNode = engine::Node::create();
    addChild(listenerNode, kListenerZOrder);
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        journal.push_back("began");
        // This runs before the touched icon's handler, so currentProp is still null for the touch
        // that is about to create a prop. The check is therefore a static function that is given
        // the pointer.
        return SelProp::canClaimTouch(currentProp);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Tested on each move, since the prop may be created after the touch began or go home
        // before it ends.
        if (currentProp) currentProp->dragByTouch(touch, useAim);
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (currentProp) currentProp->letGo();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  listenerNode);
    return true;
}

PropLayer* TestStation::addTray(int itemCount) {
    auto* layer = new PropLayer();
    layer->init();
    layer->autorelease();
    // The count and the builder must be in place before the layer is added, because the first page
    // is built from them.
    layer->setMaxItemCount(itemCount);
    layer->setAddItemFunc([this](int page, engine::Node* view) { addItems(page, view); });
    // Held before it enters, as its first page is built on entry.
    tray = layer;
    addChild(layer, kTrayZOrder);
    return layer;
}

PropPopLayer* TestStation::openPopUp(int itemCount) {
    auto* layer = new PropPopLayer();
    layer->init();
    layer->autorelease();
    layer->setMaxItemCount(itemCount);
    layer->setAddItemFunc([this](int page, engine::Node* view) { addItems(page, view); });
    layer->setLeaveCallBack([this](PropPopLayer* leaving) {
        // The comparison keeps a pop-up that is leaving from clearing the pointer to a newer one.
        journal.push_back("popUpLeaving");
        if (popUp == leaving) popUp = nullptr;
    });
    // Set before opening, so that pages built on the way take their item count from the pop-up and
    // not from the tray behind it.
    popUp = layer;
    layer->openOn(this);
    return layer;
}

PropLayer* TestStation::itemTray() const { return popUp ? popUp : tray; }

void TestStation::addItems(int page, engine::Node* scrollView) {
    pagesBuilt.push_back(page);
    PropLayer* owner = itemTray();
    const int count = owner ? owner->getMaxItemCount() : 0;
    const float width = scrollView->getContentSize().width;
    for (int column = 0; column < PropLayer::itemsPerPage; ++column) {
        const int index = page * PropLayer::itemsPerPage + column;
        // The last page may be partly filled: with 5 items, building stops at index 5. A count of
        // 0 adds nothing.
        if (index > count - 1) break;
        SelSprite* item = SelSprite::create("#icon.png", [this](engine::Node* touched) { onItem(touched); });
        // The tag is the item's index over all pages. The buy dialog passes it back, and
        // unlockItem finds the item by it.
        item->setTag(index);
        item->setPosition(page * width + itemBaseX + column * itemSpacing, itemY);
        scrollView->addChild(item);
        if (lockedItems.count(index)) UnLockSprite::lockItem(item, lockState, {60, -20});
    }
}

void TestStation::onItem(engine::Node* item) {
    journal.push_back("item " + std::to_string(item->getTag()));
    if (currentProp) return;
    if (UnLockSprite::isItemLocked(item)) {
        engine::log("please unLock");
        BuyTipDlg::showInRunningScene(lockState, item->getTag(), [this](int index) { unlockItem(index); });
        return;
    }
    // The prop is fully set up before it joins the station. From then on the pop-up may not close,
    // until the prop is home again.
    SelProp* prop = SelProp::create("#prop.png");
    prop->takeFromItem(item);
    prop->setTag(propKind);
    prop->setAimWorldPos({aimX, aimY});
    prop->setEffectRadius(radius);
    prop->setToAimPosCallBack([this](bool arrived) { selPropToAimPosCallBack(arrived); });
    prop->setToOriginPosCallBack([this] { selPropToOriginPosCallBack(); });
    addChild(prop, kPropZOrder);
    currentProp = prop;
    if (popUp) popUp->setCanClose(false);
}

void TestStation::selPropToAimPosCallBack(bool) {
    journal.push_back("aim");
    if (currentProp && sendHomeOnArrival) currentProp->toOriginPos();
}

void TestStation::selPropToOriginPosCallBack() {
    journal.push_back("origin");
    if (!currentProp) return;
    currentProp->stopAllActions();
    // Removal may destroy the prop, so nothing reads it afterwards and the pointer is cleared. A
    // prop that is not to be removed stays on the station but no longer blocks new touches.
    if (currentProp->getNeedRemoveSelf()) currentProp->removeFromParent();
    if (popUp) popUp->setCanClose(true);
    currentProp = nullptr;
}

void TestStation::unlockItem(int index) {
    journal.push_back("unlock " + std::to_string(index));
    PropLayer* owner = itemTray();
    if (!owner) return;
    // The lookup gives null when that item is not in the scroll view, which unlockItem accepts.
    UnLockSprite::unlockItem(owner->getScView()->getChildByTag(index));
}

}  // namespace kit_test
