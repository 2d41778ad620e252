/*
 * Computes eased progress with stateless functions built on a few shared helpers. The back and
 * bounce families each reflect one base function, f(t) becoming 1 - f(1 - t), so a change to the
 * base reaches its relatives. The two halves of an in-out curve meet at 0.5.
 */
#include "engine/action/Easing.h"

#include <cmath>

namespace engine::easing {

namespace {

constexpr float pi = 3.14159265358979323846f;

// The oscillation shared by the elastic curves, at time u from the jump.
float elasticWave(float u, float period) { return std::sin((u - period / 4) * 2 * pi / period); }

bool atAnEnd(float t) { return t == 0 || t == 1; }

}  // namespace

float powerIn(float t, float rate) { return std::pow(t, rate); }

float powerOut(float t, float rate) { return std::pow(t, 1 / rate); }

// With rate 2, t = 0.25 gives u = 0.5 and 0.125; t = 0.75 gives u = 1.5 and 1 - 0.125 = 0.875.
float powerInOut(float t, float rate) {
    float u = t * 2;
    if (u < 1) return 0.5f * std::pow(u, rate);
    return 1 - 0.5f * std::pow(2 - u, rate);
}

float sineIn(float t) { return 1 - std::cos(t * pi / 2); }

float sineOut(float t) { return std::sin(t * pi / 2); }

float sineInOut(float t) { return 0.5f * (1 - std::cos(t * pi)); }

// At 0 the formula alone would leave 2^-10, about 0.001, so the end is returned outright.
float exponentialIn(float t) { return t == 0 ? 0 : std::exp2(10 * (t - 1)); }

float exponentialOut(float t) { return t == 1 ? 1 : 1 - std::exp2(-10 * t); }

float exponentialInOut(float t) {
    if (atAnEnd(t)) return t;
    if (t < 0.5f) return 0.5f * std::exp2(20 * t - 10);
    return 1 - 0.5f * std::exp2(10 - 20 * t);
}

namespace {

// Negative while t is below s / (s + 1), about 0.63 for s = 1.70158; exactly that dip is the
// overshoot.
float backInWith(float t, float s) { return t * t * ((s + 1) * t - s); }

}  // namespace

float backIn(float t) { return backInWith(t, backOvershoot); }

float backOut(float t) { return 1 - backInWith(1 - t, backOvershoot); }

float backInOut(float t) {
    const float s = backOvershoot * 1.525f;
    float u = t * 2;
    if (u < 1) return 0.5f * backInWith(u, s);
    return 1 - 0.5f * backInWith(2 - u, s);
}

// The period divides inside the wave, so it must not be zero.
float elasticIn(float t, float period) {
    if (atAnEnd(t)) return t;
    float u = t - 1;
    return -std::exp2(10 * u) * elasticWave(u, period);
}

float elasticOut(float t, float period) {
    if (atAnEnd(t)) return t;
    return std::exp2(-10 * t) * elasticWave(t, period) + 1;
}

float elasticInOut(float t, float period) {
    if (atAnEnd(t)) return t;
    // u runs from -1 to 1 with the jump at 0, where the wave is -1 and both halves give 0.5.
    float u = t * 2 - 1;
    if (u < 0) return -0.5f * std::exp2(10 * u) * elasticWave(u, period);
    return 0.5f * std::exp2(-10 * u) * elasticWave(u, period) + 1;
}

float bounceOut(float t) {
    // Four parabolas of the same curvature: the drop and three bounces, each lower than the last.
    constexpr float k = 7.5625f;
    constexpr float unit = 2.75f;
    if (t < 1 / unit) return k * t * t;
    if (t < 2 / unit) {
        // Shifts t to the middle of this bounce. At t = 1 / 2.75 the offset is -0.5 / 2.75, giving
        // 0.25 + 0.75 = 1, so it joins the drop without a step.
        t -= 1.5f / unit;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / unit) {
        t -= 2.25f / unit;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / unit;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(t * 2);
    return 0.5f * bounceOut(t * 2 - 1) + 0.5f;
}

}  // namespace engine::easing
