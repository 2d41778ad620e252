#pragma once

namespace engine {

// The source texts of the engine's own shaders. Every vertex shader takes the engine's standard
// attributes (see `GlProgram`): vec4 a_position, vec4 a_colour, vec2 a_texCoord.
namespace builtin_shaders {

// Position, texture coordinate and colour through u_mvpMatrix (projection × model-view).
extern const char* const positionTextureColourVertex;
// Position, texture coordinate and colour through u_projection alone: the vertices come already
// in the target's space, as the renderer batches them. The default sprite program's vertex shader.
extern const char* const positionTextureColourNoMvpVertex;
// The vertex colour times the texture sample of u_texture.
extern const char* const positionTextureColourFragment;
// Position and colour through u_mvpMatrix.
extern const char* const positionColourVertex;
// The vertex colour alone.
extern const char* const positionColourFragment;
// The vertex colour times the texture sample, discarded where its alpha is at or below the
// float uniform u_alphaThreshold (stencil masks that count only the opaque parts).
extern const char* const alphaTestFragment;

}  // namespace builtin_shaders
}  // namespace engine
