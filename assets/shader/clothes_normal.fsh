// Draws a picture as it is, multiplied by the vertex colour.
precision mediump float;

varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;

void main() {
    gl_FragColor = v_colour * texture2D(u_texture, v_texCoord);
}
