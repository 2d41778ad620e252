#include "engine/action/BezierBy.h"

#include "engine/action/MakeAutoreleased.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierCurve& curve) {
    auto* action = new BezierBy();
    return autoreleasedIfInitialised(action, action->init(duration, curve));
}

bool BezierBy::init(float duration, const BezierCurve& curve) {
    curve_ = curve;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(duration_, curve_); }

BezierBy* BezierBy::reverse() const {
    // Seen from the far end, the control points come in the other order.
    return create(duration_, {curve_.control2 - curve_.end, curve_.control1 - curve_.end, -curve_.end});
}

Point BezierBy::offsetAt(float t) const {
    // The cubic Bernstein form with the first point at the origin.
    float u = 1 - t;
    return curve_.control1 * (3 * u * u * t) + curve_.control2 * (3 * u * t * t) + curve_.end * (t * t * t);
}

}  // namespace engine
