#pragma once

#include <cstddef>
#include <string>

#include "engine/base/RefCounted.h"

namespace engine {

class Renderer;
class TrueTypeLabel;

// The frame-statistics display: one line in the lower-left corner of the screen with the frame
// rate the director's dt gives and the draw calls and triangles of the frame before.
class FrameStatistics {
public:
    FrameStatistics();
    ~FrameStatistics();
    FrameStatistics(const FrameStatistics&) = delete;
    FrameStatistics& operator=(const FrameStatistics&) = delete;

    // The line for a frame of `dt` seconds after one of so many draw calls and triangles.
    static std::string describe(float dt, std::size_t drawCalls, std::size_t triangles);
    // Submits the line over everything else of the frame.
    void draw(Renderer& renderer, float dt, std::size_t drawCalls, std::size_t triangles);

private:
    Retained<TrueTypeLabel> label_;
};

}  // namespace engine
