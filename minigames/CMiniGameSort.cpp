/*
 * Matches the front item of a queue against the category tags of the boxes, by swipe or by box
 * click. Both inputs end in `doMoveItem`, which picks the box on the chosen side and calls
 * `addItem` on a match or blinks the item otherwise. `addItem` scores, may open a box, sends the
 * item off and refills the queue. `inputEnabled` is shared by both inputs: a claimed touch closes
 * it and a timer after the touch's end opens it again.
 */
#include "minigames/CMiniGameSort.h"

#include <cstdlib>

#include "engine/action/Blink.h"
#include "engine/action/CallFunction.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/Touch.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/MiniGamePlayFunctions.h"

namespace {

constexpr float kBoxScale = 0.7f;
constexpr float kLabelScale = 0.6f;
constexpr float kFlownScale = 0.1f;

// Box i's place: lower left, lower right, upper left, upper right.
engine::Point boxPlace(int index, engine::Size window) {
    // The remainder picks the column and the quotient the row: box 3 lands at 0.22 + 0.53 = 0.75
    // of the width and 0.27 + 0.25 = 0.52 of the height.
    return {0.22f * window.width + (index % 2) * 0.53f * window.width,
            0.27f * window.height + (index / 2) * 0.25f * window.height};
}

}  // namespace

CMiniGameSort::CMiniGameSort() {
    const engine::Size window = miniGameWindow();
    stand = brx_CreateSprite(standPicture);
    stand->setPosition(0.5f * window.width, 0.417f * window.height);
    addChild(stand);
    for (int index = 0; index < boxCount; ++index) {
        brxUISpriteEx* box = brxUISpriteEx::create(boxPicture);
        box->setPosition(boxPlace(index, window));
        box->setScale(kBoxScale);
        box->zoomOnTouch = false;
        box->setEndTouchCallback(engine::CallFunctionN::create([this](engine::Node* node) { onItemTouch(node); }));
        addChild(box);
        boxes.push_back(box);
    }
}

void CMiniGameSort::initGame() {
    CMiniGame::initGame();
    inputEnabled = true;
    swiped = false;
    // The boxes come first: `createItemArray` draws its items from the categories set here.
    updateBoxImage();
    createItemArray();
}

void CMiniGameSort::onEnter() {
    CMiniGame::onEnter();
    addGameTouchListener(this, {[this](engine::Touch* t, engine::Event* e) { return TouchBegin(t, e); },
                                [this](engine::Touch* t, engine::Event* e) { TouchMoved(t, e); },
                                [this](engine::Touch* t, engine::Event* e) { TouchEnd(t, e); },
                                // A cancelled touch releases the lock its start took, as an end does.
                                [this](engine::Touch* t, engine::Event* e) { TouchEnd(t, e); }});
}

void CMiniGameSort::onExit() {
    removeGameTouchListeners(this);
    CMiniGame::onExit();
}

void CMiniGameSort::updateBoxImage() {
    visibleBoxes = 2;
    for (int index = 0; index < boxCount; ++index) {
        brxUISpriteEx* box = boxes[index];
        box->setVisible(index < visibleBoxes);
        if (engine::Node* label = box->getChildByTag(labelTag)) box->removeChild(label, true);
        // Box i gets category 2i + 1 or 2i + 2, so box 2 shows 5 or 6. The ranges don't overlap,
        // so no two boxes share a category and a match names exactly one box.
        const int category = 2 * index + 1 + static_cast<int>(lrand48() % 2);
        engine::Sprite* label = brx_CreateSprite(numberedName(categoryPattern, category));
        label->setScale(kLabelScale);
        const engine::Size size = box->getContentSize();
        label->setPosition(0.58f * size.width, 0.4f * size.height);
        box->addChild(label, 0, labelTag);
        // The tag is what items are compared with; it must agree with the label's picture.
        box->setTag(category);
    }
}

engine::Sprite* CMiniGameSort::makeItem() {
    // Drawing among the open boxes only means every item has a box that can take it. Boxes stay
    // open until the next set-up, so this also holds for items already waiting.
    const int category = boxes[lrand48() % visibleBoxes]->getTag();
    engine::Sprite* item = brx_CreateSprite(numberedName(categoryPattern, category));
    item->setTag(category);
    addChild(item);
    return item;
}

float CMiniGameSort::standY() const { return stand->getPositionY(); }

void CMiniGameSort::createItemArray() {
    for (engine::Sprite* item : itemQueue) removeChild(item, true);
    itemQueue.clear();
    const float x = 0.5f * miniGameWindow().width;
    for (int k = 0; k < stackSize; ++k) {
        engine::Sprite* item = makeItem();
        item->setPosition(x, standY() + k * item->getContentSize().height);
        itemQueue.push_back(item);
    }
}

bool CMiniGameSort::TouchBegin(engine::Touch*, engine::Event*) {
    if (!inputEnabled || !started) return false;
    swiped = false;
    // While this is false, box clicks and further touches are refused, so one gesture moves at
    // most one item.
    inputEnabled = false;
    return true;
}

void CMiniGameSort::TouchMoved(engine::Touch* touch, engine::Event*) {
    // Only the first move of a touch decides; the rest of the same drag is ignored.
    if (swiped) return;
    // A first step of exactly 0 sideways counts as a right swipe.
    const float step = touch->getLocation().x - touch->getPreviousLocation().x;
    doMoveItem(step < 0);
    swiped = true;
}

void CMiniGameSort::TouchEnd(engine::Touch*, engine::Event*) {
    // The lock outlasts the touch by 0.3 s, a little longer than the 0.25 s flight and slide
    // started by a swipe.
    scheduleOnce(
        [this](float) {
            inputEnabled = true;
            swiped = false;
        },
        unlockDelay, unlockKey);
}

void CMiniGameSort::doMoveItem(bool left) {
    if (itemQueue.empty()) return;
    const int category = itemQueue.front()->getTag();
    const int lowerBox = left ? 0 : 1;
    const int upperBox = left ? 2 : 3;
    if (category == boxes[lowerBox]->getTag()) {
        addItem(left, false);
    } else if (boxes[upperBox]->isVisible() && category == boxes[upperBox]->getTag()) {
        addItem(left, true);
    } else {
        blinkFrontItem();
    }
}

void CMiniGameSort::blinkFrontItem() {
    engine::Sprite* item = itemQueue.front();
    // Box clicks take no lock, so blinks can overlap: the one running is stopped (which shows
    // the item again) before the new one starts.
    item->stopAllActionsByTag(blinkTag);
    item->setVisible(true);
    engine::Action* blink = engine::Blink::create(blinkSeconds, blinkCount);
    blink->setTag(blinkTag);
    item->runAction(blink);
}

void CMiniGameSort::onItemTouch(engine::Node* box) {
    if (!inputEnabled || !started || !box || itemQueue.empty()) return;
    const int category = itemQueue.front()->getTag();
    if (category != box->getTag()) {
        blinkFrontItem();
        return;
    }
    // The clicked box already matches, and categories are unique, so the category alone tells the
    // side: boxes 0 and 2 are on the left. `doMoveItem` then finds the height by the same
    // comparison.
    doMoveItem(category == boxes[0]->getTag() || category == boxes[2]->getTag());
}

void CMiniGameSort::addItem(bool left, bool upper) {
    // `before` is the score without this item, so 5 means the sixth correct item and 11 the
    // twelfth.
    const int before = score++;
    if (before == 5) {
        visibleBoxes = 3;
        boxes[2]->setVisible(true);
    } else if (before == 11) {
        visibleBoxes = 4;
        boxes[3]->setVisible(true);
    }

    const engine::Size window = miniGameWindow();
    engine::Sprite* flown = itemQueue.front();
    itemQueue.pop_front();
    // Ends a slide or blink still running, which would otherwise work against the flight. The item
    // has left the queue but remains a child until `RemoveSelf`.
    flown->stopAllActions();
    const engine::Point aim{(left ? 0.2f : 0.75f) * window.width, (upper ? 0.55f : 0.26f) * window.height};
    flown->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(flightSeconds, aim),
                                                       engine::ScaleTo::create(flightSeconds, kFlownScale)),
                                 engine::RemoveSelf::create()));

    // Made after the box count was raised, so the new item may already belong to the box just
    // opened.
    engine::Sprite* item = makeItem();
    const float height = item->getContentSize().height;
    // The new item starts one height above the last one, wherever that is in its slide. For an
    // empty queue the subtraction cancels the height added below, and the item starts on the
    // stand.
    const float top = itemQueue.empty() ? standY() - height : itemQueue.back()->getPositionY();
    item->setPosition(0.5f * window.width, top + height);
    itemQueue.push_back(item);

    // The three items left move from places 1, 2 and 3 to 0, 1 and 2, and the new one comes down
    // from 4 to 3.
    float k = 0;
    for (engine::Sprite* each : itemQueue) {
        // Targets are absolute places rather than steps, so a slide cut short here still ends in
        // the right place with the new move.
        each->stopAllActions();
        each->runAction(engine::MoveTo::create(flightSeconds, {0.5f * window.width, standY() + k * height}));
        ++k;
    }
}
