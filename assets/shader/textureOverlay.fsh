// Lays b_color over a picture in proportion to the picture's own brightness, keeping its alpha.
precision mediump float;

varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec3 b_color;

void main() {
    vec4 picture = texture2D(u_texture, v_texCoord);
    vec3 overlaid = mix(picture.rgb, b_color, 0.5 * dot(picture.rgb, vec3(0.333)));
    gl_FragColor = v_colour * vec4(overlaid, picture.a);
}
