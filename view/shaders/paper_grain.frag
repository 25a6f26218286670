// The paper's fibre over the whole picture: darkens a little where the fibre texture is dark, as a
// multiply at low strength would.
uniform sampler2D paper_tex;
layout(location = 0) out vec4 frag_colour;

const float STRENGTH = 0.35;
const float TILE = 512.0;

void main() {
    float fibre = texture(paper_tex, gl_FragCoord.xy / TILE).r;
    frag_colour = vec4(0.0, 0.0, 0.0, STRENGTH * (1.0 - fibre));
}
