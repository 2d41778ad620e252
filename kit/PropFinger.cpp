/*
 * Tracks which fingers are down and binds the current prop to one of them.
 */
#include "kit/PropFinger.h"

void PropFinger::began(int finger) {
    fingersDown.insert(finger);
    lastFinger = finger;
}

void PropFinger::moved(int finger) { lastFinger = finger; }

bool PropFinger::ended(const SelProp* prop, int finger) {
    fingersDown.erase(finger);
    lastFinger = finger;
    // A null prop, or a finger that does not hold it, leaves the present holder in place.
    if (!holds(prop, finger)) return false;
    holdingFinger.reset();
    return true;
}

void PropFinger::take(const SelProp* prop) {
    heldProp = prop;
    // Shelf items fire as their touch begins, under the drag listener, which has heard it first.
    const bool fingerDown = lastFinger && fingersDown.count(*lastFinger);
    holdingFinger = fingerDown ? lastFinger : std::nullopt;
}

void PropFinger::offer(const SelProp* prop, int finger) {
    // A held prop stays with its finger; a different prop, or one without a holder, goes to this
    // finger.
    if (heldProp == prop && holdingFinger) return;
    heldProp = prop;
    holdingFinger = finger;
}

bool PropFinger::holds(const SelProp* prop, int finger) const {
    return prop && heldProp == prop && holdingFinger == finger;
}
