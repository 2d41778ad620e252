/*
 * Applies one change to the target in a single update, with the settings fixed at creation. No
 * step records the state it replaces, so a reverse is simply the opposite step and may not bring
 * back what was there before. Each update does nothing without a target.
 */
#include "engine/action/InstantActions.h"

#include "engine/action/Flippable.h"
#include "engine/action/MakeAutoreleased.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleasedIfInitialised(new Show(), true); }

Show* Show::clone() const { return create(); }

// Hides the target even if it was already visible before this step ran.
InstantAction* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleasedIfInitialised(new Hide(), true); }

Hide* Hide::clone() const { return create(); }

InstantAction* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleasedIfInitialised(new ToggleVisibility(), true); }

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

void ToggleVisibility::update(float) {
    // Reads the visibility when the step runs, so two toggles in a row leave the target as it was.
    if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    return autoreleasedIfInitialised(action, true);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::update(float) {
    // With clean-up this call can stop the very action that is running, so nothing here touches
    // the target or the action's members afterwards.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(const Point& position) {
    auto* action = new Place();
    action->position_ = position;
    return autoreleasedIfInitialised(action, true);
}

Place* Place::clone() const { return create(position_); }

void Place::update(float) {
    // Overwrites the position without noting the old one.
    if (target_) target_->setPosition(position_);
}

FlipX* FlipX::create(bool flipped) {
    auto* action = new FlipX();
    action->flipped_ = flipped;
    return autoreleasedIfInitialised(action, true);
}

FlipX* FlipX::clone() const { return create(flipped_); }

// Sets the opposite flag rather than restoring: on a picture already flipped, create(true) changes
// nothing, yet its reverse unflips it.
FlipX* FlipX::reverse() const { return create(!flipped_); }

void FlipX::update(float) {
    // The cast gives null both for a null target and for a node that is not Flippable, so one test
    // covers both.
    if (auto* flippable = dynamic_cast<Flippable*>(target_)) flippable->setFlippedX(flipped_);
}

FlipY* FlipY::create(bool flipped) {
    auto* action = new FlipY();
    action->flipped_ = flipped;
    return autoreleasedIfInitialised(action, true);
}

FlipY* FlipY::clone() const { return create(flipped_); }

FlipY* FlipY::reverse() const { return create(!flipped_); }

void FlipY::update(float) {
    if (auto* flippable = dynamic_cast<Flippable*>(target_)) flippable->setFlippedY(flipped_);
}

}  // namespace engine
