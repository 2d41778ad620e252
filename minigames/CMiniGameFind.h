#pragma once

#include <string>
#include <vector>

#include "minigames/CMiniGame.h"

class brxUISpriteEx;

// Mini-game 0, the odd picture: a grid of pictures of one set, all alike but one; the player
// taps the odd one. Every tap ends the turn (2 points when right) and the next grid fades in.
// The grid grows from 2 × 2 to 3 × 2 after four turns and to 3 × 3 after seven. The host's
// 45-second clock ends the play; the game never ends it itself.
class CMiniGameFind : public CMiniGame {
public:
    // The pictures "x_ic_2" to "x_ic_25", in six sets of four.
    static constexpr const char* picturePattern = "minigame/FindDifferences/x_ic_%d.png";
    static constexpr const char* rightMark = "minigame/FindDifferences/x_pic_2.png";
    static constexpr const char* wrongMark = "minigame/FindDifferences/x_pic_3.png";
    // The tag of a mark on its item, and of the odd item.
    static constexpr int markTag = 111;
    static constexpr int oddTag = 1;
    // The key of the timer that shows the first grid, 3 s after a set-up.
    static constexpr const char* showKey = "daojishi";
    static constexpr float showDelay = 3.0f;
    static constexpr int pointsPerFind = 2;

    // The first grid comes from `initGame`.
    CMiniGameFind() = default;

    // A fresh play: the old grid goes, a hidden 2 × 2 grid is dealt and shown 3 s later.
    void initGame() override;
    // Deals one turn: at least cols × rows items, a new set, a new odd item, the grid laid out.
    void updateShow(int cols, int rows);
    // The click of an item: ends the turn, right or wrong.
    void onBtnTouch(engine::Node* item);

    // The grid's items in grid order.
    const std::vector<brxUISpriteEx*>& getItems() const { return items; }
    int getTurns() const { return turns; }
    bool getCanTouch() const { return canTouch; }

    std::string typeName() const override { return "CMiniGameFind"; }

private:
    // The end of the fade-out between turns: the next grid, sized by the turns taken.
    void dealNextTurn();

    std::vector<brxUISpriteEx*> items;  // children
    int turns = 0;
    bool canTouch = true;
};
