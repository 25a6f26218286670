// The terrain grid as cut card. Works in grid pixels: the live grid (mask_soft, filtered) gives the shape
// and kind of what is solid now, the static image what was solid and enclosed at set-up and how deep each
// pixel lies below an open top, the hazard image the water and lava depth codes and the one-way marks.
// debug_mode: 0 the terrain, 1 the raw channels, 2 the liquid surfaces drawn over the figures.
uniform sampler2D paper_tex;
uniform sampler2D noise_tex;
uniform sampler2D mask_tex;
uniform sampler2D mask_soft;
uniform sampler2D static_tex;
uniform sampler2D hazard_tex;
uniform sampler2D hazard_soft;
uniform vec2 mask_size;
uniform float band_offset;
uniform float sim_time;
uniform float debug_mode;
uniform vec3 TERRA;
uniform vec3 TERRA_DARK;
uniform vec3 OCHRE;
uniform vec3 OCHRE_LIGHT;
uniform vec3 SAND;
uniform vec3 TUNNEL;
uniform vec3 TUNNEL_DARK;
uniform vec3 CAVE;
uniform vec3 GRASS_TOP;
uniform vec3 GRASS;
uniform vec3 GRASS_LIT;
uniform vec3 GRASS_DARK;

in vec2 v_texcoord;
in vec4 v_colour;
layout(location = 0) out vec4 frag_colour;

// Hazards keep their own colours in every theme so they read the same everywhere.
const vec3 STEEL = vec3(0.62, 0.65, 0.69);
const vec3 STEEL_SEAM = vec3(0.34, 0.37, 0.42);
const vec3 WATER_TOP = vec3(0.36, 0.64, 0.88);
const vec3 WATER_DEEP = vec3(0.10, 0.29, 0.60);
const vec3 FOAM = vec3(0.86, 0.95, 1.0);
const vec3 LAVA_HOT = vec3(1.0, 0.70, 0.20);
const vec3 LAVA_DEEP = vec3(0.90, 0.28, 0.07);
const vec3 LAVA_CRUST = vec3(0.40, 0.11, 0.07);
const vec3 LAVA_GLOW = vec3(1.0, 0.52, 0.14);
// Each one-way direction has a card of its own and a pale arrow on it.
const vec3 LEFT_CARD = vec3(0.22, 0.56, 0.50);
const vec3 LEFT_ARROW = vec3(0.84, 0.98, 0.90);
const vec3 RIGHT_CARD = vec3(0.55, 0.33, 0.66);
const vec3 RIGHT_ARROW = vec3(0.98, 0.88, 1.0);
// Arrows sit in tiles this large, every other row of tiles shifted by half a tile.
const vec2 ARROW_TILE = vec2(12.0, 10.0);
const vec2 STEEL_PLATE = vec2(16.0, 10.0);

float hash(float n) {
    n = fract(n * 0.1031);
    n *= n + 33.33;
    return fract(n * (n + n));
}

// Without a sine: the software rasteriser evaluates one as a long polynomial.
float hash2(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

// Smooth value noise from -0.5 to 0.5 at a grid point, computed rather than looked up: in a software
// rasteriser every texture read costs more than this arithmetic.
float noise_at(vec2 p) {
    vec2 x = p / 11.0;
    vec2 cell = floor(x);
    vec2 f = x - cell;
    f = f * f * (3.0 - 2.0 * f);
    float top = mix(hash2(cell), hash2(cell + vec2(1.0, 0.0)), f.x);
    float bottom = mix(hash2(cell + vec2(0.0, 1.0)), hash2(cell + vec2(1.0, 1.0)), f.x);
    return mix(top, bottom, f.y) - 0.5;
}

vec2 grid_uv(vec2 p) { return p / mask_size; }

// The live grid smoothed at a mip level, so that one sample says how much solid lies around a point.
float solid_around(vec2 p, float level) { return textureLod(mask_soft, grid_uv(p), level).r; }

vec4 over(vec4 below, vec3 colour, float alpha) { return vec4(colour * alpha, alpha) + below * (1.0 - alpha); }

// Coverage of an edge where `d` crosses 0, one screen pixel wide.
float edge(float d) {
    float width = max(fwidth(d), 0.02);
    return clamp(d / width + 0.5, 0.0, 1.0);
}

// Grey card plates with dark seams, a light top-left fold and a rivet in each corner.
vec3 steel_look(vec2 p) {
    vec2 plate = floor(p / STEEL_PLATE);
    vec2 local = p - plate * STEEL_PLATE;
    vec3 colour = STEEL * (1.06 - 0.1 * local.y / STEEL_PLATE.y + 0.05 * hash(plate.x * 7.0 + plate.y * 13.0));
    colour = mix(colour, STEEL * 1.22, edge(1.0 - local.y) + edge(1.0 - local.x) * 0.6);
    colour = mix(colour, STEEL_SEAM, max(edge(local.x - (STEEL_PLATE.x - 1.0)), edge(local.y - (STEEL_PLATE.y - 1.0))));
    vec2 corner = vec2(local.x < STEEL_PLATE.x * 0.5 ? 3.0 : STEEL_PLATE.x - 4.0,
                       local.y < STEEL_PLATE.y * 0.5 ? 3.0 : STEEL_PLATE.y - 4.0);
    vec2 to_rivet = local - corner;
    colour = mix(colour, STEEL_SEAM, edge(1.25 - length(to_rivet - vec2(0.45))) * 0.8);
    colour = mix(colour, STEEL * 1.35, edge(1.0 - length(to_rivet)));
    return colour;
}

// Builders' bricks as paper strips laid one on another: each strip its own shade, lit on top, shadowed below.
vec3 brick_look(vec2 p) {
    float row = floor(p.y);
    float across = p.y - row;
    float segment = floor((p.x + band_offset) / 6.0);
    vec3 colour = mix(OCHRE_LIGHT, SAND, hash(row)) * (0.95 + 0.08 * hash(row * 7.1 + segment));
    colour *= mix(1.08, 0.8, smoothstep(0.45, 1.0, across));
    return colour;
}

// How much of a one-way arrow covers the point; the tip points left when `left` is 1.
float arrow(vec2 p, float left) {
    float tile_row = floor(p.y / ARROW_TILE.y);
    vec2 shifted = vec2(p.x + ARROW_TILE.x * 0.5 * mod(tile_row, 2.0), p.y);
    vec2 local = mod(shifted, ARROW_TILE) - ARROW_TILE * 0.5;
    local.x = mix(local.x, -local.x, left);
    float head = max(abs(local.y) - (4.3 - local.x) * 0.85, 0.6 - local.x);
    float shaft = max(abs(local.y) - 0.85, max(-4.2 - local.x, local.x - 1.0));
    return edge(-min(head, shaft));
}

// Dirt as stacked card: a light outer layer over two deeper, darker ones, each inset and shadowed by the
// one above it; turf and a torn light rim on open tops.
vec3 dirt_look(vec2 q, float n, float depth, float lit_edge, float near_edge, float far_edge) {
    // The layers' cut lines wobble near their edges only, so that deep card stays even.
    near_edge += n * 2.0 * (1.0 - near_edge);
    far_edge += n * 0.8 * (1.0 - far_edge);
    float middle = edge((near_edge - 0.86) * 8.0);
    float core = edge((far_edge - 0.93) * 16.0);
    vec3 colour = mix(OCHRE, TERRA, middle);
    colour *= 1.0 - 0.2 * middle * (1.0 - smoothstep(0.86, 0.94, near_edge));
    colour = mix(colour, TERRA_DARK, core);
    colour *= 1.0 - 0.18 * core * (1.0 - smoothstep(0.93, 0.975, far_edge));
    colour *= 0.97 + 0.06 * (n + 0.5);
    // Open tops: turf, then a torn light rim, fading into the card below.
    float turf = 3.2 + n * 2.6;
    vec3 top = mix(mix(GRASS_TOP, GRASS_LIT, smoothstep(0.0, 1.2, depth)), GRASS, smoothstep(1.2, turf, depth));
    top = mix(top, GRASS_DARK, edge(depth - turf + 0.7));
    vec3 rim = mix(SAND, OCHRE_LIGHT, smoothstep(turf + 0.8, turf + 4.0, depth));
    top = mix(top, rim, edge(depth - turf));
    colour = mix(top, colour, smoothstep(turf + 2.5, 12.0, depth));
    // Cut edges facing the light get a fibrous lighter rim.
    return mix(colour, SAND, 0.55 * smoothstep(0.12, 0.4, lit_edge + n * 0.5));
}

// `around` is how much of the wide neighbourhood is solid: deep inside, no edge is near enough to look up.
vec3 solid_look(vec2 p, vec2 q, vec4 soft, vec4 was, float n, float around) {
    // The filtered depth over the pixels that were solid only; bricks laid since set-up have none.
    float depth = was.r > 0.01 ? was.a / was.r * 255.0 / 16.0 : 16.0;
    float lit_edge = 0.0;
    float near_edge = 1.0;
    if (around < 0.995) {
        near_edge = solid_around(q + vec2(-1.0, -1.3), 1.5);
        lit_edge = 1.0 - near_edge;
    }
    vec3 colour = dirt_look(q, n, depth, lit_edge, near_edge, around);
    float solid = max(soft.r, 0.001);
    // Only where some special code lies within a pixel can there be one-way terrain.
    if (soft.a * 255.0 > 0.5) {
        vec4 hazard = textureLod(hazard_soft, grid_uv(q), 0.0);
        float one_way = clamp(max(hazard.b, hazard.a) / solid, 0.0, 1.0);
        float left = step(hazard.a, hazard.b);
        vec3 card = mix(mix(RIGHT_CARD, LEFT_CARD, left), colour, 0.2) * (0.92 + 0.16 * n);
        vec3 ink = mix(RIGHT_ARROW, LEFT_ARROW, left);
        card = mix(card, card * 0.6, arrow(p - vec2(0.5, 0.6), left) * 0.7);
        card = mix(card, ink, arrow(p, left));
        colour = mix(colour, mix(card, SAND, 0.4 * smoothstep(0.12, 0.4, lit_edge)), one_way);
    }
    float brick = soft.b / solid;
    if (brick > 0.004) colour = mix(colour, brick_look(q), min(brick, 1.0));
    float steel = soft.g / solid;
    if (steel > 0.004) colour = mix(colour, steel_look(p) * (1.0 + 0.18 * smoothstep(0.1, 0.4, lit_edge)), min(steel, 1.0));
    return colour;
}

// The water or lava surface's height above the smooth depth code, moving with time.
float wave(vec2 q, float speed) {
    return 0.55 * sin(q.x * 0.23 + sim_time * 0.31 * speed) + 0.35 * sin(q.x * 0.097 - sim_time * 0.17 * speed + 1.3);
}

// Depth below the moving surface in pixels for a depth code (0 to 1 as sampled), negative above it.
float below_surface(float code, vec2 q, float speed) { return (code * 255.0 - 128.0) / 12.0 - 0.5 - 0.7 * wave(q, speed); }

// Water: blue, deeper darker, with drifting light ripples and a pale moving surface; mist above it.
vec4 water(vec4 below, vec2 q, float code, float n, float body_alpha, float mist) {
    if (code <= 0.0) return below;
    float depth = below_surface(code, q, 1.0);
    float inside = edge(depth);
    vec3 colour = mix(WATER_TOP, WATER_DEEP, clamp(depth / 12.0, 0.0, 1.0));
    float ripple = sin(q.x * 0.31 + q.y * 0.9 + sim_time * 0.22 + n * 7.0);
    colour = mix(colour, FOAM, 0.35 * smoothstep(0.88, 0.98, ripple) * smoothstep(2.0, 4.0, depth));
    float foam = 1.0 - smoothstep(0.6, 1.6, depth);
    colour = mix(colour, FOAM, foam);
    vec4 result = over(below, vec3(0.7, 0.86, 0.95), mist * clamp(1.0 + depth / 10.0, 0.0, 1.0) * (1.0 - inside));
    return over(result, colour, inside * mix(body_alpha, 0.95, foam));
}

// Lava: hot orange with slow dark crust and a bright moving surface; a warm glow above it.
vec4 lava(vec4 below, vec2 q, float code, float n, float body_alpha, float glow) {
    if (code <= 0.0) return below;
    float depth = below_surface(code, q, 0.45);
    float inside = edge(depth);
    vec3 colour = mix(LAVA_HOT, LAVA_DEEP, clamp(depth / 14.0, 0.0, 1.0));
    float crust = smoothstep(0.2, 0.3, n + 0.1 * sin(sim_time * 0.05 + q.x * 0.07 + q.y * 0.05));
    colour = mix(colour, LAVA_CRUST, crust * 0.6 * smoothstep(1.5, 3.0, depth));
    float skin = 1.0 - smoothstep(0.5, 1.8, depth);
    colour = mix(colour, vec3(1.0, 0.9, 0.5), skin);
    float flicker = 0.85 + 0.15 * sin(sim_time * 0.4 + q.x * 0.11);
    float halo = clamp(1.0 + depth / 10.0, 0.0, 1.0);
    vec4 result = over(below, LAVA_GLOW, glow * halo * halo * flicker * (1.0 - inside));
    return over(result, colour, inside * mix(body_alpha, 1.0, skin));
}

// How much of the air straight above and below `q`, up to 32 pixels each way or to the first terrain, is
// cave. Air between a distant roof and floor is marked as cave only in a band halfway between them; that
// band, with open air over and under it, is no cave to a player and must not read as a dark slab.
float cave_side(vec2 q, vec2 direction) {
    for (int step = 1; step <= 4; ++step) {
        vec4 was = texture(static_tex, grid_uv(q + direction * (8.0 * float(step))));
        if (was.r > 0.5) return 1.0;
        if (was.g < 0.5) return float(step - 1) / 4.0;
    }
    return 1.0;
}

float cave_walls(vec2 q) { return min(cave_side(q, vec2(0.0, -1.0)), cave_side(q, vec2(0.0, 1.0))); }

// Air: the terrain's shadow on what lies behind, enclosed caves, and tunnels carved since set-up.
vec4 air_look(vec2 q, vec4 was, float n) {
    float shade = solid_around(q + vec2(-2.2, -3.0), 1.5);
    vec4 colour = vec4(0.0, 0.0, 0.0, 0.3 * shade);
    float cave_share = smoothstep(0.3, 0.7, was.g);
    if (cave_share > 0.0) cave_share *= smoothstep(0.2, 0.8, cave_walls(q));
    vec3 cave = CAVE * (0.88 + 0.3 * n) * (1.0 - 0.35 * shade);
    colour = over(colour, cave, 0.94 * cave_share);
    vec3 tunnel = mix(TUNNEL, TUNNEL_DARK, clamp(shade * 1.15 + n * 0.35, 0.0, 1.0));
    return over(colour, tunnel, smoothstep(0.3, 0.7, was.r));
}

vec4 raw_channels(vec2 p) {
    ivec2 cell = clamp(ivec2(floor(p)), ivec2(0), ivec2(mask_size) - 1);
    vec4 live = texelFetch(mask_tex, cell, 0);
    vec4 was = texelFetch(static_tex, cell, 0);
    vec4 hazard = texelFetch(hazard_tex, cell, 0);
    vec3 colour = live.rgb;
    colour = max(colour, vec3(0.0, 0.0, 0.45) * was.g);
    colour = max(colour, vec3(0.35) * was.r * (1.0 - live.r));
    colour = max(colour, vec3(0.0, 0.45, 1.0) * hazard.r);
    colour = max(colour, vec3(1.0, 0.55, 0.0) * hazard.g);
    colour = max(colour, vec3(0.0, 1.0, 1.0) * hazard.b * 0.8);
    colour = max(colour, vec3(0.6, 1.0, 0.2) * hazard.a * 0.8);
    float shown = max(max(colour.r, colour.g), colour.b) > 0.0 ? 1.0 : 0.0;
    return vec4(colour * shown, shown);
}

void main() {
    vec2 p = v_texcoord * mask_size;
    if (debug_mode > 0.5 && debug_mode < 1.5) {
        frag_colour = raw_channels(p) * v_colour.a;
        return;
    }
    // Far out in the open, with no terrain, cave, tunnel or liquid near, there is nothing to paint. The
    // wide look-up's alpha is the live codes around: liquids (and one-way terrain) within its reach.
    vec4 around = textureLod(mask_soft, v_texcoord, 4.0);
    vec4 was = texture(static_tex, v_texcoord);
    if (around.r + around.a + was.r + was.g < 0.002) {
        frag_colour = vec4(0.0);
        return;
    }
    float n = noise_at(p);
    // Cut lines wobble a little, as if cut by hand.
    vec2 q = p + vec2(n, -n) * 1.6;
    vec2 uq = grid_uv(q);
    vec4 soft = textureLod(mask_soft, uq, 0.0);
    float solid = edge(soft.r - 0.5);
    vec4 colour = vec4(0.0);
    if (debug_mode > 1.5) {
        if (around.a > 0.0) {
            vec4 hazard = textureLod(hazard_soft, uq, 0.0);
            colour = water(colour, q, hazard.r, n, 0.3, 0.0);
            colour = lava(colour, q, hazard.g, n, 0.5, 0.22);
        }
        frag_colour = colour * (1.0 - solid) * v_colour.a;
        return;
    }
    if (solid < 1.0) {
        colour = air_look(q, was, n);
        if (around.a > 0.0) {
            vec4 hazard = textureLod(hazard_soft, uq, 0.0);
            colour = water(colour, q, hazard.r, n, 0.78, 0.12);
            colour = lava(colour, q, hazard.g, n, 1.0, 0.5);
        }
    }
    if (solid > 0.0) colour = mix(colour, vec4(solid_look(p, q, soft, was, n, around.r), 1.0), solid);
    colour.rgb *= mix(0.9, 1.03, textureLod(paper_tex, p / 160.0, 0.0).r);
    frag_colour = colour * v_colour.a;
}
