#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Random.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextureCache.h"
#include "foundation/GameData.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/CMiniGamePinTu.h"
#include "minigames/HostedGameFixture.h"

namespace minigame_test {
namespace {

// A board as the piece in each cell (cell 3r + c, rows from the bottom); the missing piece
// stands for the empty cell.
using Board = std::array<int, 9>;
constexpr int kEmpty = CMiniGamePinTu::missingPiece;

std::uint32_t encode(const Board& board) {
    std::uint32_t code = 0;
    for (int piece : board) code = code * 9 + static_cast<std::uint32_t>(piece);
    return code;
}

int emptyCell(const Board& board) {
    for (int cell = 0; cell < 9; ++cell)
        if (board[cell] == kEmpty) return cell;
    return -1;
}

// The cells next to a cell.
std::vector<int> neighbours(int cell) {
    std::vector<int> around;
    if (cell % 3 > 0) around.push_back(cell - 1);
    if (cell % 3 < 2) around.push_back(cell + 1);
    if (cell / 3 > 0) around.push_back(cell - 3);
    if (cell / 3 < 2) around.push_back(cell + 3);
    return around;
}

// The picture made whole: rows from the bottom hold the picture's bottom row first.
Board goalBoard() { return {6, 7, 8, 3, 4, 5, 0, 1, 2}; }

// The goal one sideways slide away: piece 7 in the bottom-left cell, cell 1 empty.
Board oneSlideBeforeGoal() {
    Board board = goalBoard();
    std::swap(board[0], board[1]);
    return board;
}

// Every board reachable by slides from `from`, with its distance.
std::unordered_map<std::uint32_t, int> reachable(const Board& from) {
    std::unordered_map<std::uint32_t, int> distance{{encode(from), 0}};
    std::deque<Board> queue{from};
    while (!queue.empty()) {
        const Board board = queue.front();
        queue.pop_front();
        const int empty = emptyCell(board);
        const int steps = distance[encode(board)];
        for (int cell : neighbours(empty)) {
            Board next = board;
            std::swap(next[empty], next[cell]);
            if (distance.emplace(encode(next), steps + 1).second) queue.push_back(next);
        }
    }
    return distance;
}

class MiniGamePinTuTest : public HostedGameFixture {
protected:
    static const std::unordered_map<std::uint32_t, int>& toOneBeforeGoal() {
        static const std::unordered_map<std::uint32_t, int> table = reachable(oneSlideBeforeGoal());
        return table;
    }

    void hostPuzzle(long seed) {
        srand48(seed);
        engine::setFixedClockSeed(static_cast<std::uint32_t>(seed));
        game = makeGame<CMiniGamePinTu>(4);
        scene = host(game);
    }

    // The board as the game holds it, checking that every tile's tag and z-order name its cell.
    Board boardOf(const CMiniGamePinTu* puzzle) const {
        Board board{};
        board.fill(kEmpty);
        int tiles = 0;
        for (int cell = 0; cell < 9; ++cell) {
            const engine::Sprite* tile = puzzle->getGrid()[cell];
            if (!tile) continue;
            ++tiles;
            board[cell] = std::stoi(tile->getName());
            EXPECT_EQ(tile->getTag(), cell % 3) << "cell " << cell;
            EXPECT_EQ(tile->getLocalZOrder(), cell / 3) << "cell " << cell;
        }
        EXPECT_EQ(tiles, 8);
        return board;
    }

    // Slides the tile in `cell` into the empty cell next to it by a swipe of 30 points.
    void slideFrom(int cell, int emptyCell) {
        const engine::Sprite* tile = game->getGrid()[cell];
        ASSERT_NE(tile, nullptr);
        const engine::Point start = middleOf(tile);
        const float dx = static_cast<float>(emptyCell % 3 - cell % 3) * 30;
        const float dy = static_cast<float>(emptyCell / 3 - cell / 3) * 30;
        touchDown(start);
        touchMove({start.x + dx, start.y + dy});
        touchUp({start.x + dx, start.y + dy});
        tick(0.13f);
    }

    // Plays the board down to one sideways slide before the goal; returns the slides made.
    int playToOneBeforeGoal() {
        int slides = 0;
        Board board = boardOf(game);
        const auto& table = toOneBeforeGoal();
        while (table.at(encode(board)) > 0) {
            const int empty = emptyCell(board);
            for (int cell : neighbours(empty)) {
                Board next = board;
                std::swap(next[empty], next[cell]);
                if (table.at(encode(next)) == table.at(encode(board)) - 1) {
                    slideFrom(cell, empty);
                    ++slides;
                    board = boardOf(game);
                    EXPECT_EQ(board, next);
                    break;
                }
            }
        }
        return slides;
    }

    CMiniGamePinTu* game = nullptr;
    CLittleGameScene* scene = nullptr;
};

TEST_F(MiniGamePinTuTest, ASetUpCutsEightTilesOverAFaintHintAndOpensTouchesAfterThreeSeconds) {
    hostPuzzle(51);
    EXPECT_FALSE(game->hasTimeLimit);
    EXPECT_EQ(game->score, 200);
    EXPECT_EQ(game->getPictureName().rfind("temp", 0), 0u);
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(game->getPictureName()), nullptr);
    const Board board = boardOf(game);
    // 600-point picture: 200-point tiles; the grid's left column at 170, its bottom row at 0.33 H.
    for (int cell = 0; cell < 9; ++cell) {
        const engine::Sprite* tile = game->getGrid()[cell];
        if (!tile) continue;
        EXPECT_EQ(tile->getContentSize(), engine::Size(200, 200));
        EXPECT_EQ(tile->getPosition(), engine::Point(170.0f + (cell % 3) * 200, 0.33f * 1280 + (cell / 3) * 200));
        const int piece = board[cell];
        EXPECT_EQ(tile->getTextureRect().origin, engine::Point((piece % 3) * 200.0f, (piece / 3) * 200.0f));
    }
    engine::Sprite* hint = game->getHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getOpacity(), 80);
    EXPECT_EQ(hint->getLocalZOrder(), -1);
    EXPECT_EQ(hint->getPosition(), engine::Point(370, 200 + 0.33f * 1280));

    EXPECT_FALSE(game->isInputEnabled());
    runFor(2.95f);
    EXPECT_FALSE(game->isInputEnabled());
    runFor(0.1f);
    EXPECT_TRUE(game->isInputEnabled());
}

// Regression: about half of the shuffled boards could never be solved.
TEST_F(MiniGamePinTuTest, EveryDealtBoardCanBeSolved) {
    const std::unordered_map<std::uint32_t, int> solvable = reachable(goalBoard());
    ASSERT_EQ(solvable.size(), 181440u);
    auto* puzzle = makeGame<CMiniGamePinTu>(4);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        srand48(seed);
        engine::setFixedClockSeed(seed);
        puzzle->initGame();
        EXPECT_EQ(solvable.count(encode(boardOf(puzzle))), 1u) << "seed " << seed;
    }
}

// Regression: a picture completed by a sideways slide was not noticed.
TEST_F(MiniGamePinTuTest, APictureCompletedByASidewaysSlideEndsThePlayAndPaysTheScoreLeft) {
    hostPuzzle(52);
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    finishCountdown();
    const int slides = playToOneBeforeGoal() + 1;
    EXPECT_FALSE(game->isOver);
    slideFrom(0, 1);
    EXPECT_EQ(boardOf(game), goalBoard());
    EXPECT_TRUE(game->isOver);
    EXPECT_EQ(game->score, 200 - slides);
    runFor(0.25f);
    expectPaid(scene, 200 - slides, coinsBefore);
}

TEST_F(MiniGamePinTuTest, SwipesAreReadAlongTheirLongerAxisAndOnlyIntoTheEmptyCell) {
    hostPuzzle(53);
    finishCountdown();
    const Board board = boardOf(game);
    const int empty = emptyCell(board);
    // A short swipe and swipes into occupied cells or off the grid cost nothing.
    for (int cell = 0; cell < 9; ++cell) {
        if (cell == empty) continue;
        const engine::Point start = middleOf(game->getGrid()[cell]);
        drag(start, {start.x + 8, start.y});
        if (cell + 1 != empty || cell % 3 == 2) drag(start, {start.x + 40, start.y + 5});
        tick(0.13f);
    }
    EXPECT_EQ(game->score, 200);
    EXPECT_EQ(boardOf(game), board);
    // The one sideways swipe into the empty cell slides.
    if (empty % 3 > 0) {
        const engine::Point start = middleOf(game->getGrid()[empty - 1]);
        drag(start, {start.x + 40, start.y + 5});
        tick(0.13f);
        EXPECT_EQ(game->score, 199);
        EXPECT_EQ(game->getGrid()[empty - 1], nullptr);
    }

    // A diagonal with equal lengths counts as vertical.
    hostPuzzle(54);
    finishCountdown();
    const int gap = emptyCell(boardOf(game));
    if (gap / 3 > 0) {
        const engine::Point start = middleOf(game->getGrid()[gap - 3]);
        touchDown(start);
        touchMove({start.x + 30, start.y + 30});
        touchUp({start.x + 30, start.y + 30});
        tick(0.13f);
        EXPECT_EQ(game->getGrid()[gap - 3], nullptr);
        EXPECT_NE(game->getGrid()[gap], nullptr);
    }
}

TEST_F(MiniGamePinTuTest, ASlideAtScoreZeroEndsThePlay) {
    hostPuzzle(55);
    finishCountdown();
    game->score = 0;
    const int empty = emptyCell(boardOf(game));
    slideFrom(neighbours(empty).front(), empty);
    EXPECT_TRUE(game->isOver);
    EXPECT_EQ(game->score, 0);
    runFor(0.25f);
    EXPECT_NE(panelOf(scene), nullptr);
}

// Regressions: a restart left the old tiles under the new ones, and one in the host's check gap
// after the picture was made whole ended the next play at once.
TEST_F(MiniGamePinTuTest, ARestartRemovesTheOldTilesAndStartsAPlayThatIsNotOver) {
    hostPuzzle(56);
    finishCountdown();
    playToOneBeforeGoal();
    // The last slide, and the restart before the host's next check.
    const engine::Point start = middleOf(game->getGrid()[0]);
    touchDown(start);
    touchMove({start.x + 30, start.y});
    touchUp({start.x + 30, start.y});
    ASSERT_TRUE(game->isOver);
    ASSERT_EQ(panelOf(scene), nullptr);
    tapNode(scene->getRestartButton());
    EXPECT_FALSE(game->isOver);
    EXPECT_EQ(game->score, 200);
    int sprites = 0;
    for (engine::Node* child : game->getChildren())
        if (dynamic_cast<engine::Sprite*>(child)) ++sprites;
    EXPECT_EQ(sprites, 9);
    runFor(1.0f);
    EXPECT_EQ(panelOf(scene), nullptr);
    EXPECT_FALSE(game->isInputEnabled());
    boardOf(game);
}

TEST_F(MiniGamePinTuTest, TheSameSeedDealsTheSameBoard) {
    hostPuzzle(57);
    const Board first = boardOf(game);
    const std::string picture = game->getPictureName();
    director()->popScene();
    tick(0);
    hostPuzzle(57);
    EXPECT_EQ(boardOf(game), first);
    EXPECT_EQ(game->getPictureName(), picture);
}

}  // namespace
}  // namespace minigame_test
