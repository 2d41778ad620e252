#pragma once

#include <deque>
#include <string>
#include <vector>

#include "minigames/CMiniGame.h"

class brxUISpriteEx;
namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// Mini-game 2, sorting: a stack of four items stands in the middle; the player sends the bottom
// item into the box of its category by swiping left or right or by tapping the box. Boxes 0 and
// 1 (lower left and right) are open from the start, box 2 (upper left) opens after six correct
// items and box 3 (upper right) after twelve. A correct item scores a point; a wrong choice makes
// the item blink. The host's 45-second clock ends the play.
class CMiniGameSort : public CMiniGame {
public:
    // Found through the search path "minigame/Sorting".
    static constexpr const char* standPicture = "x_pic_10.png";
    static constexpr const char* boxPicture = "x_ic_27.png";
    static constexpr const char* categoryPattern = "x_game3ic_%d.png";
    // The tag of a box's label, and of an item's blink.
    static constexpr int labelTag = 11;
    static constexpr int blinkTag = 12;
    static constexpr int boxCount = 4;
    static constexpr int stackSize = 4;
    // The key of the timer that opens input again 0.3 s after a swipe's touch ended.
    static constexpr const char* unlockKey = "1";
    static constexpr float unlockDelay = 0.3f;
    static constexpr float blinkSeconds = 0.5f;
    static constexpr unsigned blinkCount = 5;
    static constexpr float flightSeconds = 0.25f;

    // Builds the stand and the four boxes.
    CMiniGameSort();

    // A fresh play: two open boxes with new categories, a new stack.
    void initGame() override;
    // Registers the game's swipe listener after the engine's entry.
    void onEnter() override;
    // Removes the game's listener before the engine's exit.
    void onExit() override;

    // The swipe: a touch is claimed while input is open and the play has started; its first move
    // decides the side; input opens again 0.3 s after it ends.
    virtual bool TouchBegin(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnd(engine::Touch* touch, engine::Event* event);

    // Gives the boxes new categories and closes the upper ones.
    void updateBoxImage();
    // Replaces the stack by four new items.
    void createItemArray();
    // Sends the front item to the box of its category on that side, or makes it blink.
    void doMoveItem(bool left);
    // A correct item: a point, maybe a new box, the flight into the box and a new item on top.
    void addItem(bool left, bool upper);
    // The click of a box.
    void onItemTouch(engine::Node* box);

    const std::deque<engine::Sprite*>& getItemQueue() const { return itemQueue; }
    const std::vector<brxUISpriteEx*>& getBoxes() const { return boxes; }
    engine::Sprite* getStand() const { return stand; }
    bool isInputEnabled() const { return inputEnabled; }
    int getVisibleBoxes() const { return visibleBoxes; }

    std::string typeName() const override { return "CMiniGameSort"; }

private:
    // A new item of a category drawn among the open boxes, added to the game.
    engine::Sprite* makeItem();
    // The front item blinks; a blink still running is replaced, and the item ends visible.
    void blinkFrontItem();
    float standY() const;

    engine::Sprite* stand = nullptr;        // a child
    std::deque<engine::Sprite*> itemQueue;  // children
    std::vector<brxUISpriteEx*> boxes;      // children
    bool inputEnabled = true;
    bool swiped = false;
    int visibleBoxes = 2;
};
