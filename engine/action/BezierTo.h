#pragma once

#include "engine/action/BezierBy.h"

namespace engine {

// Moves its target along a cubic Bézier curve given in its parent's coordinates, from where it
// starts to the curve's end.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierCurve& curve);

    BezierTo* clone() const override;
    // A curve to a place has no undoing.
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;

private:
    BezierCurve absolute_;
};

}  // namespace engine
