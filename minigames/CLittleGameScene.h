#pragma once

#include <string>

#include "foundation/CSceneEx.h"

namespace engine {
class CharMapLabel;
class RefCounted;
class Sprite;
}  // namespace engine

class CMiniGame;
class brxUISpriteEx;

// The scene that hosts one mini-game: a top bar with the live score, a clock for games with a
// time limit, a bottom bar with a restart and an exit button, a 3-2-1 countdown before each
// play, and at the end of a play the score panel, which keeps the best score and pays 4 coins a
// point.
//
// Life of a scene: built → countdown (4 s, started by `setGame`, running once the scene enters)
// → playing (the clock update every 0.2 s) → ended (score panel shown, clock stopped) → popped.
// The restart button leads from playing back to the countdown. The scene leaves by popping
// itself once only, whichever of the back key, the exit button and the panel's close button
// asks first.
class CLittleGameScene : public CSceneEx {
public:
    // Seconds between two clock updates.
    static constexpr float clockInterval = 0.2f;
    // The clock ticks audibly from this many seconds left.
    static constexpr float lowTimeSeconds = 8.0f;
    // How far ahead of an update in the last seconds the tick sounds.
    static constexpr float tickDelay = 1.0f;
    // The scheduler keys of the clock update and of the pending tick.
    static constexpr const char* clockKey = "littleGameClock";
    static constexpr const char* tickKey = "littleGameTick";
    // The countdown picture's tag at the start of a countdown; each step lowers it by one.
    static constexpr int countdownStart = 3;
    // The settings key written with the coins of the last play (read by nothing).
    static constexpr const char* addGoldKey = "addGold";

    // Builds the layout: background, top bar with the score, bottom bar with the (disabled)
    // restart button and the exit button, and the hidden countdown picture. The caller runs
    // `init`, auto-releases the scene, calls `setGame` and pushes it.
    CLittleGameScene();
    // Stops observing the banner.
    ~CLittleGameScene() override;

    // Takes over the game (a child at z 0), adds the clock for a game with a time limit and
    // starts the first countdown. Null does nothing.
    void setGame(CMiniGame* game);
    // Starts or restarts a play: the game's `initGame`, the full time, score 0 and the countdown;
    // a tick still pending is dropped. Also the restart button's action.
    void onStartGame();
    // The clock and the end of the play, every 0.2 s while a play runs.
    void update(float dt) override;
    // The tick sound of the last seconds.
    void playCountSound(float dt);
    // Moves the top bar below the host's banner.
    void onBannerShow(engine::RefCounted* sender);
    // Pops the scene, the first time only.
    void onkeyBack() override;
    // Stops the clock and a pending tick, then leaves.
    void onExit() override;
    // Claims no touch.
    bool top_touchBegin(engine::Touch* touch, engine::Event* event) override;

    // Called by nothing in the game: holds the clock, lets it run again, pops the running scene.
    void onPauseBtn();
    void onResumeGame();
    void onExitGame();

    // Seconds left in the play; a game may change it through its `scene`.
    float remainingTime = 0;

    bool isLowTime() const { return lowTime; }
    // True while the clock update is scheduled.
    bool isClockScheduled() const { return running; }
    bool isBackPressed() const { return backPressed; }
    CMiniGame* getGame() const { return game; }
    int getGameTag() const { return gameTag; }
    engine::CharMapLabel* getClockLabel() const { return clockLabel; }
    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    engine::Sprite* getCountdownSprite() const { return countdownSprite; }
    engine::Sprite* getBgSprite() const { return bgSprite; }
    engine::Sprite* getTopBar() const { return topBar; }
    brxUISpriteEx* getRestartButton() const { return restartButton; }
    brxUISpriteEx* getExitButton() const { return exitButton; }

    std::string typeName() const override { return "CLittleGameScene"; }

private:
    void buildBottomBar();
    void addClock();
    // Enables and brightens the restart button, or disables and greys it.
    void setRestartEnabled(bool enabled);
    // One step of the countdown, at the end of each of its four seconds.
    void onCountdownStep();
    // The countdown has ended: the play begins.
    void beginPlay();
    // The play has ended: the clock stops and the score panel shows.
    void endPlay();

    bool lowTime = false;
    bool running = false;
    engine::CharMapLabel* clockLabel = nullptr;  // children (of the scene, its bars or its clock)
    engine::CharMapLabel* scoreLabel = nullptr;
    engine::Sprite* countdownSprite = nullptr;
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* topBar = nullptr;
    brxUISpriteEx* restartButton = nullptr;
    engine::Sprite* restartCaption = nullptr;
    brxUISpriteEx* exitButton = nullptr;
    CMiniGame* game = nullptr;  // a child
    int gameTag = 0;
    bool backPressed = false;
};
