// The sprite's shape in the colour it is drawn with: the shadows and pale rims behind the paper figures.
in vec2 v_texcoord;
in vec4 v_colour;
layout(location = 0) out vec4 frag_colour;
uniform sampler2D u_texture;

void main() {
    frag_colour = v_colour * texture(u_texture, v_texcoord).a;
}
