#pragma once

namespace engine {

// Time summed from the ticks' steps, for things that end after a duration.
//
// The steps are floats: sixty steps of 1/60 summed in float come to a hair under one second,
// which would end a one-second effect a tick late. The sum is kept in double and a duration
// counts as reached within a tolerance far below any frame.
class ElapsedTime {
public:
    // Differences below this many seconds are rounding, not time.
    static constexpr double tolerance = 1e-5;

    void reset() { seconds_ = 0; }
    void add(float dt) { seconds_ += dt; }
    double seconds() const { return seconds_; }
    // True once the summed time has reached `duration` seconds.
    bool hasReached(double duration) const { return reached(seconds_, duration); }
    // The same test for time summed elsewhere.
    static bool reached(double elapsed, double duration) { return elapsed + tolerance >= duration; }
    // The part of `duration` that has passed, from 0 to 1; 1 for a duration of 0 or less.
    float progressOf(double duration) const {
        if (duration <= 0 || hasReached(duration)) return 1.0f;
        return static_cast<float>(seconds_ / duration);
    }

private:
    double seconds_ = 0;
};

}  // namespace engine
