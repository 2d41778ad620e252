#pragma once

#include <string>

#include "minigames/CMiniGame.h"

class brxUISpriteEx;

namespace minigame_test {

// What happened to test games, read after they are gone.
struct TestGameJournal {
    int inits = 0;
    int initGames = 0;
    int destroyed = 0;
    int ignoredTaps = 0;
};

// A small game that follows the mini-game contract: a target in the middle of the window that
// scores a point per tap once the host has started the play (taps before count as ignored), and
// that ends the play itself when `pointsToWin` is above 0 and reached. Its clock settings are
// chosen by the test, and its `init` can be made to fail.
class TestMiniGame : public CMiniGame {
public:
    // The target's picture.
    static constexpr const char* targetPicture = "minigame/common/x_ic_26.png";

    // A new game, not yet initialised.
    explicit TestMiniGame(TestGameJournal* journal, bool withTimeLimit = true, int seconds = 45);
    ~TestMiniGame() override;

    // Builds the target; false when `initFails`.
    bool init() override;
    // The base reset, then a fresh play.
    void initGame() override;

    brxUISpriteEx* getTarget() const { return target; }

    std::string typeName() const override { return "TestMiniGame"; }

    bool initFails = false;
    int pointsToWin = 0;

private:
    void onTargetTap();

    TestGameJournal* journal;
    brxUISpriteEx* target = nullptr;  // a child
};

}  // namespace minigame_test
