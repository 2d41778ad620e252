#pragma once

#include "engine/action/RelativeMove.h"

namespace engine {

// Moves its target by an offset in a number of parabolic hops of a given height, adding up
// with other moves (see RelativeMove).
class JumpBy : public RelativeMove {
public:
    static JumpBy* create(float duration, const Point& offset, float height, unsigned jumps);

    JumpBy* clone() const override;
    // The jump by the opposite offset, with the same hops.
    JumpBy* reverse() const override;

protected:
    JumpBy() = default;
    bool init(float duration, const Point& offset, float height, unsigned jumps);
    Point offsetAt(float t) const override;

    Point offset_;
    float height_ = 0;
    unsigned jumps_ = 1;
};

}  // namespace engine
