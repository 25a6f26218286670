#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/card_piece.h"
#include "tools/paper_noise.h"
#include "tools/paper_plane.h"

namespace foldwick {

// Lays card pieces into one generated prop image: each piece cut with a
// slightly wobbling edge, textured with grain, lit from the top left and
// casting a soft shadow down and to the right. Pieces are given in the prop's
// logic pixels; the image holds `scale` pixels per logic pixel. An image that
// tiles vertically repeats its grain and edges every image height, so that
// copies stacked one under another show no seam.
class PropCardPainter {
public:
    // The frame from logic point (left, top), `width` x `height` logic pixels.
    struct Frame {
        double left = 0.0;
        double top = 0.0;
        double width = 16.0;
        double height = 16.0;
        double scale = 6.0;
        bool tiles_vertically = false;
    };

    PropCardPainter(const Frame& frame, std::uint32_t seed);

    // Lays `piece` over everything laid so far.
    void add(const CardPiece& piece);
    // Lays every piece in order.
    void add_all(const std::vector<CardPiece>& pieces);
    // Writes the image as an RGBA PNG; false when the file could not be written.
    bool write_png(const std::string& path) const;
    // Image width in pixels.
    int width() const { return _width; }
    // Image height in pixels.
    int height() const { return _height; }

private:
    Frame _frame;
    PaperNoise _noise;
    int _width;
    int _height;
    // Premultiplied red, green, blue and alpha per pixel.
    std::vector<double> _pixels;

    SheetPoint to_image(SheetPoint logic) const;
    double tiled_noise(double x, double y, double cell, double offset) const;
    std::vector<SheetPoint> cut_edge(const CardPiece& piece, double inset) const;
    PaperPlane coverage(const std::vector<SheetPoint>& polygon) const;
    PaperColour card_colour(const CardPiece& piece, const PaperPlane& relief, const PaperPlane& face,
                            const PaperPlane& sheet, int x, int y, double top, double bottom) const;
    void lay_shadow(const CardPiece& piece, const PaperPlane& sheet);
    void lay(int x, int y, const PaperColour& colour, double alpha);
};

}  // namespace foldwick
