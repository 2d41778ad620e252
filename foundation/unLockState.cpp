/*
 * Compares unlock answers field by field, picture included, and prints one in a form such as
 * {locked, 30 coins}, adding the quoted picture only when it is set.
 */
#include "foundation/unLockState.h"

#include <ostream>

bool unLockState::operator==(const unLockState& other) const {
    return isUnLock == other.isUnLock && isCoin == other.isCoin && price == other.price && image == other.image;
}

std::ostream& operator<<(std::ostream& os, const unLockState& state) {
    os << "{" << (state.isUnLock ? "unlocked" : "locked") << ", " << state.price << " "
       << (state.isCoin ? "coins" : "jewels");
    if (!state.image.empty()) os << ", \"" << state.image << "\"";
    return os << "}";
}
