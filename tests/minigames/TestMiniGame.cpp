/*
 * Implements a tiny game for testing the host: taps on one target score points, and a journal
 * owned by the test counts what happened. The journal must outlive the game, because the
 * destructor still writes to it.
 */
#include "minigames/TestMiniGame.h"

#include "engine/action/CallFunction.h"
#include "engine/scene/Director.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"

namespace minigame_test {

TestMiniGame::TestMiniGame(TestGameJournal* gameJournal, bool withTimeLimit, int seconds) : journal(gameJournal) {
    hasTimeLimit = withTimeLimit;
    timeLimitSeconds = seconds;
}

TestMiniGame::~TestMiniGame() { ++journal->destroyed; }

bool TestMiniGame::init() {
    ++journal->inits;
    // The attempt is already counted, but no target exists after this return.
    if (initFails) return false;
    target = brxUISpriteEx::create(targetPicture);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    target->setPosition(window.width / 2, window.height / 2);
    target->setEndTouchCallback(engine::CallFunction::create([this] { onTargetTap(); }));
    addChild(target);
    return true;
}

void TestMiniGame::initGame() {
    CMiniGame::initGame();
    ++journal->initGames;
}

void TestMiniGame::onTargetTap() {
    if (!started) {
        ++journal->ignoredTaps;
        return;
    }
    ++score;
    // With pointsToWin at 0 the play does not end here, however high the score.
    if (pointsToWin > 0 && score >= pointsToWin) isOver = true;
}

}  // namespace minigame_test
