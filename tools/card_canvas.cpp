/*
 * Builds a picture of stacked pieces of cut card in a buffer of doubles, four per pixel, with red,
 * green and blue premultiplied by alpha. Each call to add turns its shapes into a coverage plane,
 * darkens what lies beneath with a soft shadow and lays the textured card on top, so the order of
 * calls is the stacking order. Glow, haze and the bottom fade rework only what is already there.
 * The fibres and mottling are made once in the constructor and shared by all pieces. On a wrapping
 * canvas every step joins the left and right edges, so the image can repeat sideways.
 */
#include "tools/card_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace foldwick {

namespace {

constexpr PaperColour SHADOW{0.05, 0.05, 0.08};
// Cut card shows its paler core along the cut.
constexpr PaperColour CORE{1.0, 0.98, 0.93};
// Shadows falling past the card onto the layer behind are fainter.
constexpr double SHADOW_ON_EMPTY = 0.55;
// Cells of the surface mottling, in pixels.
constexpr int MOTTLE_CELL = 32;
// The mottling is smooth enough to be read from a coarse grid.
constexpr int MOTTLE_STEP = 4;

using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Cairo clears a new image surface, so masks start out uncovered.
CardCanvas::Surface new_surface(cairo_format_t format, int width, int height) {
    return CardCanvas::Surface(cairo_image_surface_create(format, width, height), &cairo_surface_destroy);
}

std::uint8_t byte(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

}  // namespace

// The fibres draw from `_noise` and, like the mottling, read the size and `_wraps`, so those
// members must be declared ahead of them in the class. A larger `fibres_share` means more strokes:
// 2 gives one light fibre per 45 pixels instead of 90.
CardCanvas::CardCanvas(int width, int height, bool wraps, std::uint32_t seed, double fibres_share)
    : _width(width),
      _height(height),
      _wraps(wraps),
      _noise(seed),
      _pixels(static_cast<std::size_t>(width) * height * 4, 0.0),
      _fibres_light(fibres(90.0 / fibres_share)),
      _fibres_dark(fibres(140.0 / fibres_share)),
      _mottle(mottling()) {}

// The remainder of a negative number is negative in C++, hence the second step: on a width of 256,
// -1 stays -1, becomes 255 and remains 255.
int CardCanvas::wrapped_x(int x) const { return ((x % _width) + _width) % _width; }

void CardCanvas::add(const std::vector<CardShape>& shapes, const CardStyle& style) {
    double low = _height;
    double high = 0.0;
    for (const CardShape& shape : shapes) {
        for (const SheetPoint& p : shape) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
    }
    // Rows outside the band are never touched, so it must hold the three blur passes and the drop
    // of the shadow. A blur of 4 and a drop of 10 give 12 + 10 + 6 = 28 rows.
    const int margin = 3 * style.shadow_blur + static_cast<int>(style.shadow_drop) + 6;
    const int top = std::max(0, static_cast<int>(std::floor(low)) - margin);
    const int bottom = std::min(_height, static_cast<int>(std::ceil(high)) + margin);
    // Shapes wholly above or below the canvas by more than the margin end here, and do not count
    // as a piece.
    if (bottom <= top) return;
    const PaperPlane cover = coverage(shapes, top, bottom - top);
    // The shadow goes first so that the card hides the part that falls beneath itself.
    if (style.shadow > 0.0) cast_shadow(cover, top, style);
    lay_card(cover, top, style);
    ++_pieces;
}

// The union of the shapes over rows `top` to `top + rows`; copies one width to
// either side make a wrapping canvas seamless.
PaperPlane CardCanvas::coverage(const std::vector<CardShape>& shapes, int top, int rows) const {
    Surface mask = new_surface(CAIRO_FORMAT_A8, _width, rows);
    Context cr(cairo_create(mask.get()), &cairo_destroy);
    cairo_translate(cr.get(), 0.0, -top);
    // On a canvas 100 wide, a point at -10 also appears at 90 through the shifted copy.
    const std::vector<double> shifts =
        _wraps ? std::vector<double>{-1.0 * _width, 0.0, 1.0 * _width} : std::vector<double>{0.0};
    for (const double shift : shifts) {
        for (const CardShape& shape : shapes) {
            // Every shape needs at least one point.
            cairo_move_to(cr.get(), shape.front().x + shift, shape.front().y);
            for (const SheetPoint& p : shape) cairo_line_to(cr.get(), p.x + shift, p.y);
            cairo_close_path(cr.get());
        }
    }
    // All outlines are filled as one path, so overlapping shapes that turn the same way merge
    // instead of adding up at their soft edges.
    cairo_fill(cr.get());
    return PaperPlane::of_mask(mask.get());
}

// Soft blotches of denser and thinner card, centred on 0, one value per `MOTTLE_STEP` pixels.
PaperPlane CardCanvas::mottling() const {
    // The noise can only repeat after whole cells: a width of 1024 gives a period of 32, while a
    // width that is no multiple of 32 gets 0.
    const int period = _wraps && _width % MOTTLE_CELL == 0 ? _width / MOTTLE_CELL : 0;
    // The two extra columns and rows are for mottle_at, which also reads the next grid point: x
    // 1023 lies between columns 255 and 256.
    PaperPlane plane(_width / MOTTLE_STEP + 2, _height / MOTTLE_STEP + 2);
    for (int y = 0; y < plane.height(); ++y) {
        for (int x = 0; x < plane.width(); ++x) {
            const double px = 1.0 * x * MOTTLE_STEP / MOTTLE_CELL;
            const double py = 1.0 * y * MOTTLE_STEP / MOTTLE_CELL;
            plane.set(x, y, _noise.tiled_fractal(px, py, period, 0, 3) - 0.5);
        }
    }
    return plane;
}

// Blends the four grid points around the pixel; x 6 is 1.5 steps, half of column 1 and half of
// column 2.
double CardCanvas::mottle_at(int x, int y) const {
    const double fx = 1.0 * x / MOTTLE_STEP;
    const double fy = 1.0 * y / MOTTLE_STEP;
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = fx - ix;
    const double ty = fy - iy;
    const double top = _mottle.at(ix, iy) * (1.0 - tx) + _mottle.at(ix + 1, iy) * tx;
    const double bottom = _mottle.at(ix, iy + 1) * (1.0 - tx) + _mottle.at(ix + 1, iy + 1) * tx;
    return top * (1.0 - ty) + bottom * ty;
}

PaperPlane CardCanvas::softened(const PaperPlane& plane, int radius, int passes) const {
    return _wraps ? plane.blurred_around(radius, passes) : plane.blurred(radius, passes);
}

// Short curved strokes scattered over the whole image, one per `density` pixels.
PaperPlane CardCanvas::fibres(double density) {
    Surface mask = new_surface(CAIRO_FORMAT_A8, _width, _height);
    Context cr(cairo_create(mask.get()), &cairo_destroy);
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
    const int count = static_cast<int>(static_cast<double>(_width) * _height / density);
    for (int i = 0; i < count; ++i) {
        // The order of these draws is part of the result: adding or swapping one changes the later
        // strokes and, through the shared generator, the fibres made after them.
        const double x = _noise.next_between(0.0, _width);
        const double y = _noise.next_between(0.0, _height);
        const double angle = _noise.next_between(0.0, 2.0 * std::numbers::pi);
        const double length = _noise.next_between(4.0, 14.0);
        const double bend = _noise.next_between(-2.5, 2.5);
        const double width = _noise.next_between(0.4, 0.9);
        const double strength = _noise.next_between(0.3, 0.9);
        const double dx = std::cos(angle) * length;
        const double dy = std::sin(angle) * length;
        for (const double shift : {-1.0 * _width, 0.0, 1.0 * _width}) {
            if (!_wraps && shift != 0.0) continue;
            const double sx = x + shift;
            cairo_move_to(cr.get(), sx, y);
            // (-dy, dx) / length is the unit vector across the stroke, so both control points move
            // sideways by `bend` pixels while the ends stay put.
            cairo_curve_to(cr.get(), sx + dx * 0.33 - dy * bend / length, y + dy * 0.33 + dx * bend / length,
                           sx + dx * 0.66 - dy * bend / length, y + dy * 0.66 + dx * bend / length, sx + dx,
                           y + dy);
            cairo_set_line_width(cr.get(), width);
            cairo_set_source_rgba(cr.get(), 0, 0, 0, strength);
            cairo_stroke(cr.get());
        }
    }
    // The mask stores alpha only, so `strength` is what counts and the black is irrelevant.
    return PaperPlane::of_mask(mask.get());
}

void CardCanvas::cast_shadow(const PaperPlane& cover, int top, const CardStyle& style) {
    const PaperPlane soft = softened(cover, style.shadow_blur, 3);
    const int drop = static_cast<int>(std::lround(style.shadow_drop));
    for (int row = 0; row < cover.height(); ++row) {
        const int y = top + row;
        for (int x = 0; x < _width; ++x) {
            // The shadow falls equally far right and down: with a drop of 5, column 20 of row 12
            // reads the softened cover at column 15 of row 7.
            const int from = _wraps ? wrapped_x(x - drop) : x - drop;
            const double shade = soft.at(from, row - drop) * style.shadow * style.opacity;
            if (shade <= 0.0) continue;
            double* p = pixel(x, y);
            // Opaque pixels are only darkened. Clear ones gain shadow colour and alpha: a shade of
            // 0.4 on an empty pixel leaves an alpha of 0.22.
            const double onto_empty = shade * SHADOW_ON_EMPTY * (1.0 - p[3]);
            p[0] = p[0] * (1.0 - shade) + SHADOW.r * onto_empty;
            p[1] = p[1] * (1.0 - shade) + SHADOW.g * onto_empty;
            p[2] = p[2] * (1.0 - shade) + SHADOW.b * onto_empty;
            p[3] += onto_empty;
        }
    }
}

void CardCanvas::lay_card(const PaperPlane& cover, int top, const CardStyle& style) {
    const PaperPlane relief = softened(cover, 2, 2);
    // Goes column by column so that `first` can hold the topmost covered row. It is kept across
    // gaps, so a lower part of the column continues the shading of the upper one.
    for (int x = 0; x < _width; ++x) {
        int first = -1;
        for (int row = 0; row < cover.height(); ++row) {
            const double alpha = cover.at(x, row) * style.opacity;
            if (alpha <= 0.0) continue;
            if (first < 0) first = row;
            const int y = top + row;
            // Runs from 0 at the top edge to 1 at `shade_depth` rows below. With a `shade_down` of
            // 0.2 the card is 10% lighter at the top and 10% darker from that depth on.
            const double depth = std::min(1.0, (row - first) / style.shade_depth);
            const int left = _wraps ? wrapped_x(x - 1) : x - 1;
            const int right = _wraps ? wrapped_x(x + 1) : x + 1;
            // Positive where the cover rises towards the lower right, so upper left edges are
            // lightened and lower right ones darkened, in keeping with the shadow's direction.
            const double slope = relief.at(right, row + 1) - relief.at(left, row - 1);
            PaperColour colour =
                surface_colour(style, x, y)
                    .scaled(1.0 + style.relief * 0.3 * slope + style.shade_down * (0.5 - depth));
            // The rim is where the softened cover falls off, just inside the cut.
            const double rim = std::clamp(2.2 * (1.0 - relief.at(x, row)), 0.0, 1.0) * cover.at(x, row);
            colour = colour.toward(CORE, style.rim * rim);
            double* p = pixel(x, y);
            // Clamping before the blend keeps each premultiplied channel within the alpha.
            p[0] = p[0] * (1.0 - alpha) + std::clamp(colour.r, 0.0, 1.0) * alpha;
            p[1] = p[1] * (1.0 - alpha) + std::clamp(colour.g, 0.0, 1.0) * alpha;
            p[2] = p[2] * (1.0 - alpha) + std::clamp(colour.b, 0.0, 1.0) * alpha;
            p[3] = p[3] * (1.0 - alpha) + alpha;
        }
    }
}

// The card's own colour with its mottling and fibres.
PaperColour CardCanvas::surface_colour(const CardStyle& style, int x, int y) const {
    // On a wrapping canvas each piece reads the mottling 397 columns further along, so stacked
    // pieces do not show the same blotches. The fibres are not shifted.
    const int shift = _wraps ? wrapped_x(x + 397 * _pieces) : x;
    const double mottle = mottle_at(shift, y);
    const double fibre = _fibres_light.at(x, y) * 0.06 - _fibres_dark.at(x, y) * 0.045;
    return style.colour.scaled(1.0 + style.fibre * 0.07 * mottle).plus(style.fibre * fibre);
}

void CardCanvas::glow(SheetPoint centre, double radius, const PaperColour& colour, double strength) {
    const int top = std::max(0, static_cast<int>(centre.y - radius));
    const int bottom = std::min(_height, static_cast<int>(centre.y + radius) + 1);
    for (int y = top; y < bottom; ++y) {
        // Covers 2 * radius + 1 columns; on a wrapping canvas narrower than that, some pixels are
        // lit more than once.
        for (int step = static_cast<int>(-radius); step <= static_cast<int>(radius); ++step) {
            const int column = static_cast<int>(centre.x) + step;
            if (!_wraps && (column < 0 || column >= _width)) continue;
            const double dx = column - centre.x;
            const double dy = y - centre.y;
            const double reach = 1.0 - std::sqrt(dx * dx + dy * dy) / radius;
            if (reach <= 0.0) continue;
            // Squaring makes the light fall off softly: halfway out a quarter of the strength is
            // left.
            const double light = strength * reach * reach;
            double* p = pixel(wrapped_x(column), y);
            const double halo = light * 0.5 * (1.0 - p[3]);
            p[0] = p[0] + (colour.r * p[3] - p[0]) * light + colour.r * halo;
            p[1] = p[1] + (colour.g * p[3] - p[1]) * light + colour.g * halo;
            p[2] = p[2] + (colour.b * p[3] - p[2]) * light + colour.b * halo;
            // Has to come last, as the three lines above still need the old alpha.
            p[3] += halo;
        }
    }
}

void CardCanvas::haze(const std::function<PaperColour(int row)>& sky, double amount) {
    for (int y = 0; y < _height; ++y) {
        const PaperColour mist = sky(y);
        for (int x = 0; x < _width; ++x) {
            double* p = pixel(x, y);
            // The mist is multiplied by the pixel's alpha and the alpha is left alone, so clear
            // pixels stay clear.
            p[0] += (mist.r * p[3] - p[0]) * amount;
            p[1] += (mist.g * p[3] - p[1]) * amount;
            p[2] += (mist.b * p[3] - p[2]) * amount;
        }
    }
}

void CardCanvas::fade_bottom(int rows) {
    for (int y = std::max(0, _height - rows); y < _height; ++y) {
        // With 4 rows the factors are 0.75, 0.5, 0.25 and 0, so the last row ends fully clear.
        // With 0 rows the loop does not run and nothing is divided.
        const double keep = static_cast<double>(_height - 1 - y) / rows;
        for (int x = 0; x < _width; ++x) {
            double* p = pixel(x, y);
            // The alpha fades along with the colours, which keeps them premultiplied.
            for (int c = 0; c < 4; ++c) p[c] *= keep;
        }
    }
}

CardCanvas::Surface CardCanvas::surface() const {
    Surface image = new_surface(CAIRO_FORMAT_ARGB32, _width, _height);
    unsigned char* data = cairo_image_surface_get_data(image.get());
    // Cairo may pad its rows, so they are addressed by stride and not by width.
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const double* p = pixel(x, y);
            const std::uint8_t alpha = byte(p[3]);
            // Premultiplied channels never exceed the alpha; a clear pixel is all zero.
            const auto channel = [&](double value) { return std::min(byte(value), alpha); };
            // ARGB32 is defined as a 32-bit word in native byte order, so the pixel is put
            // together and stored as one number.
            const std::uint32_t argb = static_cast<std::uint32_t>(alpha) << 24 |
                                       static_cast<std::uint32_t>(channel(p[0])) << 16 |
                                       static_cast<std::uint32_t>(channel(p[1])) << 8 | channel(p[2]);
            *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) = alpha == 0 ? 0 : argb;
        }
    }
    // Cairo has to be told that the pixels were written behind its back.
    cairo_surface_mark_dirty(image.get());
    return image;
}

bool CardCanvas::write_png(const std::string& path) const {
    const Surface image = surface();
    return cairo_surface_write_to_png(image.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace foldwick
