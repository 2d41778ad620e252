// Tints a picture with the batter colour.
//
// b_color is the colour already multiplied by the tint's strength, so black leaves the picture
// exactly as drawn. The strongest channel stands for that strength: the picture is multiplied
// by a factor that runs from white (no tint) towards the colour as the tint grows, which keeps
// the picture's shading. The vertex colour multiplies the result last, so fades still show.
precision mediump float;

varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec3 b_color;

void main() {
    vec4 picture = texture2D(u_texture, v_texCoord);
    float strength = max(b_color.r, max(b_color.g, b_color.b));
    vec3 factor = vec3(1.0 - strength) + b_color;
    gl_FragColor = v_colour * vec4(picture.rgb * factor, picture.a);
}
