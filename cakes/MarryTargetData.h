#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/base/Geometry.h"

// One wedding cake as a plain value: the batter colour, the cream of each tier and the
// decoration. The wedding controller keeps one as the order; the station keeps a copy of the
// order and a second record of what the player has made.
//
// An index is the item's 0-based position in its tray; -1 means "none". A fresh record has every
// colour component at 0 and nothing chosen.
class MarryTargetData {
public:
    // The index that means "nothing chosen".
    static constexpr std::int32_t none = -1;
    // The creams whose colour shows the batter beneath, so that only with them does the colour
    // count.
    static constexpr std::int32_t firstSheerCream = 3;
    static constexpr std::int32_t lastSheerCream = 4;

    // The score of this record (the player's cake) against the order, in quarters from 0 to 1:
    // one point each for the lower cream, the upper cream and the decoration holding the ordered
    // index, and the colour point, which is given outright unless the order has a sheer cream on
    // either tier, when the colours must match (see `targetColoursMatch`).
    float similarity(const MarryTargetData& aim) const;

    bool operator==(const MarryTargetData& other) const;
    bool operator!=(const MarryTargetData& other) const { return !(*this == other); }

    // The batter colour; alpha is carried but never compared.
    engine::Colour4F color{0, 0, 0, 0};
    // Carried and copied with the record; nothing sets or reads it.
    std::int32_t reserved = 0;
    // The lower tier's cream and the upper tier's (0..7, family "marryCream_%d").
    std::int32_t cream = none;
    std::int32_t upCream = none;
    // The decoration (0..2).
    std::int32_t decorate = none;
};

// Prints a record readably, for log lines and test failures.
std::ostream& operator<<(std::ostream& os, const MarryTargetData& data);
