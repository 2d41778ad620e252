/*
 * Builds the vertex data for rectangles: colours scaled by alpha, and corners paired with texture
 * coordinates.
 */
#include "engine/scene/RenderQuad.h"

namespace engine {

Colour4 premultipliedColour(const Colour3& colour, std::uint8_t alpha) {
    // The product is computed as int, so it cannot overflow; the division truncates: 200 at alpha
    // 128 gives 100.
    auto scaled = [alpha](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * alpha / 255); };
    return {scaled(colour.r), scaled(colour.g), scaled(colour.b), alpha};
}

RenderQuad makeRectQuad(const Rect& area, const Colour4& colour, float leftU, float topV, float rightU, float bottomV) {
    RenderQuad quad;
    // Position y grows upwards but v downwards, so the minY corners take bottomV.
    quad.bottomLeft = {{area.minX(), area.minY()}, leftU, bottomV, colour};
    quad.bottomRight = {{area.maxX(), area.minY()}, rightU, bottomV, colour};
    quad.topLeft = {{area.minX(), area.maxY()}, leftU, topV, colour};
    quad.topRight = {{area.maxX(), area.maxY()}, rightU, topV, colour};
    return quad;
}

}  // namespace engine
