/*
 * Keeps one shared generator and an optional fixed seed that replaces the clock, so that a run can
 * be repeated.
 */
#include "engine/base/Random.h"

#include <cstdlib>
#include <ctime>
#include <optional>

namespace engine {

namespace {

std::optional<std::uint32_t>& fixedSeed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}

}  // namespace

std::uint32_t clockSeed() {
    if (fixedSeed()) return *fixedSeed();
    return static_cast<std::uint32_t>(std::time(nullptr));
}

void setFixedClockSeed(std::uint32_t seed) { fixedSeed() = seed; }

std::mt19937& sharedRandom() {
    // The seed is read once, at the first call; a fixed seed set later does not reach it.
    static std::mt19937 engine(clockSeed());
    return engine;
}

void seedSharedRandom(std::uint32_t seed) { sharedRandom().seed(seed); }

void seedEveryGenerator(std::uint32_t seed) {
    setFixedClockSeed(seed);
    // Reseeded explicitly because the twister may already exist.
    seedSharedRandom(seed);
    srand48(static_cast<long>(seed));
}

int randomInt(int low, int high) {
    if (high < low) return low;
    return std::uniform_int_distribution<int>(low, high)(sharedRandom());
}

float randomFloat(float low, float high) {
    // Written as a negation so that a NaN bound also returns low, without drawing.
    if (!(high > low)) return low;
    return std::uniform_real_distribution<float>(low, high)(sharedRandom());
}

}  // namespace engine
