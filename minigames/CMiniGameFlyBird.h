#pragma once

#include <string>
#include <vector>

#include "minigames/CMiniGame.h"

class CBackgroundControl;
namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// Mini-game 3, the flying bird: each tap gives the bird an upward speed and gravity pulls it
// down over an endlessly scrolling background. Waves of items come in from the right; taking
// one adds or takes clock time, lifts the bird a little, or ends the play. The score counts
// flight time, two points a second. The 30-second clock starts at the first tap; the game
// changes the host's remaining time directly and ends the play by setting it to 0.
class CMiniGameFlyBird : public CMiniGame {
public:
    // The item kinds, which are also the items' tags.
    enum ItemKind { TimeLift = 0, TimeLoss = 1, Deadly = 2, TimeBonus = 3 };

    static constexpr const char* backgroundPicture = "minigame/BirdFly/xyx_bg_1.png";
    static constexpr const char* birdFrames = "minigame/BirdFly/bird_";
    static constexpr const char* tipPicture = "minigame/BirdFly/x_ic_28.png";
    // The keys of the opening tip's timer and of the wave timer.
    static constexpr const char* tipKey = "showtip";
    static constexpr const char* waveKey = "createItem";
    static constexpr float tipDelay = 4.0f;
    static constexpr float waveInterval = 3.3f;
    // The tag of the bird's wing animation.
    static constexpr int flapTag = 7;
    // Physics in points and seconds (times the vertical or horizontal layout factor).
    static constexpr float tapSpeed = 1000;
    static constexpr float gravity = 2400;
    static constexpr float liftSpeed = 350;
    static constexpr float floorY = 20;
    static constexpr float drift = 200;
    static constexpr float reach = 120;
    static constexpr float leftEdge = -160;

    // Builds the scrolling background, the flapping bird and the hidden tip, and asks for the
    // tip 4 s later.
    CMiniGameFlyBird();

    // A fresh play: the bird back at its place, flapping over the scrolling background, no
    // items, the clock held until the first tap.
    void initGame() override;
    // Registers the game's tap listener after the engine's entry.
    void onEnter() override;
    // Removes the game's listener before the engine's exit.
    void onExit() override;
    // One step of the flight.
    void update(float dt) override;

    // A tap: the first after the tip shows starts the flight and the clock; every tap lifts.
    virtual bool TouchBegin(engine::Touch* touch, engine::Event* event);
    // One wave of one to three items of one kind.
    void createItem(float elapsed);
    // Stops the flight, the waves, the wings and the background.
    void doGameOver();

    engine::Sprite* getBird() const { return bird; }
    engine::Sprite* getTip() const { return tip; }
    CBackgroundControl* getBackground() const { return background; }
    const std::vector<engine::Sprite*>& getPickups() const { return pickups; }
    float getSpeedY() const { return speedY; }
    int getWaveCount() const { return waveCount; }

    std::string typeName() const override { return "CMiniGameFlyBird"; }

private:
    void showTip();
    // The wings flap and the background scrolls (again after a stop).
    void startScenery();
    // The kind's effect on the bird and the clock when the bird takes an item.
    void takeItem(int kind);
    void showFeedback(int kind);
    float remainingTime() const;
    void setRemainingTime(float seconds);

    engine::Sprite* bird = nullptr;  // a child
    float speedY = 0;
    CBackgroundControl* background = nullptr;  // a child
    engine::Sprite* tip = nullptr;             // a child
    std::vector<engine::Sprite*> pickups;      // children, oldest first
    float flightScore = 0;
    int waveCount = 0;
};
