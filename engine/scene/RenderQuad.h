#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

// One corner of something drawn: where it is in the space it is submitted in, where it samples
// the texture (u from the left edge, v from the top edge, both 0 to 1) and its colour
// (premultiplied by its alpha when the texture is).
struct RenderVertex {
    Point position;
    float u = 0;
    float v = 0;
    Colour4 colour;
};

// The four corners of a quad, drawn as two triangles (bl, br, tl) and (br, tr, tl).
struct RenderQuad {
    RenderVertex bottomLeft;
    RenderVertex bottomRight;
    RenderVertex topLeft;
    RenderVertex topRight;
};

// A colour with its channels multiplied by its alpha, as premultiplied drawing wants it.
Colour4 premultipliedColour(const Colour3& colour, std::uint8_t alpha);

// A quad covering `area` in one colour, sampling the texture region between the two corners
// (u and v of the top-left corner, then of the bottom-right one).
RenderQuad makeRectQuad(const Rect& area, const Colour4& colour, float leftU = 0, float topV = 0, float rightU = 1,
                        float bottomV = 1);

}  // namespace engine
