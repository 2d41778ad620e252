#include "engine/action/RelativeMove.h"

#include "engine/scene/Node.h"

namespace engine {

void RelativeMove::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

void RelativeMove::update(float t) {
    if (!target_) return;
    start_ += target_->getPosition() - previous_;
    target_->setPosition(start_ + offsetAt(t));
    // Read back rather than keep what was asked for: a node that adjusts positions it is given
    // must not look like someone else moved it.
    previous_ = target_->getPosition();
}

}  // namespace engine
