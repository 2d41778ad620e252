#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// The base of the moves that go by an offset (move by, jump, Bézier). They add up with other
// changes of the target's position: whatever moved the target since the last step, another
// action or game code, shifts this move's starting point by as much, so two relative moves on
// one node sum and a position set meanwhile is kept.
class RelativeMove : public IntervalAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RelativeMove() = default;
    // The offset from the starting point at progress t.
    virtual Point offsetAt(float t) const = 0;

    // Where the move started, shifted by every move others made since.
    Point start_;

private:
    // The position as it was after this action's last step.
    Point previous_;
};

}  // namespace engine
