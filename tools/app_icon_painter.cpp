/*
 * Paints the icon with cairo on a grid of 64 units, which one scale at the start fits to the
 * wanted number of pixels. Layers go from back to front: the square's shadow, the sky card, the
 * hill clipped to that card, then the body, the head and the eyes. Every fill uses up the current
 * path, so each piece traces its outline anew.
 */
#include "tools/app_icon_painter.h"

#include <cmath>
#include <memory>
#include <numbers>

#include <cairo.h>

namespace foldwick {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into channels from 0 to 1; 0x15333a gives about 0.08, 0.2 and 0.23.
Rgb hex(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

void set_colour(cairo_t* cr, unsigned value, double alpha = 1.0) {
    const Rgb c = hex(value);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Only the four corners are drawn: cairo joins each arc to the end of the last with a straight
// line, which makes the sides. The new sub-path keeps a line from an earlier point out.
void rounded_square(cairo_t* cr, double x, double y, double side, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + side - radius, y + radius, radius, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + radius, y + side - radius, radius, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + radius, y + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

// A polygon of (x, y) pairs on the 64-unit design grid.
template <std::size_t N>
void polygon(cairo_t* cr, const std::array<double, N>& points) {
    // N has to be even, as the loop reads a y after every x.
    cairo_move_to(cr, points[0], points[1]);
    for (std::size_t index = 2; index < N; index += 2) cairo_line_to(cr, points[index], points[index + 1]);
    cairo_close_path(cr);
}

// A piece of card with the light of its fold on one half: fill, then the lit half over it.
template <std::size_t N, std::size_t M>
void folded_piece(cairo_t* cr, const std::array<double, N>& outline, const std::array<double, M>& lit,
                  unsigned colour, unsigned light) {
    // Save and restore keep the offset to the shadow, so the card itself lands on its own
    // coordinates.
    cairo_save(cr);
    cairo_translate(cr, 1.2, 1.6);
    polygon(cr, outline);
    set_colour(cr, 0x15333a, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
    polygon(cr, outline);
    set_colour(cr, colour);
    cairo_fill(cr);
    polygon(cr, lit);
    set_colour(cr, light);
    cairo_fill(cr);
}

void draw_background(cairo_t* cr) {
    rounded_square(cr, 3.0, 4.0, 58.0, 11.0);
    set_colour(cr, 0x15333a, 0.3);
    cairo_fill(cr);
    rounded_square(cr, 2.0, 2.0, 58.0, 11.0);
    // Runs from the card's top edge at 2 to its bottom edge at 60.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 2, 0, 60);
    const Rgb top = hex(0x8fc3d6);
    const Rgb low = hex(0xe6e4d2);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, low.r, low.g, low.b);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this gives back ours.
    cairo_pattern_destroy(sky);
    // A green hill of card along the bottom.
    cairo_save(cr);
    rounded_square(cr, 2.0, 2.0, 58.0, 11.0);
    // The hill reaches from 0 to 64, past the card, and the clip trims it to the rounded corners.
    // The restore below lifts the clip again before the mimble is drawn.
    cairo_clip(cr);
    cairo_move_to(cr, 0, 50);
    cairo_curve_to(cr, 18, 42, 40, 44, 64, 48);
    cairo_line_to(cr, 64, 64);
    cairo_line_to(cr, 0, 64);
    cairo_close_path(cr);
    set_colour(cr, 0x7c9a46);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The mimble: a big folded head over a small body, with two dark eyes.
void draw_mimble(cairo_t* cr) {
    // The body comes first because the head, reaching down to 39, overlaps its top at 36.
    folded_piece(cr, std::array<double, 8>{24, 36, 40, 36, 42, 52, 22, 52},
                 std::array<double, 8>{24, 36, 32, 36, 32, 52, 22, 52}, 0x2f7f8c, 0x3f97a4);
    folded_piece(cr, std::array<double, 12>{32, 9, 47, 17, 48, 32, 32, 39, 16, 32, 17, 17},
                 std::array<double, 10>{32, 9, 32, 39, 16, 32, 17, 17, 32, 9}, 0xe9a84e, 0xf4c27a);
    set_colour(cr, 0x15333a);
    for (const double x : {26.5, 37.5}) {
        cairo_arc(cr, x, 24.5, 2.6, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
}

}  // namespace

// If the surface cannot be created, cairo ignores the drawing calls and the write returns the
// error, so one check at the end covers that too.
bool AppIconPainter::write_png(int side, const std::string& path) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side), &cairo_surface_destroy);
    Context context(cairo_create(surface.get()), &cairo_destroy);
    cairo_t* cr = context.get();
    cairo_scale(cr, side / 64.0, side / 64.0);
    draw_background(cr);
    draw_mimble(cr);
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace foldwick
