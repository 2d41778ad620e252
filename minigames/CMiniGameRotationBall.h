#pragma once

#include <array>
#include <string>
#include <vector>

#include "minigames/CMiniGame.h"

class CBallTable;

// The ball rings: three nested rings of five balls turn about the window's centre, each with
// one odd ball. A press on the outer ring's odd ball scores a point, any other ball of it costs
// five seconds (or ends the play with less than five left). Every press replaces the outer
// ring: it swells and fades, the others grow into its place and a new, faster ring appears in
// the middle, turning the other way from the ring before it. The host's 45-second clock ends
// the play.
class CMiniGameRotationBall : public CMiniGame {
public:
    static constexpr int ballsPerRing = 5;
    static constexpr int ringCount = 3;
    // The key of the timer that starts the rings 3 s after a set-up.
    static constexpr const char* startKey = "daojishi";
    static constexpr float startDelay = 3.0f;
    static constexpr float firstPeriod = 5.0f;
    static constexpr float periodDrop = 0.1f;
    static constexpr float fastestPeriod = 1.3f;
    static constexpr float penaltySeconds = 5.0f;
    // Found through the search path "minigame" (the library adds its sound suffix).
    static constexpr const char* errorSound = "music/tileDrop";
    static constexpr int shakeStrength = 100;

    CMiniGameRotationBall() = default;

    // A fresh play: the old rings go, three new still rings, the turning and the presses 3 s later.
    void initGame() override;
    // The outer ring's odd ball: a point and a new ring.
    void onRight();
    // Any other ball of the outer ring: five seconds, a sound and a shake, and a new ring; with
    // less than five seconds left the play ends instead.
    void onError();
    // Replaces the outer ring.
    void addNewBall();

    // The rings, outer first.
    const std::vector<CBallTable*>& getRings() const { return rings; }
    float getPeriod() const { return period; }
    bool getNegativeTurn() const { return negativeTurn; }

    std::string typeName() const override { return "CMiniGameRotationBall"; }

private:
    // A new ring of five balls at the window's centre, added to the game.
    CBallTable* makeRing(float scale);
    // The ring turns for good at the current period and sense; the next ring turns the other way.
    void startTurning(CBallTable* ring);
    // The outer ring takes the presses.
    void listenToOuterRing();
    void startPlay();

    std::vector<CBallTable*> rings;  // children, outer first
    float period = firstPeriod;
    std::array<float, ringCount> ringScales{1.2f, 0.6f, 0.2f};
    bool negativeTurn = false;
};
