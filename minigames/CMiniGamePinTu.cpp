/*
 * Cuts a picture into square tiles, leaves one out and lets swipes push tiles into the empty cell.
 * The grid maps a cell to its tile, while a tile carries its own column in its tag, its row in its
 * z order and its piece number in its name, so slide must keep both sides in step. initGame
 * shuffles, clears the old board and builds the new one; then TouchBegin picks a tile, TouchMoved
 * slides it and checkCompletion compares the names with goalPiece.
 */
#include "minigames/CMiniGamePinTu.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/action/CallFunction.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/base/Random.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/input/Touch.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "minigames/MiniGamePlayFunctions.h"

namespace {

constexpr int kShuffleSwaps = 20;
constexpr float kBoardHeightShare = 0.33f;
constexpr int kHintZ = -1;

int columnOf(int cell) { return cell % CMiniGamePinTu::side; }
int rowOf(int cell) { return cell / CMiniGamePinTu::side; }
int cellAt(int column, int row) { return row * CMiniGamePinTu::side + column; }

// The parity of a permutation of the cells, by counting the cycles it is made of.
bool isOddPermutation(const std::array<int, CMiniGamePinTu::cellCount>& permutation) {
    std::array<bool, CMiniGamePinTu::cellCount> seen{};
    int transpositions = 0;
    for (int start = 0; start < CMiniGamePinTu::cellCount; ++start) {
        int length = 0;
        // Follows one cycle until it closes. A cycle of n cells equals n - 1 swaps, so three cells
        // in a ring count 2; a start already seen gives length 0 and adds nothing.
        for (int cell = start; !seen[cell]; cell = permutation[cell]) {
            seen[cell] = true;
            ++length;
        }
        if (length > 0) transpositions += length - 1;
    }
    return transpositions % 2 == 1;
}

}  // namespace

CMiniGamePinTu::CMiniGamePinTu() { hasTimeLimit = false; }

CMiniGamePinTu::~CMiniGamePinTu() {
    // Releases the last play's picture; initGame releases the earlier ones.
    if (!pictureName.empty()) brx_RemoveTexture(pictureName, true);
}

// Board rows count upwards and picture rows downwards, so the rows are mirrored: cell 0 wants
// piece (side - 1) * side, the first of the picture's last row. The formula is its own inverse and
// also gives the goal cell of a piece.
int CMiniGamePinTu::goalPiece(int cell) { return (side - 1 - rowOf(cell)) * side + columnOf(cell); }

bool CMiniGamePinTu::isSolvable(const std::array<int, cellCount>& cellOfPiece) {
    // Each slide swaps the empty cell with a neighbour: one transposition of the board and one
    // step of the empty cell. So a board is solvable exactly when the parity of its permutation
    // against the goal matches the parity of the empty cell's distance from its goal cell.
    std::array<int, cellCount> goalCellOfPiece{};
    for (int cell = 0; cell < cellCount; ++cell) goalCellOfPiece[goalPiece(cell)] = cell;
    std::array<int, cellCount> goalToCurrent{};
    // Leads from the cell where a piece belongs to the cell where it is now; a finished board maps
    // each cell to itself.
    for (int piece = 0; piece < cellCount; ++piece) goalToCurrent[goalCellOfPiece[piece]] = cellOfPiece[piece];
    const int emptyNow = cellOfPiece[missingPiece];
    const int emptyGoal = goalCellOfPiece[missingPiece];
    const int distance =
        std::abs(columnOf(emptyNow) - columnOf(emptyGoal)) + std::abs(rowOf(emptyNow) - rowOf(emptyGoal));
    // One slide away from the goal gives one swap and a distance of 1, both odd, so it is
    // solvable. Two present pieces swapped on a finished board give one swap and a distance of 0,
    // so it is not.
    return isOddPermutation(goalToCurrent) == (distance % 2 == 1);
}

std::array<int, CMiniGamePinTu::cellCount> CMiniGamePinTu::shuffledCells() {
    std::array<int, cellCount> cells{};
    for (int piece = 0; piece < cellCount; ++piece) cells[piece] = piece;
    for (int swap = 0; swap < kShuffleSwaps; ++swap) {
        long a = 0;
        long b = 0;
        do {
            a = lrand48() % cellCount;
            b = lrand48() % cellCount;
        } while (a == b);
        // The missing piece takes part as well, so the empty cell ends up anywhere on the board.
        std::swap(cells[a], cells[b]);
    }
    // Half of all shuffles cannot be solved; swapping two present pieces flips the parity and
    // makes such a board solvable, without another draw.
    if (!isSolvable(cells)) {
        static_assert(missingPiece > 1, "pieces 0 and 1 are on the board");
        std::swap(cells[0], cells[1]);
    }
    return cells;
}

void CMiniGamePinTu::removeBoard() {
    // Removing a tile also stops its slide, whose end would open touches again.
    for (engine::Sprite*& tile : grid) {
        if (tile) removeChild(tile, true);
        tile = nullptr;
    }
    // It points at one of the tiles just removed, and a later move must not reach it.
    touchedTile = nullptr;
    if (hint) removeChild(hint, true);
    hint = nullptr;
}

void CMiniGamePinTu::initGame() {
    CMiniGame::initGame();
    inputEnabled = false;
    // A timer left from a restart would open touches before the new delay is over.
    unschedule(openKey);
    scheduleOnce([this](float) { inputEnabled = true; }, openDelay, openKey);

    if (!pictureName.empty()) brx_RemoveTexture(pictureName, true);
    // Drawn before the seed is set below, so the choice of picture comes from the generator's
    // earlier state and not from the shuffle's seed.
    pictureName = numberedName(picturePattern, static_cast<int>(lrand48() % pictureCount) + 1);
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage(pictureName);
    const float pictureWidth = texture ? texture->getContentSize().width : 0;
    score = startScore;
    // The shuffle draws from a fresh seed (the clock's, unless a replay fixed it).
    srand48(static_cast<long>(engine::clockSeed()));
    // Drawn as piece to cell; the entry of the missing piece is the cell that stays empty.
    const std::array<int, cellCount> cellOfPiece = shuffledCells();

    // The loop below writes only the cells that get a tile, so the grid must be all null first.
    // The one left null is what slide takes for the empty cell.
    removeBoard();
    const engine::Size window = miniGameWindow();
    const int edge = static_cast<int>(pictureWidth / side);
    const int left = static_cast<int>((window.width - pictureWidth + edge / 2) * 0.5f);
    const float firstX = left + window.width / 2 - 1.5f * edge;
    const float firstY = kBoardHeightShare * window.height;
    for (int piece = 0; piece < cellCount; ++piece) {
        if (piece == missingPiece) continue;
        const int cell = cellOfPiece[piece];
        // The piece number picks the square of the picture, the cell picks the place on the board;
        // mixing them up would show a finished picture for any shuffle.
        const engine::Rect square{static_cast<float>(columnOf(piece) * edge), static_cast<float>(rowOf(piece) * edge),
                                  static_cast<float>(edge), static_cast<float>(edge)};
        engine::Sprite* tile = engine::Sprite::createWithTexture(texture, square);
        tile->setPosition(firstX + columnOf(cell) * edge, firstY + rowOf(cell) * edge);
        // The column and row stored here are what slide reads back, so nothing else may change a
        // tile's tag or z order.
        tile->setTag(columnOf(cell));
        tile->setName(std::to_string(piece));
        addChild(tile, rowOf(cell));
        grid[cell] = tile;
    }
    hint = brx_CreateSprite(pictureName);
    hint->setOpacity(hintOpacity);
    // The faint whole picture is centred on the cell in column 1, row 1, and lies below the tiles,
    // whose z order starts at 0.
    hint->setPosition(firstX + edge, firstY + edge);
    addChild(hint, kHintZ);
}

void CMiniGamePinTu::onEnter() {
    CMiniGame::onEnter();
    addGameTouchListener(this, {[this](engine::Touch* t, engine::Event* e) { return TouchBegin(t, e); },
                                [this](engine::Touch* t, engine::Event* e) { TouchMoved(t, e); },
                                [this](engine::Touch* t, engine::Event* e) { TouchEnded(t, e); },
                                {}});
}

void CMiniGamePinTu::onExit() {
    removeGameTouchListeners(this);
    CMiniGame::onExit();
}

bool CMiniGamePinTu::TouchBegin(engine::Touch* touch, engine::Event*) {
    if (!inputEnabled) return false;
    // A tile's bounding box is in the space of its parent, this node, so the touch has to be
    // brought into it first.
    const engine::Point place = convertTouchToNodeSpace(touch);
    for (engine::Sprite* tile : grid) {
        if (tile && tile->getBoundingBox().containsPoint(place)) {
            touchedTile = tile;
            return true;
        }
    }
    return false;
}

void CMiniGamePinTu::TouchMoved(engine::Touch* touch, engine::Event*) {
    if (!touchedTile) return;
    // Measured from where the touch began, not from the last move, so a slow drag adds up to a
    // swipe. The longer axis decides, and equal lengths count as vertical.
    const engine::Point d = touch->getLocation() - touch->getStartLocation();
    bool slid = false;
    if (std::fabs(d.x) > std::fabs(d.y)) {
        if (d.x > swipeThreshold)
            slid = slide(1, 0);
        else if (d.x < -swipeThreshold)
            slid = slide(-1, 0);
    } else {
        if (d.y > swipeThreshold)
            slid = slide(0, 1);
        else if (d.y < -swipeThreshold)
            slid = slide(0, -1);
    }
    // Only a slide that happened costs a point; a swipe against the edge or a neighbour is free. A
    // slide made at score 0 ends the play.
    if (slid) {
        if (score < 1)
            isOver = true;
        else
            --score;
    }
    // Checked after every move, so a picture completed by a sideways slide is noticed too.
    checkCompletion();
}

void CMiniGamePinTu::TouchEnded(engine::Touch*, engine::Event*) {}

// Moves the touched tile one step if the target is on the board and empty. A drag that goes on the
// same way stops after one cell, because the only empty cell is then behind the tile.
bool CMiniGamePinTu::slide(int columnStep, int rowStep) {
    const int column = touchedTile->getTag();
    const int row = touchedTile->getLocalZOrder();
    const int newColumn = column + columnStep;
    const int newRow = row + rowStep;
    if (newColumn < 0 || newColumn >= side || newRow < 0 || newRow >= side) return false;
    const int target = cellAt(newColumn, newRow);
    if (grid[target]) return false;
    // Grid and tile are updated before the animation, so checkCompletion already sees the new
    // board while the tile is still moving.
    grid[cellAt(column, row)] = nullptr;
    grid[target] = touchedTile;
    if (columnStep != 0)
        touchedTile->setTag(newColumn);
    else
        touchedTile->setLocalZOrder(newRow);
    // TouchBegin refuses new touches until the slide's last action opens them again.
    inputEnabled = false;
    const engine::Size size = touchedTile->getContentSize();
    touchedTile->runAction(
        engine::Sequence::create(engine::MoveBy::create(slideSeconds, {columnStep * size.width, rowStep * size.height}),
                                 engine::CallFunction::create([this] { inputEnabled = true; })));
    return true;
}

void CMiniGamePinTu::checkCompletion() {
    // The empty cell is skipped: once the other tiles are all in place, the one cell left over is
    // the missing piece's own.
    for (int cell = 0; cell < cellCount; ++cell) {
        if (grid[cell] && grid[cell]->getName() != std::to_string(goalPiece(cell))) return;
    }
    isOver = true;
}
