/*
 * Deals sixteen cards and plays each turn of two as a chain of actions. A card's tag says which
 * pair it belongs to and its name holds the picture of its face, so shuffling only reorders
 * pointers in the deck. onBtnTouch opens a first card and closes canTouch on the second: a match
 * goes through recordPair, a mismatch through restoreCard and restoreAllCard, and the end of
 * either path lets taps in again.
 */
#include "minigames/CMiniGameMatchCards.h"

#include <cstdlib>
#include <utility>

#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "guilib/Classes/gui/brxNodeFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/MiniGamePlayFunctions.h"

namespace {

constexpr int kCards = 16;
constexpr int kGridSide = 4;
constexpr int kShuffleSwaps = 30;
constexpr float kNarrowScale = 0.1f;

void removeFace(brxUISpriteEx* card) {
    if (engine::Node* face = card->getChildByTag(CMiniGameMatchCards::faceTag)) card->removeChild(face, true);
}

void showFace(brxUISpriteEx* card) {
    card->setNormalSpriteFrame(CMiniGameMatchCards::frontPicture);
    // Any face still on the card goes first, so showing twice cannot stack two of them under one
    // tag.
    removeFace(card);
    engine::Sprite* face = brx_CreateSprite(card->getName());
    brx_ToNodeCenter(face, card);
    card->addChild(face, 0, CMiniGameMatchCards::faceTag);
}

void hideFace(brxUISpriteEx* card) {
    card->setNormalSpriteFrame(CMiniGameMatchCards::backPicture);
    removeFace(card);
}

engine::ScaleTo* narrowing() { return engine::ScaleTo::create(CMiniGameMatchCards::halfTurnSeconds, kNarrowScale, 1); }
engine::ScaleTo* widening() { return engine::ScaleTo::create(CMiniGameMatchCards::halfTurnSeconds, 1, 1); }

}  // namespace

CMiniGameMatchCards::CMiniGameMatchCards() {
    hasTimeLimit = false;
    const int firstFace = drawFaceSet();
    for (int pair = 0; pair < pairCount; ++pair) {
        for (int twin = 0; twin < 2; ++twin) {
            brxUISpriteEx* card = brxUISpriteEx::create(backPicture);
            card->setEndTouchCallback(engine::CallFunctionN::create([this](engine::Node* node) { onBtnTouch(node); }));
            card->zoomOnTouch = false;
            card->setTag(pair);
            card->setName(numberedName(facePattern, firstFace + pair));
            addChild(card);
            deck.push_back(card);
        }
    }
}

// Eight pairs counted from here use the faces 1 to 8 or 9 to 16.
int CMiniGameMatchCards::drawFaceSet() { return lrand48() % 100 < 50 ? 9 : 1; }

void CMiniGameMatchCards::initGame() {
    CMiniGame::initGame();
    pairsFound = 0;
    openCard = nullptr;
    canTouch = true;
    score = startScore;
    // Naming goes by place in the deck and puts twins side by side, so it has to come before the
    // shuffle. It also overwrites the found tags of the last play.
    nameCards(drawFaceSet());
    shuffleDeck();
    layOutFaceDown();
}

void CMiniGameMatchCards::nameCards(int firstFace) {
    // After an earlier play the deck is in shuffled order; whichever cards now lie at places 2 *
    // pair and 2 * pair + 1 become the new twins.
    for (int pair = 0; pair < pairCount; ++pair) {
        for (brxUISpriteEx* card : {deck[2 * pair + 1], deck[2 * pair]}) {
            card->setTag(pair);
            card->setName(numberedName(facePattern, firstFace + pair));
        }
    }
}

void CMiniGameMatchCards::shuffleDeck() {
    // Equal draws still count as one of the swaps.
    for (int swap = 0; swap < kShuffleSwaps; ++swap) {
        const unsigned long a = static_cast<unsigned long>(lrand48()) % kCards;
        const unsigned long b = static_cast<unsigned long>(lrand48()) % kCards;
        if (a != b) std::swap(deck[a], deck[b]);
    }
}

void CMiniGameMatchCards::layOutFaceDown() {
    const engine::Size size = deck.front()->getContentSize();
    // Stopping a card's actions also drops callbacks of the old play, such as recordPair or
    // restoreCard, that would otherwise change the score or the pairs of the new one.
    for (int place = 0; place < kCards; ++place) {
        brxUISpriteEx* card = deck[place];
        // A restart in the middle of a turn-over would otherwise leave the card squeezed.
        card->stopAllActions();
        card->setScale(1.0f);
        hideFace(card);
        card->setPosition(
            windowGridPlace(place, kGridSide, kGridSide, static_cast<int>(size.width), static_cast<int>(size.height)));
    }
}

void CMiniGameMatchCards::turnCard(brxUISpriteEx* card, bool faceUp, engine::FiniteTimeAction* after) {
    // The picture changes between the halves, when the card is down to a tenth of its width; the
    // whole turn takes 0.3 s.
    auto* change = engine::CallFunction::create([card, faceUp] { faceUp ? showFace(card) : hideFace(card); });
    if (after)
        card->runAction(engine::Sequence::create(narrowing(), change, widening(), after));
    else
        card->runAction(engine::Sequence::create(narrowing(), change, widening()));
}

void CMiniGameMatchCards::onBtnTouch(engine::Node* node) {
    auto* card = dynamic_cast<brxUISpriteEx*>(node);
    if (!card || !started || !canTouch || card == openCard || pairsFound > pairCount - 1) return;
    // Found cards all share the tag -1, so without this check any two of them would count as a new
    // pair.
    if (card->getTag() == foundTag) return;

    if (!openCard) {
        // The second card may be tapped while this one is still turning.
        openCard = card;
        turnCard(card, true, nullptr);
        return;
    }
    canTouch = false;
    if (card->getTag() == openCard->getTag()) {
        brxUISpriteEx* first = openCard;
        turnCard(card, true, engine::CallFunction::create([this, first, card] { recordPair(first, card); }));
    } else {
        // Only the first half of the turn runs here; restoreCard takes the point, shows the face
        // and widens the card.
        card->runAction(
            engine::Sequence::create(narrowing(), engine::CallFunction::create([this, card] { restoreCard(card); })));
    }
}

void CMiniGameMatchCards::recordPair(brxUISpriteEx* first, brxUISpriteEx* second) {
    canTouch = true;
    first->setTag(foundTag);
    second->setTag(foundTag);
    openCard = nullptr;
    // Tested before the count goes up: seven pairs already found means that this one is the
    // eighth.
    if (pairsFound >= pairCount - 1) isOver = true;
    ++pairsFound;
}

void CMiniGameMatchCards::restoreCard(brxUISpriteEx* card) {
    // Sixty mismatches bring the score from 60 to 0, and the sixty-first ends the play.
    if (score < 1)
        isOver = true;
    else
        --score;
    showFace(card);
    card->runAction(engine::Sequence::create(widening(), engine::Delay::create(mismatchShowSeconds),
                                             engine::CallFunction::create([this, card] { restoreAllCard(card); })));
}

void CMiniGameMatchCards::restoreAllCard(brxUISpriteEx* card) {
    turnCard(card, false, nullptr);
    if (!openCard) {
        canTouch = true;
        return;
    }
    // Both cards turn back together, and the open card's turn carries the callback, so taps come
    // back only when openCard is empty again.
    turnCard(openCard, false, engine::CallFunction::create([this] {
                 canTouch = true;
                 openCard = nullptr;
             }));
}
