#include "engine/platform/FrameClock.h"

#include <algorithm>

namespace engine {

float FrameClock::step(std::int64_t nanoseconds) {
    if (!started_) {
        started_ = true;
        last_ = nanoseconds;
        return 0;
    }
    // A clock that steps back (a host that mixed two clocks) counts as no time at all.
    std::int64_t elapsed = std::max<std::int64_t>(0, nanoseconds - last_);
    last_ = std::max(last_, nanoseconds);
    return std::min(maxStep, static_cast<float>(static_cast<double>(elapsed) / 1e9));
}

}  // namespace engine
