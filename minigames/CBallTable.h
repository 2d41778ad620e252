#pragma once

#include <string>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"

class brxUISpriteEx;

// One ring of the ball-rings game: balls on a circle about the ring's origin, all of one
// random colour but one of another. Pressing the odd ball runs the right call, any other ball
// the error call (each only when set).
class CBallTable : public engine::Node {
public:
    // Found through the search path "minigame/common".
    static constexpr const char* ballPicture = "ball.png";
    // The tag of the odd ball.
    static constexpr int oddTag = 1;
    // A ring needs two balls at least: one odd, one common.
    static constexpr int fewestBalls = 2;

    // An empty ring; `initWithCount` builds its balls.
    static CBallTable* create();

    // Draws the two colours and the odd ball, then builds the n balls on a circle of radius a
    // third of the window's width. Counts below 2 are refused: nothing is drawn or built.
    bool initWithCount(int count);
    // The balls in ball order.
    const std::vector<brxUISpriteEx*>& getAllBall() const { return allBall; }

    // The action run when the odd ball is pressed (retained; setting the held one does nothing).
    virtual engine::CallFunction* getRightCall() const { return rightCall.get(); }
    virtual void setRightCall(engine::CallFunction* action);
    // The action run when any other ball is pressed (retained, likewise).
    virtual engine::CallFunction* getErrorCall() const { return errorCall.get(); }
    virtual void setErrorCall(engine::CallFunction* action);

    // The ring leaves: it drops both calls and its balls take no more touches.
    void stopTakingPresses();

    std::string typeName() const override { return "CBallTable"; }

protected:
    CBallTable() = default;

private:
    void onBallPressed(engine::Node* ball);

    engine::Retained<engine::CallFunction> rightCall;
    engine::Retained<engine::CallFunction> errorCall;
    std::vector<brxUISpriteEx*> allBall;  // children
};
