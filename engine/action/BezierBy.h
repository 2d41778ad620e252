#pragma once

#include "engine/action/RelativeMove.h"

namespace engine {

// The two control points and the end of a cubic Bézier curve that starts at the mover.
struct BezierCurve {
    Point control1;
    Point control2;
    Point end;
};

// Moves its target along a cubic Bézier curve whose points are offsets from where it starts,
// adding up with other moves (see RelativeMove).
class BezierBy : public RelativeMove {
public:
    static BezierBy* create(float duration, const BezierCurve& curve);

    BezierBy* clone() const override;
    // The same curve travelled back to where it began.
    BezierBy* reverse() const override;

protected:
    BezierBy() = default;
    bool init(float duration, const BezierCurve& curve);
    Point offsetAt(float t) const override;

    // Offsets from the starting point.
    BezierCurve curve_;
};

}  // namespace engine
