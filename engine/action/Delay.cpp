/*
 * Occupies time through its duration alone, so a copy and a reverse need nothing but that same
 * length.
 */
#include "engine/action/Delay.h"

#include "engine/action/MakeAutoreleased.h"

namespace engine {

Delay* Delay::create(float duration) {
    auto* action = new Delay();
    return autoreleasedIfInitialised(action, action->initWithDuration(duration));
}

Delay* Delay::clone() const { return create(duration_); }

Delay* Delay::reverse() const { return create(duration_); }

}  // namespace engine
