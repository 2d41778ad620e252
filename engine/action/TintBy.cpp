/*
 * Adds signed amounts, scaled by progress, to the colour its target has when the action starts.
 * Each update works from that saved colour and not from the current one, so rounding does not
 * build up from frame to frame.
 */
#include "engine/action/TintBy.h"

#include "engine/action/Interpolation.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

TintBy* TintBy::create(float duration, std::int16_t red, std::int16_t green, std::int16_t blue) {
    auto* action = new TintBy();
    return autoreleasedIfInitialised(action, action->init(duration, red, green, blue));
}

bool TintBy::init(float duration, std::int16_t red, std::int16_t green, std::int16_t blue) {
    red_ = red;
    green_ = green;
    blue_ = blue;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return create(duration_, red_, green_, blue_); }

TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<std::int16_t>(-red_), static_cast<std::int16_t>(-green_),
                  static_cast<std::int16_t>(-blue_));
}

void TintBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getColour();
}

void TintBy::update(float t) {
    if (!target_) return;
    // From a red of 200 with red_ at 100, half way gives 250; the end gives 300, which toByte
    // holds at 255.
    target_->setColour({toByte(start_.r + red_ * t), toByte(start_.g + green_ * t), toByte(start_.b + blue_ * t)});
}

}  // namespace engine
