/*
 * One draw collects the shadow, the border, the fill and a feathered rim in a single
 * RoundedRectMesh, back to front, and sends it to the canvas at the end. Sizes are in interface
 * units; the canvas transform's scale decides only the feather width and how finely corners are
 * cut.
 */
#include "platform/ui/flat_style_box.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/canvas.h"
#include "platform/ui/rounded_rect_mesh.h"

namespace foldwick::ui {

namespace {

Colour clear(Colour colour) { return colour.with_alpha(0.0f); }

float widest(const Edges& edges) { return std::max({edges.left, edges.top, edges.right, edges.bottom}); }

}  // namespace

// Enough steps that a corner's chords stay within about a screen pixel of its arc.
int FlatStyleBox::corner_segments(float screen_scale) const {
    // Radius 8 with no shadow at scale 1 gives sqrt(9) * 1.5 = 4.5, so 5 segments; the clamp
    // bounds the cost of very large corners.
    const float radius = (corner_radius + shadow_size + 1.0f) * screen_scale;
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(radius) * 1.5f)), 2, 24);
}

void FlatStyleBox::draw(Canvas& canvas, FloatRect rect) const {
    // The floor keeps the division below finite: a feather is one screen pixel in units, 0.5 at
    // scale 2 and at most 100.
    const float screen_scale = std::max(canvas.current_transform().average_scale(), 0.01f);
    const float feather = is_smoothed ? 1.0f / screen_scale : 0.0f;
    const int segments = corner_segments(screen_scale);
    RoundedRectMesh mesh;
    if (shadow_colour.a > 0.0f && (shadow_size > 0.0f || !(shadow_offset == Vec2{}))) {
        const FloatRect shade{rect.x + shadow_offset.x, rect.y + shadow_offset.y, rect.w, rect.h};
        const std::vector<Vec2> core = RoundedRectMesh::outline(shade, corner_radius, segments);
        // A shadow of size 0 that is only offset still gets the feather as its reach, so its edge
        // is smoothed like the box's.
        const float reach = std::max(shadow_size, feather);
        mesh.add_fill(core, shadow_colour);
        mesh.add_band(
            RoundedRectMesh::outline(Edges::all(reach).grow(shade), corner_radius + reach, segments), core,
            clear(shadow_colour), shadow_colour);
    }
    const bool has_border = border_colour.a > 0.0f && widest(border_widths) > 0.0f;
    const FloatRect inside = border_widths.shrink(rect);
    // The widest side sets the one inner radius: corner radius 8 with borders of 1 and 3 leaves 5.
    const float inner_radius = std::max(corner_radius - widest(border_widths), 0.0f);
    const std::vector<Vec2> inner = RoundedRectMesh::outline(inside, inner_radius, segments);
    // Without a visible border the outer edge is that of the fill, so the feather must follow the
    // inner shape and take the fill's colour.
    const FloatRect edge_rect = has_border ? rect : inside;
    const float edge_radius = has_border ? corner_radius : inner_radius;
    const Colour edge_colour = has_border ? border_colour : fill;
    const std::vector<Vec2> edge = RoundedRectMesh::outline(edge_rect, edge_radius, segments);
    if (has_border) mesh.add_band(edge, inner, border_colour, border_colour);
    mesh.add_fill(inner, fill);
    if (feather > 0.0f) {
        const std::vector<Vec2> halo =
            RoundedRectMesh::outline(Edges::all(feather).grow(edge_rect), edge_radius + feather, segments);
        mesh.add_band(halo, edge, clear(edge_colour), edge_colour);
    }
    mesh.draw(canvas);
}

}  // namespace foldwick::ui
