/*
 * Turns the paged tray into a pop-up on a panel that slides up from below and back down. `init`
 * lets the base build its arrows, guards and window, then moves them to suit the panel; `openOn`
 * adds the pop-up to a station and raises it. The close button and a touch outside both end in
 * `leave`, which runs once: it replaces running actions with the slide out, silences the controls
 * and then tells the holder. The panel's name doubles as the leaving flag.
 */
#include "kit/PropPopLayer.h"

#include <utility>

#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"

namespace {

const char* const kPanelPicture = "img/cake/zhibei_2_1.png";
const char* const kCloseFrame = "#zhibei_2_3.png";
constexpr int kCloseZOrder = 100;
constexpr int kPopUpZOrder = 100;
constexpr float kEaseRate = 2.0f;
constexpr float kSettleSeconds = 0.05f;
constexpr float kSettleFraction = 0.1f;
constexpr float kGuardHeight = 150.0f;
const engine::Point kPanelOffset{0, -440};
const engine::Point kLeftArrowOffset{-330, -490};
const engine::Point kRightArrowOffset{330, -490};
const engine::Point kCloseOffset{347, 69};
const engine::Size kScrollViewSize{570, 250};

}  // namespace

PropPopLayer::~PropPopLayer() { removeTextureAndDelGLMemoryForKey(kPanelPicture); }

bool PropPopLayer::init() {
    // The base must run first, since `initView` rearranges the nodes it creates. Its own
    // `initData` and `initView` are not virtual, so the base versions run in there and the ones
    // below follow.
    PropLayer::init();
    initData();
    initView();
    return true;
}

void PropPopLayer::initData() { canClose = true; }

void PropPopLayer::initView() {
    addSwallowTouches(true, true);

    engine::Sprite* panel = createSp(kPanelPicture);
    panel->setPosition(vec2Creater(kPanelOffset.x, kPanelOffset.y));
    getBackgroundLayer()->setBgSprite(panel);

    leftBtn->setPosition(vec2Creater(kLeftArrowOffset.x, kLeftArrowOffset.y));
    rightBtn->setPosition(vec2Creater(kRightArrowOffset.x, kRightArrowOffset.y));

    // The guards now cover the arrows, which lie above them and take their own taps first.
    const float arrowWidth = leftBtn->getContentSize().width;
    // The edge now lies one arrow width inward: with the arrow at x = 60 and 40 wide, the guard
    // covers 0 to 100. The right guard mirrors it with the same width.
    leftGuard->setPosition(leftBtn->getPosition() + engine::Point(arrowWidth, 0));
    leftGuard->setContentSize({leftGuard->getPositionX(), kGuardHeight});
    rightGuard->setContentSize({leftGuard->getPositionX(), kGuardHeight});
    rightGuard->setPosition(rightBtn->getPosition() - engine::Point(arrowWidth, 0));

    closeBtn = MySprite::create(kCloseFrame, [this](engine::Node*) { onCloseBtn(); });
    closeBtn->setPosition(vec2Creater(kCloseOffset.x, kCloseOffset.y, panel));
    panel->addChild(closeBtn, kCloseZOrder);

    closeCallBack = [this](engine::Node*) { onTouchOutside(); };

    // Moved without clean-up, so the window keeps its listener, and kept alive across the move.
    engine::KeepAlive keep(scView);
    // The page slide reads this width, so pages here are 570 apart and the item builder must place
    // them by the window's width.
    scView->setContentSize(kScrollViewSize);
    scView->setPosition(perVec2Center(panel));
    scView->removeFromParentAndCleanup(false);
    panel->addChild(scView);
}

engine::Sprite* PropPopLayer::getPanel() { return getBackgroundLayer()->getBgSprite(); }

bool PropPopLayer::getCanClose() { return canClose; }

void PropPopLayer::setCanClose(bool close) {
    if (close)
        addSwallowTouches(true, true);
    else
        removeSwallowTouches();
    canClose = close;
    closeBtn->setVisible(close);
}

void PropPopLayer::onCloseBtn() {
    if (!canClose) return;
    leave();
}

void PropPopLayer::onTouchOutside() {
    // The background layer has asked for this pop-up's removal; stopping the actions cancels it
    // in favour of the slide, unless the slide runs already.
    leave();
}

// The state lives in the panel's name, so renaming the panel elsewhere would let `leave` run
// again.
bool PropPopLayer::getIsLeaving() { return getPanel()->getName() == movingName; }

void PropPopLayer::leave() {
    if (getIsLeaving()) return;
    engine::Sprite* panel = getPanel();
    // Must come before the slide is started, or it would cancel that too. It also ends an opening
    // still under way, and the slide out then starts from wherever the panel has got to.
    stopAllActions();
    runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(slideSeconds, {0, -panel->getContentSize().height}), kEaseRate),
        engine::RemoveSelf::create()));
    panel->setName(movingName);

    // A tray on its way out takes no more items and builds no more pages.
    ignoreTouches(scView);
    ignoreTouches(leftBtn);
    ignoreTouches(rightBtn);
    ignoreTouches(closeBtn);

    if (!leaveCallBack) return;
    // The holder may drop its last reference on this pop-up while it hears of the leave.
    engine::KeepAlive keep(this);
    // Moved out and cleared before the call, so it is told once, and a callback that sets a new
    // one does not destroy itself while it runs.
    LeaveCallBack callBack = std::move(leaveCallBack);
    leaveCallBack = nullptr;
    callBack(this);
}

void PropPopLayer::ignoreTouches(engine::Node* root) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Walks the whole subtree, because the tray's items have listeners of their own. They are
    // disabled, not removed, so the nodes stay intact for the slide out.
    root->walkInVisitOrder([dispatcher](engine::Node* node) {
        for (engine::EventListener* listener : dispatcher->listenersForTarget(node)) listener->setEnabled(false);
    });
}

void PropPopLayer::setLeaveCallBack(LeaveCallBack callBack) { leaveCallBack = std::move(callBack); }

void PropPopLayer::openOn(engine::Node* station) {
    const float height = getPanel()->getContentSize().height;
    // Starts one panel height down, before joining the station, so it does not appear in place
    // first. With a panel 400 high it rises from -400 to 0, then settles back to -40, its resting
    // place.
    setPosition(0, -height);
    station->addChild(this, kPopUpZOrder);
    runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(slideSeconds, {0, height}), kEaseRate),
        engine::EaseOut::create(engine::MoveBy::create(kSettleSeconds, {0, -kSettleFraction * height}), kEaseRate)));
}
