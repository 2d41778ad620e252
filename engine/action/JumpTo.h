#pragma once

#include "engine/action/JumpBy.h"

namespace engine {

// Jumps its target to a position: a jump by the offset from where it starts to there.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& destination, float height, unsigned jumps);

    JumpTo* clone() const override;
    // A jump to a place has no undoing.
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;

private:
    Point destination_;
};

}  // namespace engine
