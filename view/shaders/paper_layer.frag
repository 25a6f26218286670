// A backdrop layer: the picture as drawn, faded towards the sky by its haze, a little more at its foot,
// where the distance's mist settles.
uniform sampler2D u_texture;
uniform float haze;
uniform vec3 haze_colour;
in vec2 v_texcoord;
in vec4 v_colour;
layout(location = 0) out vec4 frag_colour;

void main() {
    vec4 texel = texture(u_texture, v_texcoord) * v_colour;
    float amount = clamp(haze * (0.7 + 0.6 * v_texcoord.y), 0.0, 1.0);
    frag_colour = vec4(mix(texel.rgb, haze_colour * texel.a, amount), texel.a);
}
