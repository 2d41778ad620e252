/*
 * Lays cards at equal steps on a layer and moves that layer, not the cards, to bring one to the
 * middle. Dragging and the opening slide both go through adjustScrollView and then
 * adjustCardScale, which derives scale and z order from each card's distance. A release, or the
 * end of the slide, calls adjusetEndScrollView; when its move finishes, cardViewEnd_callBack
 * stores the layer's place and reports the card. That stored place is what the next release is
 * compared with to tell a tap from a drag. The axis helpers let the same arithmetic serve both
 * directions.
 */
#include "frontend/CoverView.h"

#include <cmath>
#include <cstdlib>

#include "engine/action/CallFunction.h"
#include "engine/action/MoveBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

// Below this scale step the cards keep whatever scale they have.
constexpr float kIgnoreScaleBelow = 0.0001f;
// The nearest-card search starts from a distance no card can have.
constexpr float kNoCardYet = 999999.0f;
// The front card's z order, lowered by a tenth of a unit per unit of distance from the middle.
constexpr float kFrontZOrder = 1000.0f;
constexpr float kZOrderPerUnit = 0.1f;
// Rounding after a snap may leave the layer a little short of a whole spacing.
constexpr float kIndexSlack = 5.0f;
const char* const kSlideKey = "CoverView::slide";

}  // namespace

CoverView* CoverView::create(const engine::Rect& box, const engine::Size& layerSize, float disDistance,
                             float disScale) {
    auto* view = new CoverView();
    if (!view->init(box, layerSize, disDistance, disScale)) {
        // Not yet handed to the autorelease pool, so a failed view has to be deleted here.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CoverView::~CoverView() = default;

bool CoverView::init(const engine::Rect& box, const engine::Size& layerSize, float distance, float scaleStep) {
    if (!Node::init()) return false;
    swBox = box;
    swPosition = box.origin;
    swSize = box.size;
    slSize = layerSize;
    disDistance = distance;
    disScale = scaleStep;
    initData();
    initListener();
    return true;
}

void CoverView::initData() {
    winSize = engine::Director::getInstance()->getWinSize();
    cardNum = 0;
    cardSelectedCallback = nullptr;
    touchBeganCallback = nullptr;
    isIgnoreScale = disScale < kIgnoreScaleBelow;
    // With the layer at 0 this puts card 0 exactly at the middle of the box.
    offsetPosition = {swSize.width / 2, swSize.height / 2};

    scrollLayer = engine::Layer::create();
    scrollLayer->setAnchorPoint({0, 0});
    scrollLayer->setPosition(0, 0);
    scrollLayer->setContentSize(slSize);
    slayerPosition = {0, 0};
    isHorizontal = false;
    isMove = true;
    firstMoveReported = false;

    scrollView = engine::ScrollView::create(swSize, scrollLayer);
    scrollView->setAnchorPoint({0, 0});
    scrollView->setContentOffset({0, 0}, false);
    // The viewport's own touch handling is off, so a drag moves the layer only through this
    // class's listener and is not applied twice.
    scrollView->setTouchEnabled(false);
    scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    scrollView->setDelegate(this);
    addChild(scrollView, 1);
}

void CoverView::initListener() {
    // Added after the viewport at the same z, this node comes before every card in touch order.
    listenerNode = engine::Node::create();
    addChild(listenerNode, 1);
    listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  listenerNode);
}

void CoverView::scrollViewDidScroll(engine::ScrollView*) {}
void CoverView::scrollViewDidZoom(engine::ScrollView*) {}

// --- Geometry ------------------------------------------------------------------------------

float CoverView::axisOf(const engine::Point& point) const { return isHorizontal ? point.x : point.y; }

engine::Point CoverView::alongAxis(const engine::Point& point, float amount) const {
    return isHorizontal ? engine::Point(point.x + amount, point.y) : engine::Point(point.x, point.y + amount);
}

float CoverView::middle() const { return (isHorizontal ? swSize.width : swSize.height) / 2; }

float CoverView::layerOffset() const { return axisOf(scrollLayer->getPosition()); }

float CoverView::distanceFromMiddle(const engine::Node* card) const {
    // The sign matters: it is how far the layer must move to centre the card. With the middle at
    // 200, the layer at -30 and the card at 200, the result is 30.
    return middle() - (layerOffset() + axisOf(card->getPosition()));
}

float CoverView::scaleAt(int offset) const {
    // One spacing costs disScale: with a spacing of 200 and a scale step of 0.2, a card 100 away
    // gets 1 - 0.5 * 0.2 = 0.9.
    return 1.0f - static_cast<float>(std::abs(offset)) / disDistance * disScale;
}

int CoverView::zOrderAt(int offset) {
    // A card 250 units away gets 1000 - 25 = 975. The cast drops fractions, so cards at nearly the
    // same distance can share a z.
    return static_cast<int>(kFrontZOrder - kZOrderPerUnit * static_cast<float>(std::abs(offset)));
}

// --- Cards ---------------------------------------------------------------------------------

void CoverView::addCard(engine::Node* card) {
    if (!card) return;
    addCard(card, static_cast<int>(kFrontZOrder) - cardNum, card->getTag());
}

void CoverView::addCard(engine::Node* card, int z) {
    if (!card) return;
    addCard(card, z, card->getTag());
}

void CoverView::addCard(engine::Node* card, int z, int tag) {
    if (!card) return;
    card->setPosition(alongAxis(offsetPosition, disDistance * static_cast<float>(cardNum)));
    // The starting scale goes by placement number, which fits only while card 0 is at the middle;
    // adjustCardScale later replaces it with one based on distance, unless scaling is ignored.
    card->setScale(1.0f - disScale * static_cast<float>(cardNum));
    cards.push_back(card);
    scrollLayer->addChild(card, z, tag);
    ++cardNum;
}

void CoverView::setOffsetPosition(const engine::Point& position) {
    offsetPosition = position;
    cardNum = 0;
    for (engine::Node* card : cards) {
        card->setPosition(alongAxis(offsetPosition, disDistance * static_cast<float>(cardNum)));
        ++cardNum;
    }
    adjustCardScale();
}

engine::Node* CoverView::getCardByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(cards.size())) return nullptr;
    return cards[static_cast<std::size_t>(index)];
}

int CoverView::getCurCardIndex() const {
    // The layer moves backwards to reach later cards, hence the minus. With base and middle equal,
    // a spacing of 100 and the layer at -198, (198 + 5) / 100 gives 2; without the slack it would
    // truncate to 1.
    int index = static_cast<int>((middle() - axisOf(offsetPosition) - layerOffset() + kIndexSlack) / disDistance);
    const int last = static_cast<int>(cards.size()) - 1;
    if (index > last) index = last;
    // Without cards last is -1, so this check must come second to bring the index to 0.
    if (index < 0) index = 0;
    return index;
}

void CoverView::reportMiddleCard() {
    if (!cardSelectedCallback) return;
    const int index = getCurCardIndex();
    cardSelectedCallback(getCardByIndex(index), index);
}

// --- Opening moves -------------------------------------------------------------------------

void CoverView::startMiddleIndex(int index) {
    if (index < 0 || index >= static_cast<int>(cards.size())) return;
    // Moves the base instead of the layer: with base 200, spacing 100 and index 3 the base becomes
    // -100, which puts card 3 at 200. This centres the card only if the base was at the middle and
    // the layer at 0.
    setOffsetPosition(alongAxis(offsetPosition, -static_cast<float>(index) * disDistance));
    reportMiddleCard();
}

void CoverView::fromLastToFirst() {
    startMiddleIndex(static_cast<int>(cards.size()) - 1);
    schedule([this](float dt) { slideUpdate(dt); }, kSlideKey);
}

void CoverView::slideUpdate(float dt) {
    adjustScrollView({slideSpeed * dt, slideSpeed * dt});
    adjustCardScale();
    // Card 0 reaches the middle when the layer has moved by all the spacings between the first and
    // last card, 300 for four cards at 100. Without cards the limit is negative, so the slide
    // stops on its first frame.
    if (layerOffset() > disDistance * static_cast<float>(cardNum - 1)) {
        unschedule(kSlideKey);
        adjusetEndScrollView();
    }
}

// --- Dragging and snapping -----------------------------------------------------------------

void CoverView::adjustScrollView(const engine::Point& delta) {
    scrollView->stopAnimatedScroll();
    const engine::Point offset = scrollView->getContentOffset();
    scrollView->setContentOffset(
        isHorizontal ? engine::Point(offset.x + delta.x, offset.y) : engine::Point(offset.x, offset.y + delta.y),
        false);
}

void CoverView::adjustCardScale(const engine::Point&) {
    if (isIgnoreScale) return;
    for (engine::Node* card : cards) {
        const int offset = static_cast<int>(distanceFromMiddle(card));
        card->setScale(scaleAt(offset));
        card->setLocalZOrder(zOrderAt(offset));
    }
}

void CoverView::adjusetEndScrollView() {
    float best = kNoCardYet;
    for (engine::Node* card : cards) {
        const float distance = distanceFromMiddle(card);
        // Strictly nearer only, so of equally near cards the first placed wins.
        if (std::abs(static_cast<int>(distance)) < std::abs(static_cast<int>(best))) best = distance;
    }
    // Without cards there is nothing to pull to the middle.
    if (cards.empty()) best = 0;

    for (engine::Node* card : cards) {
        // Taking best off gives the distance each card will have once the snap is done. Cards at
        // 30 and -70 with best 30 end at 0 and -100, so the scales are eased towards their final
        // values while the layer moves.
        const int offset = static_cast<int>(distanceFromMiddle(card) - best);
        if (!isIgnoreScale) card->runAction(engine::ScaleTo::create(snapSeconds, scaleAt(offset)));
        card->setLocalZOrder(zOrderAt(offset));
    }
    const engine::Point move = isHorizontal ? engine::Point(best, 0) : engine::Point(0, best);
    scrollLayer->runAction(
        engine::Sequence::create(engine::MoveBy::create(snapSeconds, move),
                                 engine::CallFunction::create([this] { cardViewEnd_callBack(nullptr); })));
}

void CoverView::cardViewEnd_callBack(engine::Node*) {
    slayerPosition = scrollLayer->getPosition();
    // Ends the tap answer: a card's release handler has to ask getIsMove before this runs.
    isMove = true;
    reportMiddleCard();
}

// --- Touches -------------------------------------------------------------------------------

bool CoverView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A snap cut short by a drag never ends, so the last tap's answer must not outlive its touch:
    // every touch starts as a move until its own release says otherwise.
    isMove = true;
    const engine::Point location = listenerNode->convertToNodeSpace(touch->getLocation());
    // A refused touch gets no move or end calls, so it can neither drag nor snap.
    if (!swBox.containsPoint(location)) return false;
    if (touchBeganCallback) touchBeganCallback();
    return true;
}

void CoverView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Point location = listenerNode->convertToNodeSpace(touch->getLocation());
    if (swBox.containsPoint(location)) {
        const engine::Point previous = listenerNode->convertToNodeSpace(touch->getPreviousLocation());
        const engine::Point delta = location - previous;
        // Only the layer's snap stops; the cards' scale actions run on.
        scrollLayer->stopAllActions();
        adjustScrollView(delta);
        adjustCardScale(delta);
    }
    // This also runs for a drag step outside the box; the flag keeps it to a single call.
    if (!firstMoveReported && firstMoveCallback) {
        firstMoveReported = true;
        firstMoveCallback();
    }
}

void CoverView::onTouchEnded(engine::Touch*, engine::Event*) {
    // An earlier snap may still be running; its move would add to the new one and carry the card
    // past the middle.
    scrollLayer->stopAllActions();
    adjusetEndScrollView();
    // Measured before the snap's first step, where the finger left the layer.
    if (slayerPosition.distance(scrollLayer->getPosition()) < tapDistance) isMove = false;
}

// A cancelled touch still has to snap, or the layer would be left between two cards.
void CoverView::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }
