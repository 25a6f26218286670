/*
 * Paints card pieces into a buffer of doubles and saves it as a PNG. For each piece the outline is
 * moved to image pixels, roughened, and filled into a padded coverage plane; from that plane come
 * the shadow, the edge relief and the torn rim. Shadow and card are then blended over what is
 * already there, so pieces must be added from back to front. The buffer holds colour premultiplied
 * by alpha and is rounded to bytes at saving.
 */
#include "tools/prop_card_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <cairo.h>

namespace foldwick {

namespace {

// Blurs and shadows read this far beyond the image, so that tiled images see their neighbours.
constexpr int PAD = 10;
constexpr PaperColour SHADOW{0.09, 0.06, 0.05};
// Torn card shows its paler core fibres along the tear.
constexpr PaperColour FIBRE_CORE{1.0, 0.98, 0.93};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct Bounds {
    double top;
    double bottom;
    double size;
};

// Needs at least one point; add ensures this by turning away outlines with fewer than three.
Bounds bounds_of(const std::vector<SheetPoint>& polygon) {
    double left = polygon.front().x, right = left, top = polygon.front().y, bottom = top;
    for (const SheetPoint& p : polygon) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {top, bottom, std::max(right - left, bottom - top)};
}

// Twice the signed area: its sign tells the winding, and so which side is inside.
double winding(const std::vector<SheetPoint>& polygon) {
    // The square (0,0), (1,0), (1,1), (0,1), clockwise on screen, sums to 2; the reverse order
    // gives -2.
    double sum = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SheetPoint& a = polygon[i];
        const SheetPoint& b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// The outline with a point at least every image pixel, so the edge can wobble between corners.
std::vector<SheetPoint> densified(const std::vector<SheetPoint>& polygon) {
    std::vector<SheetPoint> points;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SheetPoint& a = polygon[i];
        const SheetPoint& b = polygon[(i + 1) % polygon.size()];
        // A side 2.3 pixels long gets 3 steps. The minimum of 1 keeps the division below valid
        // when two corners coincide.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y))));
        // Stops short of b, which the next side adds as its own first point.
        for (int k = 0; k < steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return points;
}

}  // namespace

// The buffer starts fully transparent. Its size uses the rounded width and height, so those
// members must be declared before it in the class.
PropCardPainter::PropCardPainter(const Frame& frame, std::uint32_t seed)
    : _frame(frame),
      _noise(seed),
      _width(static_cast<int>(std::lround(frame.width * frame.scale))),
      _height(static_cast<int>(std::lround(frame.height * frame.scale))),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 0.0) {}

void PropCardPainter::add_all(const std::vector<CardPiece>& pieces) {
    for (const CardPiece& piece : pieces) add(piece);
}

void PropCardPainter::add(const CardPiece& piece) {
    if (piece.outline.size() < 3) return;
    const PaperPlane sheet = coverage(cut_edge(piece, 0.0));
    // A torn piece gets a second, smaller cut for its printed face. Otherwise face equals sheet,
    // and card_colour finds no rim to paint.
    const PaperPlane face = piece.torn > 0.0 ? coverage(cut_edge(piece, piece.torn)) : sheet;
    const PaperPlane relief = sheet.blurred(1, 2);
    // The shadow must go down before the card, which then hides the part beneath itself.
    if (piece.shadow > 0.0) lay_shadow(piece, sheet);
    const Bounds bounds = bounds_of(piece.outline);
    const double top = to_image({0.0, bounds.top}).y;
    const double bottom = to_image({0.0, bounds.bottom}).y;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const double alpha = sheet.at(x + PAD, y + PAD) * piece.opacity;
            if (alpha <= 0.0) continue;
            lay(x, y, card_colour(piece, relief, face, sheet, x, y, top, bottom), alpha);
        }
    }
}

// With a left edge of -7 and a scale of 4, logic x 0 lands at image x 28.
SheetPoint PropCardPainter::to_image(SheetPoint logic) const {
    return {(logic.x - _frame.left) * _frame.scale, (logic.y - _frame.top) * _frame.scale};
}

// Smooth noise with cells `cell` image pixels wide; in an image that tiles vertically it repeats every
// image height, blended across the period so that the last row meets the first.
double PropCardPainter::tiled_noise(double x, double y, double cell, double offset) const {
    if (!_frame.tiles_vertically) return _noise.fractal(x / cell + offset, y / cell + offset, 3);
    const double period = _height;
    // Using floor brings negative rows into the period as well.
    const double row = y - std::floor(y / period) * period;
    const double here = _noise.fractal(x / cell + offset, row / cell + offset, 3);
    const double above = _noise.fractal(x / cell + offset, (row - period) / cell + offset, 3);
    // At row 0 the result is purely here; near the bottom it approaches above, which by then reads
    // the same noise as row 0. In an image 100 high, row 75 mixes a quarter of here with three
    // quarters of above.
    return (here * (period - row) + above * row) / period;
}

// The piece's outline in image pixels, each point pushed along the normal by the hand-cut wobble and
// pulled inward by `inset` (a ragged inset: the width of a torn rim wanders).
std::vector<SheetPoint> PropCardPainter::cut_edge(const CardPiece& piece, double inset) const {
    std::vector<SheetPoint> image;
    for (const SheetPoint& p : piece.outline) image.push_back(to_image(p));
    const std::vector<SheetPoint> points = densified(image);
    // With y downward, a positive winding puts the inside at (-dy, dx): a top side running right
    // gets a normal pointing down. The sign makes outlines of either direction work.
    const double inward = winding(image) > 0.0 ? 1.0 : -1.0;
    std::vector<SheetPoint> edge;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SheetPoint& before = points[(i + points.size() - 1) % points.size()];
        const SheetPoint& after = points[(i + 1) % points.size()];
        const double dx = after.x - before.x;
        const double dy = after.y - before.y;
        // The floor avoids dividing by zero when both neighbours fall on the same spot.
        const double length = std::max(std::hypot(dx, dy), 1e-9);
        const SheetPoint normal{-dy / length * inward, dx / length * inward};
        const SheetPoint& p = points[i];
        // Depends on position alone, so the sheet and face cuts of a torn piece wobble together
        // and differ just by the ragged inset.
        const double wobble = piece.wobble * 3.2 * (tiled_noise(p.x, p.y, 7.0, 40.0) - 0.5);
        // Zero for an inset of 0; a noise value of 0.5 gives 1.1 times the inset, in image pixels.
        const double ragged = inset * (0.4 + 1.4 * tiled_noise(p.x, p.y, 2.5, 90.0));
        const double depth = wobble + ragged;
        edge.push_back({p.x + normal.x * depth, p.y + normal.y * depth});
    }
    return edge;
}

PaperPlane PropCardPainter::coverage(const std::vector<SheetPoint>& polygon) const {
    const int width = _width + 2 * PAD;
    const int height = _height + 2 * PAD;
    Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height), &cairo_surface_destroy);
    Context cr(cairo_create(mask.get()), &cairo_destroy);
    cairo_new_path(cr.get());
    // On an empty path, cairo treats the first line_to as a move_to.
    for (const SheetPoint& p : polygon) cairo_line_to(cr.get(), p.x + PAD, p.y + PAD);
    cairo_close_path(cr.get());
    cairo_fill(cr.get());
    if (_frame.tiles_vertically) {
        // The rows beyond the image repeat it, as the copies above and below would.
        for (const int shift : {-_height, _height}) {
            cairo_new_path(cr.get());
            for (const SheetPoint& p : polygon) cairo_line_to(cr.get(), p.x + PAD, p.y + PAD + shift);
            cairo_close_path(cr.get());
            cairo_fill(cr.get());
        }
    }
    return PaperPlane::of_mask(mask.get());
}

// Applies the glow first, then grain, shading and edge light, so these also show on glowing card.
// The torn rim comes last, mixed from the finished colour.
PaperColour PropCardPainter::card_colour(const CardPiece& piece, const PaperPlane& relief,
                                         const PaperPlane& face, const PaperPlane& sheet, int x, int y,
                                         double top, double bottom) const {
    PaperColour colour = piece.colour;
    if (piece.glow_radius > 0.0) {
        const SheetPoint centre = to_image(piece.glow_centre);
        const double distance = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
        // Falls from 1 at the centre to 0 at the radius; halfway out, the power below turns 0.5
        // into about 0.38.
        const double near = std::clamp(1.0 - distance / (piece.glow_radius * _frame.scale), 0.0, 1.0);
        colour = colour.toward(piece.glow_colour, std::pow(near, 1.4));
    }
    const double grain = tiled_noise(x, y, 1.3, 0.0) - 0.5;
    const double mottle = tiled_noise(x, y, 14.0, 300.0) - 0.5;
    // At least one pixel, so a flat piece cannot cause a division by zero.
    const double span = std::max(bottom - top, 1.0);
    const double height_share = std::clamp((y + 0.5 - top) / span, 0.0, 1.0);
    const int px = x + PAD;
    const int py = y + PAD;
    // Positive on upper left edges, where coverage rises toward the lower right, and negative on
    // the opposite ones. This lights the card from the upper left, in keeping with the shadow's
    // direction.
    const double slope = relief.at(px + 1, py + 1) - relief.at(px - 1, py - 1);
    colour = colour.scaled((1.0 + 0.08 * grain + 0.07 * mottle) *
                           (1.0 + piece.shade * 0.09 * (1.0 - 2.0 * height_share)) * (1.0 + 0.3 * slope));
    const double whole = sheet.at(px, py);
    const double inner = face.at(px, py);
    if (whole <= 0.0 || inner >= whole) return colour;
    // With no face left the pixel shows the pale fibre mix; with the face at half the sheet's
    // coverage it goes halfway back to the card colour.
    return colour.toward(FIBRE_CORE, 0.55).toward(colour, inner / whole);
}

// The piece's shadow falls 3 % of its size down and to the right, blurred about as far.
void PropCardPainter::lay_shadow(const CardPiece& piece, const PaperPlane& sheet) {
    const double size = bounds_of(piece.outline).size * _frame.scale;
    // A piece 100 pixels in size drops 3 and blurs with radius 2; a tiny one still drops 1.
    const int drop = std::max(1, static_cast<int>(std::lround(size * 0.03)));
    const PaperPlane soft = sheet.blurred(std::max(1, drop / 2 + 1), 2);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // Reading up and to the left by drop is what moves the shadow down and to the right.
            const double alpha = soft.at(x + PAD - drop, y + PAD - drop) * piece.shadow * piece.opacity;
            if (alpha > 0.0) lay(x, y, SHADOW, alpha);
        }
    }
}

void PropCardPainter::lay(int x, int y, const PaperColour& colour, double alpha) {
    double* pixel = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    const double keep = 1.0 - alpha;
    // The clamp is needed because grain, shading and relief can push a channel past 1. Alpha
    // builds up the same way: 0.5 laid over 0.5 gives 0.75.
    pixel[0] = std::clamp(colour.r, 0.0, 1.0) * alpha + pixel[0] * keep;
    pixel[1] = std::clamp(colour.g, 0.0, 1.0) * alpha + pixel[1] * keep;
    pixel[2] = std::clamp(colour.b, 0.0, 1.0) * alpha + pixel[2] * keep;
    pixel[3] = alpha + pixel[3] * keep;
}

bool PropCardPainter::write_png(const std::string& path) const {
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height), &cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    const auto byte = [](double value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
    };
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const double* pixel = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
            const std::uint32_t alpha = byte(pixel[3]);
            // Premultiplied channels may never exceed the alpha.
            const auto channel = [&](double value) { return std::min(byte(value), alpha); };
            *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) =
                alpha << 24 | channel(pixel[0]) << 16 | channel(pixel[1]) << 8 | channel(pixel[2]);
        }
    }
    // Cairo must learn that the pixels were written directly before it encodes them.
    cairo_surface_mark_dirty(image.get());
    return cairo_surface_write_to_png(image.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace foldwick
