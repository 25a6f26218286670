/*
 * Paints flat card pieces one after another onto a cairo context, and can roughen a finished image
 * with paper grain. Laying a piece traces its outline three times: twice offset for the shadows,
 * then once in place for the lit card. A running piece count picks the noise behind each wobble,
 * so the order of laying affects how an edge is cut. The grain works on raw pixels without a
 * painter and changes only what was drawn before it runs.
 */
#include "tools/card_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace foldwick {

namespace {

// The wobble of a cut edge and the length of its waves, in logic pixels.
constexpr double WOBBLE = 0.05;
// Logic pixels of edge per unit of noise: an outline 9 long is read round a noise circle of
// circumference 10.
constexpr double WAVE = 0.9;
// Two offset copies make the shadow soft: a near dark one and a further pale one.
constexpr double SHADOW_NEAR = 0.07;
constexpr double SHADOW_FAR = 0.13;

}  // namespace

CardPainter::CardPainter(cairo_t* cr, std::uint32_t seed) : _cr(cr), _noise(seed) {}

void CardPainter::trace(const CardPiece& piece, double dx, double dy) {
    const std::vector<SheetPoint>& outline = piece.outline;
    const std::size_t count = outline.size();
    double length = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const SheetPoint& a = outline[i];
        const SheetPoint& b = outline[(i + 1) % count];
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    // Places this piece's noise circle. The count rises once per laid piece, so both shadows and
    // the card itself share one wobble.
    const double row = 37.0 * _pieces;
    const double radius = length / (2.0 * std::numbers::pi * WAVE);
    cairo_new_path(_cr);
    double s = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const SheetPoint& before = outline[(i + count - 1) % count];
        const SheetPoint& at = outline[i];
        const SheetPoint& after = outline[(i + 1) % count];
        const double nx = after.y - before.y;
        const double ny = before.x - after.x;
        // The floor avoids dividing by zero where both neighbours coincide; such a point is left
        // unpushed.
        const double norm = std::max(std::hypot(nx, ny), 1e-9);
        // Reaches a full turn just as the outline closes, so the wobble meets its own start
        // without a step.
        const double angle = 2.0 * std::numbers::pi * s / length;
        const double depth =
            (_noise.fractal(row + radius * std::cos(angle), row + radius * std::sin(angle), 2) - 0.5) * 2.0 *
            WOBBLE;
        cairo_line_to(_cr, at.x + dx + nx / norm * depth, at.y + dy + ny / norm * depth);
        s += std::hypot(after.x - at.x, after.y - at.y);
    }
    cairo_close_path(_cr);
}

void CardPainter::lay(const CardPiece& piece) {
    ++_pieces;
    cairo_save(_cr);
    // ATOP paints only where something is already drawn and keeps its alpha. Over opaque card the
    // two overlapping shadows cover 1 - 0.88 * 0.8 = 0.296.
    cairo_set_operator(_cr, CAIRO_OPERATOR_ATOP);
    for (const auto& [offset, opacity] : {std::pair{SHADOW_FAR, 0.12}, std::pair{SHADOW_NEAR, 0.2}}) {
        trace(piece, offset, offset * 1.25);
        cairo_set_source_rgba(_cr, 0.12, 0.07, 0.04, opacity);
        cairo_fill(_cr);
    }
    trace(piece, 0.0, 0.0);
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    // Read before the fill, which clears the path.
    cairo_path_extents(_cr, &left, &top, &right, &bottom);
    // Light from the top left: the piece's upper-left a touch lighter, its lower-right a touch darker.
    cairo_pattern_t* light = cairo_pattern_create_linear(left, top, left + (right - left) * 0.4, bottom);
    const PaperColour lit = piece.colour.plus(0.06);
    const PaperColour dim = piece.colour.plus(-0.07);
    cairo_pattern_add_color_stop_rgb(light, 0.0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(light, 1.0, dim.r, dim.g, dim.b);
    cairo_set_source(_cr, light);
    cairo_set_operator(_cr, piece.inlay ? CAIRO_OPERATOR_ATOP : CAIRO_OPERATOR_OVER);
    cairo_fill(_cr);
    cairo_pattern_destroy(light);
    cairo_restore(_cr);
}

void CardPainter::grain(cairo_surface_t* surface, std::uint32_t seed) {
    const PaperNoise noise(seed);
    // Cairo must finish pending drawing before the pixels are touched directly, and be told
    // afterwards that they changed.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
            auto* pixel = reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
            const std::uint32_t alpha = *pixel >> 24;
            if (alpha == 0) continue;
            // Fine grain and longer fibres running along x, a few percent of brightness.
            const double factor = 1.0 + (noise.fractal(x * 0.45, y * 0.45, 2) - 0.5) * 0.07 +
                                  (noise.value(x * 0.08, y * 0.6) - 0.5) * 0.05;
            std::uint32_t result = alpha << 24;
            for (const int shift : {16, 8, 0}) {
                const double channel = ((*pixel >> shift) & 0xff) * factor;
                // Premultiplied channels may not exceed alpha: with alpha 128, a channel of 126
                // brightened by 1.03 rounds to 130 and is held at 128.
                result |=
                    static_cast<std::uint32_t>(std::clamp(std::lround(channel), 0L, static_cast<long>(alpha)))
                    << shift;
            }
            *pixel = result;
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace foldwick
