#pragma once

#include <iosfwd>
#include <string>

// The answer to an unlock query of the game data: whether an item may be used, and what it costs
// while it may not. It is passed by value to the buy dialog and the lock badge.
struct unLockState {
    // The item may be used.
    bool isUnLock = false;
    // The price is in coins when true, in jewels when false.
    bool isCoin = true;
    // The price; 0 for items that are always open.
    int price = 0;
    // The picture the buy dialog shows; set only for cake kinds, empty otherwise.
    std::string image;

    bool operator==(const unLockState& other) const;
    bool operator!=(const unLockState& other) const { return !(*this == other); }
};

// Prints a state readably, for log lines and test failures.
std::ostream& operator<<(std::ostream& os, const unLockState& state);
