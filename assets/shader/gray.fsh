// Draws a picture in shades of grey (the luminance of its colours), keeping its alpha.
precision mediump float;

varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;

void main() {
    vec4 picture = texture2D(u_texture, v_texCoord);
    float grey = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = v_colour * vec4(vec3(grey), picture.a);
}
