/*
 * Moves opacity from the value found at the start to a fixed end; fading in and out are the same
 * action with the end set to 255 or 0.
 */
#include "engine/action/FadeActions.h"

#include "engine/action/Interpolation.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    return autoreleasedIfInitialised(action, action->init(duration, opacity));
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read at each start, not at creation, so a fade continues from whatever opacity earlier steps
    // left.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(toByte(interpolate(start_, end_, t)));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    return autoreleasedIfInitialised(action, action->init(duration, 255));
}

FadeIn* FadeIn::clone() const { return create(duration_); }

// The reverse goes to 0, not back to the opacity before the fade: a node faded in from 128 ends at
// 0 after the reverse.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    return autoreleasedIfInitialised(action, action->init(duration, 0));
}

FadeOut* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace engine
