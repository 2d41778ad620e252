#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

// The value between `from` and `to` at progress t. At t = 1 it is exactly `to`, so an action
// always ends on its destination whatever the rounding on the way.
inline float interpolate(float from, float to, float t) { return t == 1 ? to : from + (to - from) * t; }

// The point between `from` and `to` at progress t, exactly `to` at t = 1.
inline Point interpolate(const Point& from, const Point& to, float t) {
    return {interpolate(from.x, to.x, t), interpolate(from.y, to.y, t)};
}

// A colour channel or opacity from a real value: rounded to the nearest step and kept within
// 0 to 255, since eased progress may overshoot the ends.
inline std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace engine
