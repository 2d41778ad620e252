#pragma once

#include "engine/scene/RenderQuad.h"

namespace engine {

// One corner of a sprite's quad: the renderer's own vertex, so a sprite's corners go to the
// renderer as they are.
using SpriteVertex = RenderVertex;

// The four corners a renderer draws for a sprite, as two triangles (bl, br, tl) and (br, tr, tl).
using SpriteQuad = RenderQuad;

}  // namespace engine
