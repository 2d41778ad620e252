/*
 * Draws the random contents of an order from two sources: engine::randomInt decides indices and
 * counts, and a fresh generator per shuffle decides order. That generator is seeded by
 * shuffleSeed, which reads now and through it the one clock shared by the whole program in
 * clockSlot. Setting that clock therefore fixes the shuffles but not the values randomInt returns.
 */
#include "cakes/TargetOrderDraw.h"

#include <algorithm>
#include <random>
#include <utility>

#include "engine/base/Random.h"
#include "foundation/GameData.h"

namespace {

TargetOrderDraw::Clock& clockSlot() {
    // A function-local static is built on first use, so setClock works even during the
    // initialisation of other globals.
    static TargetOrderDraw::Clock clock;
    return clock;
}

std::int64_t now() {
    const TargetOrderDraw::Clock& clock = clockSlot();
    return clock ? clock() : static_cast<std::int64_t>(engine::clockSeed());
}

// The minimal-standard generator (multiplier 48271) with a seed from the clock.
std::minstd_rand shuffleGenerator() { return std::minstd_rand(TargetOrderDraw::shuffleSeed()); }

}  // namespace

void TargetOrderDraw::setClock(Clock clock) { clockSlot() = std::move(clock); }

std::uint32_t TargetOrderDraw::shuffleSeed() {
    constexpr std::int64_t modulus = 2147483647;
    std::int64_t seed = now() % modulus;
    // The remainder keeps the sign of the dividend: a clock of -5 gives -5 here and becomes
    // 2147483642.
    if (seed < 0) seed += modulus;
    // A purely multiplicative generator can't leave state 0, so a clock of 0 or 2147483647 yields
    // seed 1.
    return seed == 0 ? 1u : static_cast<std::uint32_t>(seed);
}

int TargetOrderDraw::pick(const std::vector<int>& list) {
    if (list.empty()) return -1;
    return list[static_cast<std::size_t>(engine::randomInt(0, static_cast<int>(list.size()) - 1))];
}

engine::Colour4F TargetOrderDraw::pickColour() {
    const std::vector<engine::Colour3> colours = GameData::getInstance()->getActiveColors();
    if (colours.empty()) return engine::Colour4F(0, 0, 0, 1);
    return engine::Colour4F(
        colours[static_cast<std::size_t>(engine::randomInt(0, static_cast<int>(colours.size()) - 1))]);
}

std::array<bool, TargetOrderDraw::optionalPartCount> TargetOrderDraw::pickOptionalParts() {
    const int count = engine::randomInt(1, optionalPartCount);
    std::array<bool, optionalPartCount> parts{};
    // The leading slots are filled first and then mixed: a count of 2 starts as true, true, false,
    // false.
    for (int part = 0; part < count; ++part) parts[static_cast<std::size_t>(part)] = true;
    std::minstd_rand generator = shuffleGenerator();
    std::shuffle(parts.begin(), parts.end(), generator);
    return parts;
}

std::set<std::int32_t> TargetOrderDraw::pickCandles(std::vector<int> list) {
    std::minstd_rand generator = shuffleGenerator();
    std::shuffle(list.begin(), list.end(), generator);
    const int size = static_cast<int>(list.size());
    // Five kinds give a count from 1 to 4, so at least one is left out; a single kind is taken
    // whole. For an empty list randomInt still returns 1, and the outer min lowers it to 0 so the
    // range below stays inside the list.
    const int count = std::min(size, engine::randomInt(1, std::max(1, size - 1)));
    return std::set<std::int32_t>(list.begin(), list.begin() + count);
}
