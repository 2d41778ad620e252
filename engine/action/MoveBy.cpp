/*
 * Supplies the offset and duration of a straight relative move, while the base class reads and
 * writes the position.
 */
#include "engine/action/MoveBy.h"

#include "engine/action/MakeAutoreleased.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& offset) {
    auto* action = new MoveBy();
    return autoreleasedIfInitialised(action, action->init(duration, offset));
}

bool MoveBy::init(float duration, const Point& offset) {
    offset_ = offset;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(duration_, offset_); }

// Builds a new action, so this one keeps its own offset.
MoveBy* MoveBy::reverse() const { return create(duration_, -offset_); }

}  // namespace engine
