// The scene's light over everything: a warm glow falling from the top left, slow slanted rays through it,
// and the lightning's white flash, over the quad's texture coordinates (0 at the top). Adds light only, so
// it costs one plain pass.
uniform vec3 warm;
uniform float glow;
uniform float rays;
uniform float time;
uniform float flash;
in vec2 v_texcoord;
layout(location = 0) out vec4 frag_colour;

void main() {
    vec2 uv = v_texcoord;
    float height = uv.y;
    float fall = (1.0 - height) * (1.0 - height);
    float side = 1.0 - 0.5 * uv.x;
    float slant = uv.x * 7.0 + height * 3.0;
    float beams = max(sin(slant + time * 0.004) * sin(slant * 0.57 - time * 0.003), 0.0);
    vec3 light = warm * (glow * fall * side + rays * beams * fall);
    light += vec3(flash * 0.45 * (0.4 + 0.6 * fall));
    frag_colour = vec4(light, 0.0);
}
