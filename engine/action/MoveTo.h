#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves its target in a straight line to an absolute position. It takes no account of other
// moves made meanwhile: every step sets the position on the line from where it started.
class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, const Point& destination);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo() = default;
    bool init(float duration, const Point& destination);

private:
    Point start_;
    Point destination_;
};

}  // namespace engine
