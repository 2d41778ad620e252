#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one shared 32-bit Mersenne twister. Seeded from the time at first use unless
// someone seeds it first (the desktop's --seed, tests).
std::mt19937& sharedRandom();
void seedSharedRandom(std::uint32_t seed);

// The seed that game code takes "from the clock": the current time in seconds, unless a fixed
// seed was set (the desktop's --seed), so a replayed run draws the same numbers.
std::uint32_t clockSeed();
void setFixedClockSeed(std::uint32_t seed);

// Fixes every generator a replayed run draws from to one seed: the clock seed, the shared
// twister and the process's 48-bit generator (the one lrand48 reads).
void seedEveryGenerator(std::uint32_t seed);

// A uniform integer in [low, high] and a uniform float in [low, high) from the shared engine.
int randomInt(int low, int high);
float randomFloat(float low, float high);

}  // namespace engine
