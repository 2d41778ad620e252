/*
 * Holds GLSL ES source as plain strings, to be compiled elsewhere. A vertex and a fragment text
 * work together when their varyings match: those that pass `v_texCoord` suit the textured
 * fragments, and the colour-only pair does without it.
 */
#include "engine/render/BuiltinShaders.h"

namespace engine {
namespace builtin_shaders {

const char* const positionTextureColourVertex = R"(
attribute vec4 a_position;
attribute vec4 a_colour;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_colour = a_colour;
    v_texCoord = a_texCoord;
}
)";

// With no model-view matrix in the uniforms, quads of differently placed nodes can share one draw
// call.
const char* const positionTextureColourNoMvpVertex = R"(
attribute vec4 a_position;
attribute vec4 a_colour;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_colour = a_colour;
    v_texCoord = a_texCoord;
}
)";

const char* const positionTextureColourFragment = R"(
precision mediump float;
varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_colour * texture2D(u_texture, v_texCoord);
}
)";

const char* const positionColourVertex = R"(
attribute vec4 a_position;
attribute vec4 a_colour;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_colour;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_colour = a_colour;
}
)";

const char* const positionColourFragment = R"(
precision mediump float;
varying lowp vec4 v_colour;
void main() {
    gl_FragColor = v_colour;
}
)";

// GLSL ES gives fragment shaders no default float precision, so the threshold and the local colour
// need the `precision` line to compile. With a threshold of 0.5, a vertex alpha of 0.5 and a
// texture alpha of 0.8 give 0.4, and the fragment is dropped; a dropped fragment leaves the
// stencil buffer unchanged too.
const char* const alphaTestFragment = R"(
precision mediump float;
varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 colour = v_colour * texture2D(u_texture, v_texCoord);
    if (colour.a <= u_alphaThreshold) discard;
    gl_FragColor = colour;
}
)";

}  // namespace builtin_shaders
}  // namespace engine
