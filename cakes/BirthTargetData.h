#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>

#include "cakes/TargetColour.h"
#include "engine/base/Geometry.h"

// One birthday cake as a plain value: the batter colour and the item chosen for each decorating
// slot. The birthday controller keeps one as the order; the station keeps a copy of the order and
// a second record of what the player has made, and scores the second against the first.
//
// An index is the item's 0-based position in its family; -1 means "none". A fresh record is
// opaque black with nothing chosen. Copies copy every member, the candle set included.
class BirthTargetData {
public:
    // The index that means "nothing chosen".
    static constexpr std::int32_t none = -1;
    // The number of points a score is made of: the colour, the seven slots and the candles.
    static constexpr int pointCount = 9;
    // How far apart two colour components may lie and still count as the same colour.
    static constexpr float colorTolerance = targetColourTolerance;

    // The score of this record (the player's cake) against the order, from 0 to 1 in ninths:
    // one point for a matching colour (red, green and blue within the tolerance; alpha is not
    // compared), one for each of the seven slots holding the same index (two "none" match), and
    // one for the candles (always when the order has none, else when both sets are equal).
    float similarity(const BirthTargetData& aim) const;

    bool operator==(const BirthTargetData& other) const;
    bool operator!=(const BirthTargetData& other) const { return !(*this == other); }

    // The batter colour; alpha is carried but never compared.
    engine::Colour4F color{0, 0, 0, 1};
    // Carried and copied with the record; nothing sets or reads it.
    std::int32_t spare = 0;
    // Fruit and cream on the lower layer, then on the upper one.
    std::int32_t fruit = none;
    std::int32_t cream = none;
    std::int32_t upFruit = none;
    std::int32_t upCream = none;
    // The decoration (family "birthDecorate_%d").
    std::int32_t decorate = none;
    // The candle kinds (family "birthCandle_%d"), each kind once; empty for no candles.
    std::set<std::int32_t> candles;
    // The candy jar (family "paperCandy_%d").
    std::int32_t candy = none;
    // The banner (family "birthHengfu_%d").
    std::int32_t hengfu = none;

private:
    // 1 when red, green and blue each lie strictly within the tolerance of the order's.
    int colorPoint(const BirthTargetData& aim) const;
    // The number of the seven index slots that hold the order's value.
    int slotPoints(const BirthTargetData& aim) const;
    // 1 when the order wants no candles or the candle sets are equal.
    int candlePoint(const BirthTargetData& aim) const;
};

// Prints a record readably, for log lines and test failures.
std::ostream& operator<<(std::ostream& os, const BirthTargetData& data);
