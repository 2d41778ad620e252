/*
 * Derives visibility from progress alone, keeping no blink counter, and remembers the visibility
 * found at the start so that stop() can put it back.
 */
#include "engine/action/Blink.h"

#include <cmath>

#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned blinks) {
    auto* action = new Blink();
    return autoreleasedIfInitialised(action, action->init(duration, blinks));
}

bool Blink::init(float duration, unsigned blinks) {
    blinks_ = blinks;
    return initWithDuration(duration);
}

Blink* Blink::clone() const { return create(duration_, blinks_); }

Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_ || blinks_ == 0) return;
    float blink = 1.0f / static_cast<float>(blinks_);
    // With 2 blinks each lasts 0.5: hidden for t below 0.25, shown up to 0.5, then again. At t = 1
    // the remainder is 0, so the node is hidden until stop() restores it.
    target_->setVisible(std::fmod(t, blink) >= blink / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(wasVisible_);
    IntervalAction::stop();
}

}  // namespace engine
