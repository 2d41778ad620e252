/*
 * Reads pixels with glReadPixels, then swaps rows in place to put the top row first; a zero or
 * negative size returns an empty vector before any GL call.
 */
#include "engine/render/FramebufferPixels.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

namespace engine {

std::vector<unsigned char> readFramebufferPixels(unsigned framebuffer, int width, int height) {
    std::size_t stride = static_cast<std::size_t>(std::max(0, width)) * 4;
    std::vector<unsigned char> rgba(stride * static_cast<std::size_t>(std::max(0, height)), 0);
    if (rgba.empty()) return rgba;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Each swap settles two rows, so half the height is enough: at height 5, rows 0 and 4 swap,
    // then 1 and 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        auto top = rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride);
        auto bottom = rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * stride);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(stride), bottom);
    }
    return rgba;
}

}  // namespace engine
