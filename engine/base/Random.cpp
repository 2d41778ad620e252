#include "engine/base/Random.h"

#include <ctime>

namespace engine {

std::mt19937& sharedRandom() {
    static std::mt19937 engine(static_cast<std::uint32_t>(std::time(nullptr)));
    return engine;
}

void seedSharedRandom(std::uint32_t seed) { sharedRandom().seed(seed); }

int randomInt(int low, int high) {
    if (high < low) return low;
    return std::uniform_int_distribution<int>(low, high)(sharedRandom());
}

float randomFloat(float low, float high) {
    if (!(high > low)) return low;
    return std::uniform_real_distribution<float>(low, high)(sharedRandom());
}

}  // namespace engine
