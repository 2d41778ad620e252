// The vertex stage of every sprite shader of the game: the engine's three sprite attributes
// in, the texture coordinate and the vertex colour (which carries the sprite's opacity) out.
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
