// Dyes a picture: its luminance is multiplied by b_color, so light areas take the colour and
// shading stays.
precision mediump float;

varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec3 b_color;

void main() {
    vec4 picture = texture2D(u_texture, v_texCoord);
    float grey = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = v_colour * vec4(grey * b_color, picture.a);
}
