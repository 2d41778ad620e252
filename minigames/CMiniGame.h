#pragma once

#include <string>

#include "engine/scene/Node.h"

class CLittleGameScene;

// The base of every mini-game: a node that keeps the play's score and the flags the host scene
// `CLittleGameScene` reads.
//
// The contract every game follows:
// - Its constructor starts from the defaults below and may change `hasTimeLimit`,
//   `clockRunning`, `spareFlag` and `timeLimitSeconds`.
// - Its `initGame` override first calls `CMiniGame::initGame`, then sets up a fresh play; the
//   host calls it at every start and restart, just before the 4-second countdown.
// - It ignores input while `started` is false (the host sets it when the countdown ends).
// - It raises `score`, and sets `isOver` to end the play; without a time limit that is the only
//   way a play ends.
// - It may clear `clockRunning` to hold the host's clock and end check, and may change the
//   host's `remainingTime` through `scene` (the host clamps a value below 0 to 0 and ends).
// - The host adds it at z 0 without moving it: the game lays itself out in window coordinates,
//   below the countdown (z 10) and the bars (z 100).
// - Its node tag is its index 0 to 3 in the menu, set before `CLittleGameScene::setGame`; the
//   best score is kept per tag.
class CMiniGame : public engine::Node {
public:
    CMiniGame() = default;

    // The base reset of a play: not started, score 0, not over. The other fields stay.
    virtual void initGame();

    std::string typeName() const override { return "CMiniGame"; }

    // The play's score, shown live and paid out (4 coins a point) at the end.
    int score = 0;
    // Set by the host when the countdown ends.
    bool started = false;
    // The host runs a clock only when true.
    bool hasTimeLimit = true;
    // A game sets it to end the play.
    bool isOver = false;
    // While false the host's clock update does nothing at all.
    bool clockRunning = true;
    // Read by nothing; kept for games that want a flag of their own.
    bool spareFlag = true;
    // The length of a play in whole seconds.
    int timeLimitSeconds = 45;
    // The host, set by `CLittleGameScene::setGame`; not retained (the host owns the game).
    CLittleGameScene* scene = nullptr;
};
