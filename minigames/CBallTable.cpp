/*
 * Lays out a ring of coloured balls and sorts presses by tag. initWithCount marks one random ball
 * as odd and gives every ball the same press handler, which runs the right or the error call.
 * stopTakingPresses ends this by clearing both calls and disabling the balls.
 */
#include "minigames/CBallTable.h"

#include <cmath>
#include <cstdlib>

#include "engine/action/CallFunction.h"
#include "engine/action/MakeAutoreleased.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"
#include "minigames/MiniGamePlayFunctions.h"

namespace {

constexpr float kRadiusShare = 0.333f;
constexpr float kPi = 3.141592f;

// Separate statements fix the order of the draws, so the same random seed gives the same colour.
engine::Colour3 drawColour() {
    const auto red = static_cast<std::uint8_t>(lrand48() & 0xff);
    const auto green = static_cast<std::uint8_t>(lrand48() & 0xff);
    const auto blue = static_cast<std::uint8_t>(lrand48() & 0xff);
    return {red, green, blue};
}

}  // namespace

CBallTable* CBallTable::create() {
    auto* ring = new CBallTable();
    return engine::autoreleasedIfInitialised(ring, ring->init());
}

bool CBallTable::initWithCount(int count) {
    // Also keeps a zero count away from the remainder and the division below.
    if (count < fewestBalls) return false;
    const engine::Colour3 common = drawColour();
    const engine::Colour3 odd = drawColour();
    const long oddIndex = lrand48() % count;

    const float radius = kRadiusShare * miniGameWindow().width;
    // Whole degrees only: 8 balls stand 45 apart, but 7 stand 51 apart, with a last gap of 54.
    // Above 360 balls the step is 0 and all share one point.
    const int step = 360 / count;
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i * step) * kPi / 180;
        brxUISpriteEx* ball = brxUISpriteEx::create(ballPicture);
        ball->setPosition(radius * std::cos(angle), radius * std::sin(angle));
        ball->setTag(i == oddIndex ? oddTag : 0);
        ball->setColour(i == oddIndex ? odd : common);
        ball->setBeginTouchCallback(engine::CallFunctionN::create([this](engine::Node* node) { onBallPressed(node); }));
        addChild(ball);
        allBall.push_back(ball);
    }
    return true;
}

void CBallTable::onBallPressed(engine::Node* ball) {
    // A null ball counts as a wrong press.
    engine::CallFunction* call = ball && ball->getTag() == oddTag ? rightCall.get() : errorCall.get();
    if (call) call->execute();
}

void CBallTable::setRightCall(engine::CallFunction* action) { rightCall = action; }

void CBallTable::setErrorCall(engine::CallFunction* action) { errorCall = action; }

void CBallTable::stopTakingPresses() {
    // With both calls gone, a press that still arrives runs nothing.
    setRightCall(nullptr);
    setErrorCall(nullptr);
    for (brxUISpriteEx* ball : allBall) ball->touchEnabled = false;
}
