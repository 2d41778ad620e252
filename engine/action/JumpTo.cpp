/*
 * Converts an absolute destination into the offset that the inherited hop arithmetic needs, afresh
 * at each start.
 */
#include "engine/action/JumpTo.h"

#include "engine/action/MakeAutoreleased.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Point& destination, float height, unsigned jumps) {
    auto* action = new JumpTo();
    action->destination_ = destination;
    return autoreleasedIfInitialised(action, action->init(duration, destination, height, jumps));
}

JumpTo* JumpTo::clone() const { return create(duration_, destination_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Has to follow the base call, which sets start_; it replaces the destination that init stored
    // as the offset.
    offset_ = destination_ - start_;
}

}  // namespace engine
