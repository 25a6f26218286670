/*
 * Plants grass tufts on chosen surface points and turns them into one triangle batch. The setup
 * step fixes each tuft's place and seed; from then on, blade shapes are computed afresh from seed,
 * blade index and time, so nothing random or per-blade is stored. Drawing first asks for a
 * rebuild, which is skipped while time and grid version match the last build. Tufts whose ground
 * has gone are passed over, not erased, so they show again if their pixel becomes exposed once
 * more.
 */
#include "view/paper_grass.h"

#include <cmath>

#include "platform/gfx/canvas.h"
#include "sim/terrain_mask.h"

namespace foldwick {

namespace {

// The % operator keeps the dividend's sign, so a negative rest is shifted up: -7 with divisor 5
// gives -2, then 3. The divisor must be positive.
int positive_modulo(long long value, int divisor) {
    const long long rest = value % divisor;
    return static_cast<int>(rest < 0 ? rest + divisor : rest);
}

Colour mixed(Colour from, Colour to, float share) {
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
            from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share};
}

}  // namespace

void PaperGrass::setup(const TerrainMask& terrain, std::span<const Point> surface) {
    mask = &terrain;
    tufts.clear();
    for (const Point point : surface) {
        // The position alone decides the seed, so the same surface always grows the same grass.
        // Point (3, 2) gives 233215, seed 215, which is below DENSITY and is planted with four
        // blades.
        const int seed = positive_modulo(7919LL * point.x + 104729LL * point.y, 1000);
        if (seed < DENSITY) tufts.push_back({point.x, point.y, seed});
    }
    queue_redraw();
}

bool PaperGrass::tuft_visible(const Tuft& tuft) const {
    return mask != nullptr && mask->is_solid(tuft.x, tuft.y) && !mask->is_solid(tuft.x, tuft.y - 1);
}

Vec2 PaperGrass::blade_tip(const Tuft& tuft, int blade_index) const { return blade(tuft, blade_index).tip; }

bool PaperGrass::update_batch() {
    const int version = mask == nullptr ? -1 : mask->version();
    // After queue_redraw the stored time is empty and equals no number, which forces a rebuild.
    if (_drawn_time == time && _drawn_version == version) return false;
    _drawn_time = time;
    _drawn_version = version;
    _vertices.clear();
    _indices.clear();
    // Must come before blade(), which takes a remainder by the number of colours.
    if (colors.empty()) return true;
    for (const Tuft& tuft : tufts) {
        if (!tuft_visible(tuft)) continue;
        for (int index = 0; index < blade_count(tuft); ++index) {
            const Blade shape = blade(tuft, index);
            const Vec2 left_root = shape.root - Vec2{shape.half_width, 0.0f};
            const Vec2 left_mid = shape.mid - Vec2{0.55f * shape.half_width, 0.0f};
            add_polygon({left_root, left_mid, shape.tip, shape.mid + Vec2{0.55f * shape.half_width, 0.0f},
                         shape.root + Vec2{shape.half_width, 0.0f}},
                        shape.colour);
            // Added after the full blade so that it covers the left half, up to the centre line.
            add_polygon({left_root, left_mid, shape.tip, shape.mid, shape.root},
                        mixed(shape.colour, light, LIT_SHARE));
        }
    }
    return true;
}

void PaperGrass::draw(Canvas& canvas) {
    update_batch();
    if (!_indices.empty()) canvas.draw_triangles(_vertices, _indices);
}

// Each blade leans by its own fraction r, grows to 1.3 to 3.2 pixels and sways on two slow waves that
// travel along the ground.
PaperGrass::Blade PaperGrass::blade(const Tuft& tuft, int index) const {
    const float r = static_cast<float>(positive_modulo(31LL * tuft.seed + 17LL * index, 100)) / 100.0f;
    const float height =
        1.3f + 1.9f * static_cast<float>(positive_modulo(13LL * tuft.seed + 29LL * index, 100)) / 100.0f;
    const float sway = static_cast<float>((std::sin(0.23 * time + 0.045 * tuft.x + 0.9 * index) * 0.3 +
                                           std::sin(0.61 * time + 0.13 * tuft.x) * 0.08) *
                                          height);
    const float x = static_cast<float>(tuft.x) + 0.5f;
    const Vec2 tip{x + (r - 0.5f) * 1.6f + (r - 0.5f) * 0.9f + sway, static_cast<float>(tuft.y) - height};
    const Vec2 root{x + (r - 0.5f) * 1.6f, static_cast<float>(tuft.y) + 0.4f};
    // The middle sits 55% of the way up but only 40% of the way across (0.55 - 0.15), which bends
    // the blade.
    const Vec2 mid = root + (tip - root) * 0.55f + Vec2{-0.15f * (tip.x - root.x), 0.0f};
    const Colour colour = colors[static_cast<std::size_t>(
        positive_modulo(static_cast<long long>(tuft.seed) + index, static_cast<int>(colors.size())))];
    return {root, mid, tip, 0.3f + 0.18f * r, colour};
}

void PaperGrass::add_polygon(const std::array<Vec2, 5>& points, Colour colour) {
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    const std::uint32_t packed = colour.packed();
    for (const Vec2 point : points) _vertices.push_back({point.x, point.y, 0.0f, 0.0f, packed});
    // The corners count from zero within one blade, so they are shifted by the vertex count taken
    // before its points were added.
    for (const std::uint32_t corner : BLADE_INDICES) _indices.push_back(first + corner);
}

}  // namespace foldwick
