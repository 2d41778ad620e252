#pragma once

#include <string>
#include <vector>

#include "minigames/CMiniGame.h"

class brxUISpriteEx;
namespace engine {
class FiniteTimeAction;
}  // namespace engine

// Mini-game 1, card memory: sixteen face-down cards, eight pairs, in a 4 × 4 grid. The player
// turns two cards; a pair stays open, two different cards show for a second and turn back. The
// score starts at 60 and loses a point per mismatch. There is no clock: the play ends after the
// eighth pair, or on a mismatch when the score is already 0.
class CMiniGameMatchCards : public CMiniGame {
public:
    static constexpr const char* backPicture = "minigame/CardMemory/x_bg_5.png";
    static constexpr const char* frontPicture = "minigame/CardMemory/x_bg_4.png";
    // A card's face, found through the search path "minigame/CardMemory".
    static constexpr const char* facePattern = "x_game2ic_%d.png";
    // The tag of the face on an open card, and of a card whose pair is found.
    static constexpr int faceTag = 100;
    static constexpr int foundTag = -1;
    static constexpr int pairCount = 8;
    static constexpr int startScore = 60;
    // Each half of a turn-over, and how long a mismatch stays open.
    static constexpr float halfTurnSeconds = 0.15f;
    static constexpr float mismatchShowSeconds = 1.0f;

    // Makes the sixteen cards, the pairs side by side; `initGame` deals them.
    CMiniGameMatchCards();

    // A fresh play: score 60, every card face down and upright, faces and places dealt anew.
    void initGame() override;
    // The click of a card.
    void onBtnTouch(engine::Node* card);
    // Resolves a mismatch on the second card: a point lost (or the end at 0), then both close.
    void restoreCard(brxUISpriteEx* card);
    // Turns the second card and the open card face down again.
    void restoreAllCard(brxUISpriteEx* card);

    // The cards in grid order.
    const std::vector<brxUISpriteEx*>& getDeck() const { return deck; }
    brxUISpriteEx* getOpenCard() const { return openCard; }
    bool getCanTouch() const { return canTouch; }
    int getPairsFound() const { return pairsFound; }

    std::string typeName() const override { return "CMiniGameMatchCards"; }

private:
    // The first face number of this play's set: 1 or 9, half the time each.
    static int drawFaceSet();
    // Gives each pair its tag and face, from the first face number on.
    void nameCards(int firstFace);
    void shuffleDeck();
    void layOutFaceDown();
    // The first half of a turn-over, the picture change, then the second half and `after`.
    void turnCard(brxUISpriteEx* card, bool faceUp, engine::FiniteTimeAction* after);
    void recordPair(brxUISpriteEx* first, brxUISpriteEx* second);

    std::vector<brxUISpriteEx*> deck;   // children
    brxUISpriteEx* openCard = nullptr;  // one of the deck
    bool canTouch = true;
    int pairsFound = 0;
};
