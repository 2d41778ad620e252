#pragma once

#include <cstdint>

namespace engine {

// Turns the times of successive frames into the step each frame moves the game on by: the real
// time since the frame before, never negative and at most `maxStep`, so that a stall (a slow
// disk, a debugger, a host that held the frames back) moves the game on by one short step
// instead of a leap. Every host's frame loop measures its frames with one.
class FrameClock {
public:
    // The longest step one frame may take, in seconds.
    static constexpr float maxStep = 0.1f;

    // The step for a frame that starts at `nanoseconds` on a monotonic clock; the first frame
    // after construction or `restart` takes no time.
    float step(std::int64_t nanoseconds);
    // The next frame starts afresh: the time until then does not count (the app was away).
    void restart() { started_ = false; }

private:
    bool started_ = false;
    std::int64_t last_ = 0;
};

}  // namespace engine
