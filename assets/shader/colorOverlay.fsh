// Tints a picture with the batter colour.
//
// b_color is the colour already multiplied by the tint's strength, and b_alpha is that strength.
// The picture is multiplied by a factor that runs from white (no tint) at strength 0 to the
// colour itself at strength 1, so a full tint shows the batter colour shaded by the picture and
// a grey tint darkens it. A black b_color leaves the picture as drawn whatever the strength:
// the batter starts untinted, and the uniforms read zero until the first tint is sent. The vertex
// colour multiplies the result last, so fades still show.
precision mediump float;

varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec3 b_color;
uniform float b_alpha;

void main() {
    vec4 picture = texture2D(u_texture, v_texCoord);
    float tinted = any(greaterThan(b_color, vec3(0.0))) ? 1.0 : 0.0;
    float strength = clamp(b_alpha, 0.0, 1.0) * tinted;
    vec3 factor = vec3(1.0 - strength) + b_color;
    gl_FragColor = v_colour * vec4(picture.rgb * factor, picture.a);
}
