/*
 * Turns a curve given as absolute points into the offsets BezierBy travels, worked out anew at
 * each start because they depend on where the target then stands.
 */
#include "engine/action/BezierTo.h"

#include "engine/action/MakeAutoreleased.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierCurve& curve) {
    auto* action = new BezierTo();
    action->absolute_ = curve;
    return autoreleasedIfInitialised(action, action->init(duration, curve));
}

// Copies absolute_ because curve_ is overwritten with offsets at each start.
BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    curve_ = {absolute_.control1 - start_, absolute_.control2 - start_, absolute_.end - start_};
}

}  // namespace engine
