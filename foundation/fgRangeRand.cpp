#include "foundation/fgRangeRand.h"

#include <cstdint>

#include "engine/base/Random.h"

namespace {

// 2^-31: scales a 31-bit draw into [0, 1).
constexpr double kThirtyOneBitScale = 1.0 / 2147483648.0;

}  // namespace

float fgRangeRand(float min, float max) {
    // The top 31 of the generator's 32 bits, the width of the classic 48-bit generator's draws.
    const std::uint32_t draw = engine::sharedRandom()() >> 1;
    const double r = static_cast<double>(draw) * kThirtyOneBitScale;
    return static_cast<float>(min + (static_cast<double>(max) - min) * r);
}
