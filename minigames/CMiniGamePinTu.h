#pragma once

#include <array>
#include <string>

#include "minigames/CMiniGame.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// The sliding puzzle: one of five pictures cut into a 3 × 3 grid, the bottom-left square left
// out and the other eight shuffled; the player slides tiles into the empty cell until the
// picture is whole. The score starts at 200 and loses a point a slide; there is no clock. The
// play ends when the picture is whole, or on a slide made at score 0.
//
// Cells are numbered row by row from the bottom left: cell 3r + c holds the tile of column c
// and row r (rows from the bottom). A tile's tag is its column, its local z-order its row and
// its name its piece number: piece j is the square of column j mod 3 and row j div 3 of the
// picture, rows from the top.
class CMiniGamePinTu : public CMiniGame {
public:
    static constexpr int side = 3;
    static constexpr int cellCount = side * side;
    // The piece left out: the picture's bottom-left square.
    static constexpr int missingPiece = 6;
    static constexpr int startScore = 200;
    // Found through the search path "minigame/common".
    static constexpr const char* picturePattern = "temp%d.jpg";
    static constexpr int pictureCount = 5;
    // The key of the timer that opens touches 3 s after a set-up.
    static constexpr const char* openKey = "daojishi";
    static constexpr float openDelay = 3.0f;
    static constexpr float slideSeconds = 0.12f;
    // A swipe must go further than this along its main direction to slide.
    static constexpr float swipeThreshold = 10;
    static constexpr std::uint8_t hintOpacity = 80;

    // Builds nothing visible; the first picture comes from `initGame`.
    CMiniGamePinTu();
    // Drops the last play's picture from the texture and frame caches.
    ~CMiniGamePinTu() override;

    // A fresh play: the old tiles go, a new picture is cut and dealt as a solvable board with
    // its faint hint behind it, score 200, touches closed for 3 s.
    void initGame() override;
    void onEnter() override;
    void onExit() override;

    // A touch on a tile is claimed while touches are open.
    virtual bool TouchBegin(engine::Touch* touch, engine::Event* event);
    // Slides the touched tile into the empty neighbour in the swipe's direction, then checks
    // whether the picture is whole.
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);

    // The piece each cell holds when the picture is whole (the empty cell's entry included).
    static int goalPiece(int cell);
    // True when the board, given as the cell of each piece, can be brought to the goal by slides.
    static bool isSolvable(const std::array<int, cellCount>& cellOfPiece);

    const std::array<engine::Sprite*, cellCount>& getGrid() const { return grid; }
    engine::Sprite* getHint() const { return hint; }
    bool isInputEnabled() const { return inputEnabled; }
    const std::string& getPictureName() const { return pictureName; }

    std::string typeName() const override { return "CMiniGamePinTu"; }

private:
    void removeBoard();
    // The cell of each piece after the shuffle, made solvable.
    static std::array<int, cellCount> shuffledCells();
    // Moves the touched tile by one cell when the neighbour that way is inside and empty.
    bool slide(int columnStep, int rowStep);
    void checkCompletion();

    std::array<engine::Sprite*, cellCount> grid{};  // children; null for the empty cell
    engine::Sprite* touchedTile = nullptr;
    bool inputEnabled = false;
    std::string pictureName;
    engine::Sprite* hint = nullptr;  // a child
};
