#include "foundation/fgRangeRand.h"

#include <cstdlib>

namespace {

// 2^-31: lrand48 draws 31 bits, so this scales a draw into [0, 1).
constexpr double kThirtyOneBitScale = 1.0 / 2147483648.0;

}  // namespace

float fgRangeRand(float min, float max) {
    const double r = static_cast<double>(lrand48()) * kThirtyOneBitScale;
    return static_cast<float>(min + (static_cast<double>(max) - min) * r);
}
