#pragma once

namespace engine::easing {

// Easing curves: each maps progress t from 0 to 1 onto eased progress, 0 at 0 and 1 at 1. "In"
// curves start slowly, "out" curves end slowly, "in-out" curves do both, each half a scaled
// copy of the in and out curves. Back and elastic curves overshoot on the way.

// t^rate.
float powerIn(float t, float rate);
// t^(1/rate).
float powerOut(float t, float rate);
// powerIn on the first half, its mirror image on the second.
float powerInOut(float t, float rate);

// 1 − cos(t·π/2).
float sineIn(float t);
// sin(t·π/2).
float sineOut(float t);
// (1 − cos(t·π)) / 2.
float sineInOut(float t);

// 2^(10(t − 1)), and exactly 0 at 0.
float exponentialIn(float t);
// 1 − 2^(−10t), and exactly 1 at 1.
float exponentialOut(float t);
// The two exponential halves, exactly 0 at 0 and 1 at 1.
float exponentialInOut(float t);

// The overshoot of the back curves, which dip about 10% below 0 (or rise as far above 1).
constexpr float backOvershoot = 1.70158f;
// t²((s + 1)t − s) with s the overshoot.
float backIn(float t);
// The mirror image of backIn: 1 − backIn(1 − t).
float backOut(float t);
// backIn and backOut halves with the overshoot scaled by 1.525.
float backInOut(float t);

// −2^(10(t − 1))·sin((t − 1 − p/4)·2π/p) for the period p; exactly 0 at 0 and 1 at 1.
float elasticIn(float t, float period);
// 2^(−10t)·sin((t − p/4)·2π/p) + 1; exactly 0 at 0 and 1 at 1.
float elasticOut(float t, float period);
// elasticIn and elasticOut halves; exactly 0 at 0 and 1 at 1.
float elasticInOut(float t, float period);

// The mirror image of bounceOut: 1 − bounceOut(1 − t).
float bounceIn(float t);
// A ball dropped on the floor: a parabola up to 1 and three smaller bounces back to it.
float bounceOut(float t);
// bounceIn and bounceOut halves.
float bounceInOut(float t);

}  // namespace engine::easing
