/*
 * Shakes a node by placing it at a random offset from a remembered position. `startWithTarget`
 * records the position, each `update` offsets from it and `stop` restores it, so anything else
 * that moves the node meanwhile is overwritten.
 */
#include "foundation/Shake.h"

#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"
#include "foundation/fgRangeRand.h"

Shake* Shake::create(float duration, float strength) { return create(duration, strength, strength); }

Shake* Shake::create(float duration, float strengthX, float strengthY) {
    auto* shake = new Shake();
    return engine::autoreleasedIfInitialised(shake, shake->initWithDuration(duration, strengthX, strengthY));
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!IntervalAction::initWithDuration(duration)) return false;
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    return true;
}

Shake* Shake::clone() const { return create(getDuration(), strengthX_, strengthY_); }

Shake* Shake::reverse() const { return create(getDuration(), -strengthX_, -strengthY_); }

void Shake::startWithTarget(engine::Node* target) {
    IntervalAction::startWithTarget(target);
    if (!target) return;
    startX_ = target->getPositionX();
    startY_ = target->getPositionY();
}

void Shake::update(float) {
    if (!target_) return;
    // Two draws per step, x first, so a seeded run shakes the same way every time.
    const float dx = fgRangeRand(-strengthX_, strengthX_);
    const float dy = fgRangeRand(-strengthY_, strengthY_);
    // Offsets do not add up: from x 100, draws of 3 and then -2 give 103 and then 98, not 101.
    target_->setPosition(startX_ + dx, startY_ + dy);
}

void Shake::stop() {
    // Done before the base class ends the action, while `target_` is still at hand.
    if (target_) target_->setPosition(startX_, startY_);
    IntervalAction::stop();
}
