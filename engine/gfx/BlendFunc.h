#pragma once

namespace engine {

// How a picture blends with what is under it: the GL source and destination factors, kept as
// plain integers (the GL enum values) so that nothing headless needs the GL headers.
struct BlendFunc {
    static constexpr int zero = 0;                   // GL_ZERO
    static constexpr int one = 1;                    // GL_ONE
    static constexpr int srcAlpha = 0x0302;          // GL_SRC_ALPHA
    static constexpr int oneMinusSrcAlpha = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    static constexpr int dstColour = 0x0306;         // GL_DST_COLOR

    int src = one;
    int dst = oneMinusSrcAlpha;

    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }

    // Pictures whose colours are premultiplied by their alpha (the default).
    static constexpr BlendFunc alphaPremultiplied() { return {one, oneMinusSrcAlpha}; }
    // Pictures with straight alpha.
    static constexpr BlendFunc alphaNonPremultiplied() { return {srcAlpha, oneMinusSrcAlpha}; }
    // Adds the picture's light to what is under it.
    static constexpr BlendFunc additive() { return {srcAlpha, one}; }
    // Replaces what is under it.
    static constexpr BlendFunc disable() { return {one, zero}; }
};

}  // namespace engine
