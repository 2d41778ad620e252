#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/base/Geometry.h"

// One paper-cup cake as a plain value: the batter colour and the item chosen for each decorating
// family. The paper-cup controller keeps one as the order; the station keeps a copy of the order
// and a second record of what the player has made, and scores the second against the first.
//
// An index is the item's 0-based position in its tray; -1 means "none". A fresh record is opaque
// black with nothing chosen.
class PaperTargetData {
public:
    // The index that means "nothing chosen".
    static constexpr std::int32_t none = -1;
    // The number of points a score is made of: the colour and the six families.
    static constexpr int pointCount = 7;

    // The score of this record (the player's cake) against the order, in sevenths from 0 to 1:
    // one point for a matching colour (see `targetColoursMatch`) and one for each family holding
    // the same index (two "none" match).
    float similarity(const PaperTargetData& aim) const;

    bool operator==(const PaperTargetData& other) const;
    bool operator!=(const PaperTargetData& other) const { return !(*this == other); }

    // The batter colour; alpha is carried but never compared.
    engine::Colour4F color{0, 0, 0, 1};
    // Carried and copied with the record; nothing sets or reads it.
    std::int32_t reserved = 0;
    // The paper cup (0..21, family "paperCup_%d").
    std::int32_t cup = none;
    // The cup decoration (0..4).
    std::int32_t decorate = none;
    // The cream (0..4).
    std::int32_t cream = none;
    // The candy (0..3, the family the birthday cake shares).
    std::int32_t candy = none;
    // The sugar sprinkles (0..3).
    std::int32_t sugar = none;
    // The fruit (0..3).
    std::int32_t fruit = none;
};

// Prints a record readably, for log lines and test failures.
std::ostream& operator<<(std::ostream& os, const PaperTargetData& data);
