#pragma once

#include <cstdint>

#include <cairo.h>

#include "tools/card_piece.h"
#include "tools/paper_noise.h"

namespace foldwick {

// Lays card pieces onto a cairo context in its current units: each piece cut with a slight hand-made
// wobble, lit from the top left, and casting a small soft shadow down and to the right onto the pieces
// under it (never past them, so a part's outline stays its own).
class CardPainter {
public:
    CardPainter(cairo_t* cr, std::uint32_t seed);

    // Lays one piece on top of what is there.
    void lay(const CardPiece& piece);
    // Gives every drawn pixel of `surface` a faint grain of paper fibre.
    static void grain(cairo_surface_t* surface, std::uint32_t seed);

private:
    void trace(const CardPiece& piece, double dx, double dy);

    cairo_t* _cr;
    PaperNoise _noise;
    int _pieces = 0;
};

}  // namespace foldwick
