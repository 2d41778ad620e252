#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class CallFunction;
class Sprite;
}  // namespace engine

// An endless background: two pictures laid end to end slide left (or down) at a constant
// speed, and each one that has left the screen jumps behind the other, so the strip never ends.
// It can also speed the whole game up for a while through the scheduler's time scale.
//
// Created stopped; `start` and `stop` may be repeated. A speed-up lasts until `_restoreTime` or
// until the control leaves the scene, whichever comes first.
class CBackgroundControl : public engine::Node {
public:
    // The way the pictures slide. Automatic becomes horizontal on a window wider than high and
    // vertical otherwise; any value but vertical slides horizontally.
    enum EBgDirection { Automatic = 0, Horizontal = 1, Vertical = 2 };

    // The scroll speed until `setMoveSpeed`, in points per second.
    static constexpr int defaultMoveSpeed = 500;

    // A stopped background of the two pictures; auto-released.
    static CBackgroundControl* create(const std::string& image1, const std::string& image2, EBgDirection direction);
    // Releases the end action.
    ~CBackgroundControl() override;

    // Lays the pictures end to end from the control's origin and sizes the control to the pair.
    void initShow();
    // Gives the two pictures new files and lays them out again; a file that cannot be loaded
    // leaves its picture as it was.
    void setImage(const std::string& image1, const std::string& image2);
    // Starts (or continues) scrolling.
    void start();
    // Freezes the pictures where they are.
    void stop();
    // The scroll speed in points per second.
    void setMoveSpeed(int speed) { moveSpeed = speed; }
    int getMoveSpeed() const { return moveSpeed; }
    // Mirrors both pictures horizontally.
    void setFlipedX(bool flipped);
    // Runs the whole game `factor` times as fast for `duration` real seconds.
    void speedUpByTime(float duration, float factor);
    // Ends a speed-up: runs the end action, then restores normal speed.
    void _restoreTime(float dt);

    // The direction in use (automatic resolved by `initShow`).
    EBgDirection getDirection() const { return direction; }
    engine::Sprite* getFirstSprite() const { return firstSprite; }
    engine::Sprite* getSecondSprite() const { return secondSprite; }

    // The action run when a speed-up ends. The setter ignores the action it already holds,
    // otherwise retains the new one and releases the old.
    virtual engine::CallFunction* getSpeedUpEndCall() const;
    virtual void setSpeedUpEndCall(engine::CallFunction* action);

    // A speed-up never outlives the control: normal speed comes back at once.
    void onExit() override;
    // Slides the pictures by the speed times the (scaled) frame time.
    void update(float dt) override;

    std::string typeName() const override { return "CBackgroundControl"; }

protected:
    CBackgroundControl(const std::string& image1, const std::string& image2, EBgDirection direction);

private:
    // Sets the scheduler's time scale.
    static void setGameSpeed(float scale);

    engine::CallFunction* speedUpEndCall = nullptr;  // retained
    int moveSpeed = defaultMoveSpeed;
    engine::Sprite* firstSprite = nullptr;   // a child
    engine::Sprite* secondSprite = nullptr;  // a child
    EBgDirection direction = Automatic;
};
