/*
 * Moves the order card between a big view in the middle and a thumbnail, and keeps touches in step
 * with it. A tap on the thumbnail runs `target_callBack`, which adds a swallowing listener and
 * grows the card; a touch outside the big card shrinks it, and `removeSwallow` then ends the
 * round. `isAnimating` makes the listener refuse touches during a move, and the card picture is
 * disabled from the tap until it is a thumbnail again. The order's picture is a child of the card
 * and so moves and scales with it.
 */
#include "cakes/TargetDlg.h"

#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/NodeFunctions.h"
#include "kit/CakeNodeFunctions.h"

namespace {

// The thumbnail sits this far below 78 % of the window's height.
constexpr float kThumbnailDrop = 80;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

TargetDlg::~TargetDlg() = default;

bool TargetDlg::init() {
    BasicLayer::init(false);
    initView();
    return true;
}

// In a window 1000 high the card's y is 780 - 80 = 700.
engine::Point TargetDlg::thumbnailPosition() { return perVec2(0.82f, 0.78f) - engine::Point(0, kThumbnailDrop); }

void TargetDlg::initView() {
    entered = false;
    cardSprite = MySprite::create(cardPicture, [this](engine::Node* card) { target_callBack(card); });
    // The card is not greyed while a finger is on it.
    cardSprite->setEndableChangeColor(false);
    cardSprite->setScale(thumbnailScale);
    getBackgroundLayer()->setBgSprite(cardSprite);
    cardSprite->setPosition(thumbnailPosition());
    isAnimating = false;
    targetCake = nullptr;
}

void TargetDlg::onEnter() {
    BasicLayer::onEnter();
    // Moving into the station, or the scene coming back, must not show the order again.
    if (entered) return;
    // Set before the animation starts and not cleared by leaving the scene, so later entries
    // return early.
    entered = true;
    addSwallow();
    cardSprite->setPosition(vec2Creater(0, 0));
    cardSprite->setScale(1.0f);
    // Both sequences wait 1 second and run for 0.25, so move and scale stay together. The clean-up
    // hangs on the scaling one alone and therefore runs once, after about 1.25 seconds.
    cardSprite->runAction(engine::Sequence::create(engine::Delay::create(entranceSeconds),
                                                   engine::MoveTo::create(animationSeconds, thumbnailPosition())));
    cardSprite->runAction(engine::Sequence::create(engine::Delay::create(entranceSeconds),
                                                   engine::ScaleTo::create(animationSeconds, thumbnailScale),
                                                   engine::CallFunction::create([this] { removeSwallow(); })));
    // Covers the waiting second too: the listener is already registered but refuses touches until
    // `removeSwallow` clears the flag.
    isAnimating = true;
}

// `then` has to lead to `isAnimating` being cleared, directly or through `removeSwallow`;
// otherwise the listener would go on refusing touches.
void TargetDlg::animateCard(const engine::Point& to, float scale, std::function<void()> then) {
    cardSprite->runAction(
        engine::Spawn::create(engine::MoveTo::create(animationSeconds, to),
                              engine::Sequence::create(engine::ScaleTo::create(animationSeconds, scale),
                                                       engine::CallFunction::create(std::move(then)))));
    isAnimating = true;
}

void TargetDlg::target_callBack(engine::Node*) {
    addSwallow();
    // Disabled until the card is back at the thumbnail, so the big card cannot grow again.
    cardSprite->setEnabled(false);
    // The flag is cleared but the listener stays, because the big card now needs it to notice a
    // touch outside.
    animateCard(vec2Creater(0, 0), 1.0f, [this] { isAnimating = false; });
}

void TargetDlg::addSwallow() {
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return swallowTouchBegan(touch, event);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // The reference is kept so that `removeSwallow` can unregister exactly the listeners added
    // here.
    swallowListeners.emplace_back(listener);
}

bool TargetDlg::swallowTouchBegan(engine::Touch* touch, engine::Event*) {
    // While the card moves, and while the station that holds it is hidden, touches go past it.
    if (isAnimating || !g_isVisibleInSecene(this)) return false;
    // The touch is converted into the card's own space, where the unscaled content size is the
    // right measure whatever the card's scale.
    const engine::Point local = cardSprite->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = cardSprite->getContentSize();
    if (engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return true;
    // `animateCard` raises `isAnimating`, so another touch during the shrink cannot start a second
    // one. Returning true claims this touch and keeps it from what lies below.
    animateCard(thumbnailPosition(), thumbnailScale, [this] { removeSwallow(); });
    return true;
}

void TargetDlg::removeSwallow() {
    cardSprite->setEnabled(true);
    // Only the card's own swallowing listeners go; the base layer's listener stays.
    for (const auto& listener : swallowListeners) dispatcher()->removeEventListener(listener.get());
    // The list is emptied after the loop, since the dispatcher needs the listeners to find what to
    // remove.
    swallowListeners.clear();
    isAnimating = false;
}

engine::Node* TargetDlg::getTargetCake() const { return targetCake.get(); }

void TargetDlg::setTargetCake(engine::Node* cake) { setTargetCake(cake, 0); }

void TargetDlg::setTargetCake(engine::Node* cake, float yOffset) {
    // A root the result dialog has taken stays with the dialog.
    if (targetCake && targetCake->getParent() == cardSprite) targetCake->removeFromParent();
    // The reference is taken before the root changes parent, so the card holds the root while it
    // is moved.
    targetCake = cake;
    if (!cake) return;
    moveNodeToParent(cake, cardSprite);
    // The root is put at zero first, so the marker measured below is its plain offset from the
    // card's origin.
    cake->setPosition(0, 0);
    const engine::Size& size = cardSprite->getContentSize();
    const engine::Point centre(size.width / 2, size.height / 2);
    engine::Point marker;
    // Going through world space takes in the root's own scale and rotation, while the card's
    // current scale cancels out. The picture can therefore be set on a big card or a thumbnail.
    if (engine::Node* centreNode = cake->getChildByName(cakeCenterMarkerName))
        marker = cardSprite->convertToNodeSpace(cake->convertToWorldSpace(centreNode->getPosition()));
    else
        marker = cardSprite->convertToNodeSpace(cake->convertToWorldSpace(engine::Point(0, 0)));
    // On a card of 400 by 600 with the marker at (360, 640), the root moves to (200 - 360, 300 -
    // 640) = (-160, -340). A `yOffset` of 20 makes the y -320.
    cake->setPosition(centre - marker + engine::Point(0, yOffset));
}
