#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One corner of a sprite's quad: where it is in the sprite's own space, where it samples the
// texture (u from the left edge, v from the top edge, both 0 to 1) and its colour (premultiplied
// by its alpha when the texture is).
struct SpriteVertex {
    Point position;
    float u = 0;
    float v = 0;
    Colour4 colour;
};

// The four corners a renderer draws for a sprite, as two triangles (bl, br, tl) and (br, tr, tl).
struct SpriteQuad {
    SpriteVertex bottomLeft;
    SpriteVertex bottomRight;
    SpriteVertex topLeft;
    SpriteVertex topRight;
};

}  // namespace engine
