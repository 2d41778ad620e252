#pragma once

#include "engine/action/Action.h"

namespace engine {

// Turns its target to an angle in degrees the short way: from 350 to 10 it turns by +20, not
// by −340. It ends on exactly the angle asked for.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);

    // The turn, between −180 (excluded) and 180 degrees, that takes `from` to `to`.
    static float shortestTurn(float from, float to);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    bool init(float duration, float degrees);

private:
    float destination_ = 0;
    float start_ = 0;
    float turn_ = 0;
};

}  // namespace engine
