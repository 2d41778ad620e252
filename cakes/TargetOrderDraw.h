#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "engine/base/Geometry.h"

// The random draws of the target orders. Every pick takes a uniform element of a game-data list
// (the owned items of a family plus the next one to buy) with the engine's shared twister; the
// shuffles of the optional parts and of the candles use a minimal-standard generator seeded from
// the clock in whole seconds, so that two shuffles within one second start from the same seed.
//
// The clock is the engine's clock seed (the time, or the replay seed) unless a test sets its own.
class TargetOrderDraw {
public:
    // The number of optional parts an order of the paper-cup or birthday cake chooses among.
    static constexpr int optionalPartCount = 4;
    // What the shuffle seeds come from: the current time in whole seconds.
    using Clock = std::function<std::int64_t()>;

    // Replaces the clock; an empty function restores the engine's.
    static void setClock(Clock clock);
    // The seed of a shuffle: the clock modulo 2147483647, with 0 replaced by 1.
    static std::uint32_t shuffleSeed();

    // A uniform element of the list; -1 for an empty list.
    static int pick(const std::vector<int>& list);
    // A uniform colour of the game data's active colours, as a record colour (alpha 1).
    static engine::Colour4F pickColour();
    // Which optional parts an order has: between one and four, their number uniform from the
    // shared twister, then shuffled.
    static std::array<bool, optionalPartCount> pickOptionalParts();
    // The candles of a birthday order: the list shuffled, then its first k kinds for a uniform
    // k in [1, max(1, size - 1)].
    static std::set<std::int32_t> pickCandles(std::vector<int> list);
};
