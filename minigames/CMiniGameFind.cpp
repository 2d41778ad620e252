/*
 * Deals grids of look-alike pictures and judges one tap on each. The buttons are kept from turn to
 * turn: updateShow adds the ones a bigger grid lacks and gives them all new pictures and tags. A
 * tap closes canTouch and fades the grid out, and the last item's sequence then calls
 * dealNextTurn, which deals again and lets taps through.
 */
#include "minigames/CMiniGameFind.h"

#include <cstdlib>

#include "engine/action/CallFunction.h"
#include "engine/action/FadeActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "guilib/Classes/gui/brxNodeFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/MiniGamePlayFunctions.h"

namespace {

constexpr int kSets = 6;
constexpr int kPicturesPerSet = 4;
constexpr int kFirstPicture = 2;
constexpr float kFadeInSeconds = 0.4f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kMarkFadeSeconds = 0.5f;

// The grid grows after the fourth and the seventh turn.
int columnsAfter(int turns) { return turns > 3 ? 3 : 2; }
int rowsAfter(int turns) { return turns > 6 ? 3 : 2; }

}  // namespace

void CMiniGameFind::initGame() {
    CMiniGame::initGame();
    turns = 0;
    canTouch = true;
    // Removing an item also stops its fade-out, so no stale turn is dealt after a restart.
    for (brxUISpriteEx* item : items) removeChild(item, true);
    // updateShow only adds items and never drops one, so the list must be empty here for a grid of
    // nine to go back to four.
    items.clear();
    updateShow(2, 2);
    for (brxUISpriteEx* item : items) item->setVisible(false);
    // Dropping a pending timer first gives a restart the full delay again.
    unschedule(showKey);
    scheduleOnce(
        [this](float) {
            for (brxUISpriteEx* item : items) item->setVisible(true);
        },
        showDelay, showKey);
}

void CMiniGameFind::updateShow(int cols, int rows) {
    while (static_cast<int>(items.size()) < cols * rows) {
        brxUISpriteEx* item = brxUISpriteEx::create();
        item->setEndTouchCallback(engine::CallFunctionN::create([this](engine::Node* node) { onBtnTouch(node); }));
        addChild(item);
        items.push_back(item);
    }
    const long set = lrand48() % kSets;
    const long common = lrand48() % kPicturesPerSet;
    long odd = 0;
    long oddDraw = 0;
    // Drawn again until the odd picture differs from the common one; otherwise the turn would have
    // no odd item to find.
    do {
        odd = lrand48() % kPicturesPerSet;
        oddDraw = lrand48();
    } while (odd == common);
    const std::size_t count = items.size();
    const std::size_t oddPlace = static_cast<unsigned long>(oddDraw) % count;
    // Set 5, the last one, starts at 5 * 4 + 2 = 22 and so covers the pictures 22 to 25.
    const int firstOfSet = static_cast<int>(set) * kPicturesPerSet + kFirstPicture;

    for (std::size_t i = 0; i < count; ++i) {
        brxUISpriteEx* item = items[i];
        const bool isOdd = i == oddPlace;
        // The buttons are reused, so the mark left by the last turn's tap has to go before the new
        // picture fades in.
        if (engine::Node* mark = item->getChildByTag(markTag)) item->removeChild(mark, true);
        item->stopAllActions();
        item->runAction(engine::FadeIn::create(kFadeInSeconds));
        item->setNormalSpriteFrame(numberedName(picturePattern, firstOfSet + static_cast<int>(isOdd ? odd : common)));
        item->setTag(isOdd ? oddTag : 0);
    }

    const engine::Size cell = items.front()->getContentSize();
    for (std::size_t i = 0; i < count; ++i)
        items[i]->setPosition(windowGridPlace(static_cast<int>(i), cols, rows, static_cast<int>(cell.width),
                                              static_cast<int>(cell.height)));
}

void CMiniGameFind::onBtnTouch(engine::Node* item) {
    if (!started || !canTouch || !item) return;
    // Closed at once, so that one grid takes one tap; dealNextTurn opens it again.
    canTouch = false;
    engine::log("%d", item->getTag());
    const bool right = item->getTag() == oddTag;
    if (right) score += pointsPerFind;

    engine::Sprite* mark = brx_CreateSprite(right ? rightMark : wrongMark);
    brx_ToNodeCenter(mark, item);
    item->addChild(mark, 0, markTag);
    mark->runAction(engine::FadeOut::create(kMarkFadeSeconds));

    ++turns;
    for (brxUISpriteEx* each : items) {
        // One item alone carries the callback, or the next turn would be dealt once per item.
        if (each == items.back()) {
            each->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeOutSeconds),
                                                     engine::CallFunction::create([this] { dealNextTurn(); })));
        } else {
            each->runAction(engine::FadeOut::create(kFadeOutSeconds));
        }
    }
}

void CMiniGameFind::dealNextTurn() {
    updateShow(columnsAfter(turns), rowsAfter(turns));
    canTouch = true;
}
