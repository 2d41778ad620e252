#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/base/Geometry.h"

// One princess cake as a plain value: the batter colour, the princess figure (head), the cream
// over the dome and the decoration. The princess controller keeps one as the order; the station
// keeps a copy of the order and a second record of what the player has made.
//
// An index is the item's 0-based position in its tray; -1 means "none". A fresh record has every
// colour component at 0 and nothing chosen.
class PrincessTargetData {
public:
    // The index that means "nothing chosen".
    static constexpr std::int32_t none = -1;
    // The one cream whose colour shows the batter beneath, so that only with it does the colour
    // count.
    static constexpr std::int32_t sheerCream = 5;
    // The heads the station's head tray offers; an order asks only for one of these.
    static constexpr int headTrayCount = 4;

    // The score of this record (the player's cake) against the order, in quarters from 0 to 1:
    // one point each for the head, the cream and the decoration holding the ordered index, and
    // the colour point, which is given outright unless the order has the sheer cream, when the
    // colours must match (see `targetColoursMatch`).
    float similarity(const PrincessTargetData& aim) const;

    bool operator==(const PrincessTargetData& other) const;
    bool operator!=(const PrincessTargetData& other) const { return !(*this == other); }

    // The batter colour; alpha is carried but never compared.
    engine::Colour4F color{0, 0, 0, 0};
    // Carried and copied with the record; nothing sets or reads it.
    std::int32_t reserved = 0;
    // The princess figure (0..3, family "princessHead_%d").
    std::int32_t head = none;
    // The cream (0..5).
    std::int32_t cream = none;
    // The decoration (0..3).
    std::int32_t decorate = none;
};

// Prints a record readably, for log lines and test failures.
std::ostream& operator<<(std::ostream& os, const PrincessTargetData& data);
