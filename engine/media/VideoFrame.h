#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One decoded picture of a video: 4 bytes a pixel (red, green, blue, alpha), rows from the top.
struct VideoFrame {
    int width = 0;
    int height = 0;
    // When the picture is due, in seconds from the start of the video.
    double time = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
};

}  // namespace engine
