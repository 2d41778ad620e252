#pragma once

#include <vector>

namespace engine {

// The pixels of a frame buffer of the current GL context as RGBA, top row first (GL keeps them
// bottom-up); the binding before the call is restored.
std::vector<unsigned char> readFramebufferPixels(unsigned framebuffer, int width, int height);

}  // namespace engine
