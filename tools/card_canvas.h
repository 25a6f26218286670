#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "tools/card_style.h"
#include "tools/paper_colour.h"
#include "tools/paper_noise.h"
#include "tools/paper_plane.h"
#include "tools/sheet_outline.h"

namespace foldwick {

// A closed outline of a card piece, in image pixels.
using CardShape = std::vector<SheetPoint>;

// An image built up from pieces of cut card, back to front: each piece casts a
// soft shadow onto what lies behind it, then lies over it with fibres, relief
// and shading. A canvas that wraps repeats sideways seamlessly: pieces crossing
// the left or right edge continue on the other side, and so do their shadows.
class CardCanvas {
public:
    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

    // `fibres` scales how many fibres the card surfaces show (1 for close-up card).
    CardCanvas(int width, int height, bool wraps, std::uint32_t seed, double fibres = 1.0);

    int width() const { return _width; }
    int height() const { return _height; }
    // Lays one piece of card cut to the union of `shapes`.
    void add(const std::vector<CardShape>& shapes, const CardStyle& style);
    // A soft disc of light: brightens what is there toward `colour` and lays a faint halo over the empty.
    void glow(SheetPoint centre, double radius, const PaperColour& colour, double strength);
    // Mixes every pixel toward `sky(row)` by `amount` (0 keeps it), the distance haze.
    void haze(const std::function<PaperColour(int row)>& sky, double amount);
    // Fades the image out toward its bottom edge over the last `rows` rows.
    void fade_bottom(int rows);
    // The picture as a cairo image (premultiplied ARGB32).
    Surface surface() const;
    // Writes the picture as an RGBA PNG; false when the file could not be written.
    bool write_png(const std::string& path) const;

private:
    int _width;
    int _height;
    bool _wraps;
    PaperNoise _noise;
    // Premultiplied red, green, blue, alpha per pixel.
    std::vector<double> _pixels;
    PaperPlane _fibres_light;
    PaperPlane _fibres_dark;
    PaperPlane _mottle;
    // Each piece reads the mottling from a place of its own.
    int _pieces = 0;

    int wrapped_x(int x) const;
    double* pixel(int x, int y) { return &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4]; }
    const double* pixel(int x, int y) const {
        return &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
    }
    PaperPlane coverage(const std::vector<CardShape>& shapes, int top, int rows) const;
    PaperPlane mottling() const;
    double mottle_at(int x, int y) const;
    PaperPlane softened(const PaperPlane& plane, int radius, int passes) const;
    PaperPlane fibres(double density);
    void cast_shadow(const PaperPlane& cover, int top, const CardStyle& style);
    void lay_card(const PaperPlane& cover, int top, const CardStyle& style);
    PaperColour surface_colour(const CardStyle& style, int x, int y) const;
};

}  // namespace foldwick
