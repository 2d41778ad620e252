/*
 * Runs a tray whose pages lie side by side in one window and slide by a window's width. `onEnter`
 * builds page 0 and fixes the page count; the arrows then change the window's tag, which is the
 * current page, and `slidePages` moves the inner container to match. Tag and container position
 * must change together, as `toOriginPage` also does. Guards at both sides swallow touches that
 * would otherwise reach what lies below the tray.
 */
#include "kit/PropLayer.h"

#include <utility>

#include "engine/action/CallFunction.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"

namespace {

const char* const kArrowFrame = "#changjing_4.png";
constexpr int kArrowZOrder = 100;
// One below the arrows, so where a guard and an arrow overlap the arrow hears the touch first.
constexpr int kGuardZOrder = 99;
constexpr float kGuardHeight = 150.0f;
const engine::Point kLeftArrowOffset{-324, -506};
const engine::Point kRightArrowOffset{324, -506};
const engine::Size kScrollViewSize{610, 250};
const engine::Point kScrollViewOffset{0, -545};

}  // namespace

PropLayer::~PropLayer() = default;

bool PropLayer::init() {
    BasicLayer::init(false);
    initData();
    initView();
    return true;
}

void PropLayer::initData() {
    addItemFunc = nullptr;
    pageCount = 1;
    maxItemCount = 0;
}

void PropLayer::initView() {
    leftBtn = MySprite::create(kArrowFrame, [this](engine::Node*) { pageBack(); });
    leftBtn->setPosition(vec2Creater(kLeftArrowOffset.x, kLeftArrowOffset.y));
    leftBtn->setVisible(false);
    addChild(leftBtn, kArrowZOrder);

    rightBtn = MySprite::create(kArrowFrame, [this](engine::Node*) { pageForward(); });
    rightBtn->setName("rightArrowBtn");
    rightBtn->setFlippedX(true);
    rightBtn->setPosition(vec2Creater(kRightArrowOffset.x, kRightArrowOffset.y));
    addChild(rightBtn, kArrowZOrder);

    // The guards cover the strips from the tray's edges to the arrows.
    const float arrowWidth = leftBtn->getContentSize().width;
    leftGuard = createGuard({1, 0.5f});
    leftGuard->setPosition(leftBtn->getPosition() - engine::Point(arrowWidth, 0));
    // The guard hangs by its right edge, so a width equal to its x reaches back to x = 0: at x =
    // 40 it covers 0 to 40. The position must therefore be set before the size. The right guard
    // hangs by its left edge and borrows the same width.
    leftGuard->setContentSize({leftGuard->getPositionX(), kGuardHeight});
    rightGuard = createGuard({0, 0.5f});
    rightGuard->setContentSize({leftGuard->getPositionX(), kGuardHeight});
    rightGuard->setPosition(rightBtn->getPosition() + engine::Point(arrowWidth, 0));

    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = &PropLayer::guardTouchBegan;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, leftGuard);
    // Each guard needs a listener object of its own; the shared callback tells them apart by the
    // event's current target.
    dispatcher->addEventListenerWithSceneGraphPriority(listener->clone(), rightGuard);

    // Touches that begin on the window are claimed and swallowed, but nothing scrolls.
    scView = engine::WidgetScrollView::create();
    scView->setTouchEnabled(true);
    scView->setDirection(engine::ScrollView::Direction::None);
    scView->setContentSize(kScrollViewSize);
    scView->setAnchorPoint({0.5f, 0.5f});
    scView->setPosition(vec2Creater(kScrollViewOffset.x, kScrollViewOffset.y));
    scView->setName("scView");
    scView->setTag(0);
    addChild(scView);
}

engine::Node* PropLayer::createGuard(const engine::Point& anchor) {
    engine::Node* guard = engine::Node::create();
    guard->setAnchorPoint(anchor);
    addChild(guard, kGuardZOrder);
    return guard;
}

bool PropLayer::guardTouchBegan(engine::Touch* touch, engine::Event* event) {
    engine::Node* guard = event->getCurrentTarget();
    if (!guard) return false;
    const engine::Size size = guard->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(guard->convertTouchToNodeSpace(touch));
}

void PropLayer::onEnter() {
    BasicLayer::onEnter();
    // Built before the count is read, so an item count set by the builder for page 0 still takes
    // effect.
    buildPage(0);
    // Integer division truncates towards zero, so an empty tray still has one page.
    pageCount = (maxItemCount - 1) / itemsPerPage + 1;
    if (pageCount == 1) rightBtn->setVisible(false);
}

void PropLayer::buildPage(int page) {
    // Page 2 counts as built once a child tagged 8 exists. A builder that adds no item with that
    // tag is called again on the next visit.
    if (!addItemFunc || scView->getChildByTag(page * itemsPerPage)) return;
    // A copy, so a builder that replaces the callback does not destroy itself while it runs.
    AddItemFunc build = addItemFunc;
    build(page, scView);
}

void PropLayer::pageForward() {
    const int page = scView->getTag() + 1;
    scView->setTag(page);
    // Built before the slide starts, so the items are in place as the page comes into view.
    buildPage(page);
    // Showing a button enables it, so each arrow is shown before it is disabled.
    leftBtn->setVisible(true);
    leftBtn->setEnabled(false);
    // Both arrows stay disabled until `enableArrows`; a second tap during the slide could
    // otherwise push the page beyond the last one.
    rightBtn->setEnabled(false);
    if (page + 1 == pageCount) rightBtn->setVisible(false);
    slidePages(-1);
}

// Builds nothing: a page to the left was passed on the way forward, where `pageForward` or
// `onEnter` has already called for it.
void PropLayer::pageBack() {
    const int page = scView->getTag() - 1;
    scView->setTag(page);
    rightBtn->setVisible(true);
    rightBtn->setEnabled(false);
    leftBtn->setEnabled(false);
    if (page == 0) leftBtn->setVisible(false);
    slidePages(1);
}

void PropLayer::slidePages(float direction) {
    engine::Node* inner = scView->getInnerContainer();
    // Read at each slide because the window can be resized after `init`. At 610 wide, forward
    // moves the container by -610 and back by +610.
    const float width = scView->getContentSize().width;
    inner->runAction(engine::Sequence::create(engine::MoveBy::create(pageSlideSeconds, {direction * width, 0}),
                                              engine::CallFunction::create([this] { enableArrows(); })));
}

void PropLayer::enableArrows() {
    leftBtn->setEnabled(true);
    rightBtn->setEnabled(true);
}

void PropLayer::toOriginPage() {
    // A slide left running would carry the window past page 0 after the jump.
    engine::Node* inner = scView->getInnerContainer();
    // This also drops the slide's pending `enableArrows` call; showing an arrow enables it again,
    // so none stays dead.
    inner->stopAllActions();
    leftBtn->setVisible(false);
    scView->setTag(0);
    inner->setPositionX(0);
    rightBtn->setVisible(pageCount > 1);
}

engine::WidgetScrollView* PropLayer::getScView() { return scView; }
// Replaces the pointer only; the old window stays in the tree and its items are not moved.
void PropLayer::setScView(engine::WidgetScrollView* view) { scView = view; }
int PropLayer::getMaxItemCount() { return maxItemCount; }
void PropLayer::setMaxItemCount(int count) { maxItemCount = count; }
MySprite* PropLayer::getLeftBtn() { return leftBtn; }
void PropLayer::setLeftBtn(MySprite* button) { leftBtn = button; }
MySprite* PropLayer::getRightBtn() { return rightBtn; }
void PropLayer::setRightBtn(MySprite* button) { rightBtn = button; }
void PropLayer::setAddItemFunc(AddItemFunc func) { addItemFunc = std::move(func); }
