#pragma once

#include <cmath>

#include "engine/action/MakeAutoreleased.h"
#include "minigames/CLittleGameScene.h"
#include "minigames/MiniGameFixture.h"

class CScorePanel;
class CMiniGame;

namespace minigame_test {

// Sizes of the games' own pictures, so that expectations can be computed.
inline const engine::Size kFindItemSize{200, 200};
inline const engine::Size kCardSize{150, 200};
inline const engine::Size kSortItemSize{100, 80};
inline const engine::Size kBoxSize{200, 200};
inline const engine::Size kBirdItemSize{60, 60};
inline const engine::Size kBallSize{80, 80};
// The sliding puzzle's pictures: square, so every tile is a third of the width.
inline constexpr int kPuzzlePictureSide = 600;

// The mini-game fixture with every game's pictures and sounds written, the games' own search
// paths added as at launch, and helpers that run a game in its host scene with stepped time.
class HostedGameFixture : public MiniGameFixture {
protected:
    // Seconds a step of `runFor` lasts.
    static constexpr float kStep = 0.05f;

    void SetUp() override;

    // A game of that class, initialised by the engine, auto-released and given its menu tag.
    template <class Game>
    static Game* makeGame(int tag) {
        auto* game = new Game();
        engine::autoreleasedIfInitialised(game, game->init());
        game->setTag(tag);
        return game;
    }

    // Builds the host scene with the game as the menu does and pushes it; once this returns the
    // scene has entered and the countdown runs.
    CLittleGameScene* host(CMiniGame* game);

    // Advances about that many seconds in steps of kStep.
    void runFor(float seconds) { ticks(static_cast<int>(std::lround(seconds / kStep)), kStep); }
    // Runs the 4-second countdown to its end and a little beyond.
    void finishCountdown() { runFor(4.05f); }

    // The score panel on the scene; null when there is none.
    static CScorePanel* panelOf(engine::Node* scene);
    // Checks that the play has ended with that score, paid 4 coins a point from `coinsBefore`
    // and kept it as the best score of the game's tag (the first play of each test).
    void expectPaid(CLittleGameScene* scene, int score, int coinsBefore);

private:
    void writeGameAssets();
};

}  // namespace minigame_test
