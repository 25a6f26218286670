#pragma once

#include <cstdint>
#include <vector>

#include "tools/paper_colour.h"
#include "tools/sheet_outline.h"

namespace foldwick {

// One flat piece of coloured card of a generated picture: its outline in the picture's logic pixels
// (y down) and how the card looks. Pieces are laid in order, each casting its shadow onto those laid
// before.
struct CardPiece {
    std::vector<SheetPoint> outline;
    PaperColour colour{0.8, 0.7, 0.5};
    // Opacity of the card, below 1 for thin tissue such as a lamp's light.
    double opacity = 1.0;
    // How far the hand-cut edge strays, in image pixels.
    double wobble = 0.7;
    // Strength of the light from the top: the top a touch lighter, the bottom darker.
    double shade = 1.0;
    // Strength of the shadow cast down and to the right; 0 for none.
    double shadow = 0.3;
    // A torn edge shows a paler, fibrous rim this many image pixels wide; 0 for a cut edge.
    double torn = 0.0;
    // A glow printed on the card: `glow_colour` at `glow_centre`, fading out over `glow_radius` (0 for none).
    PaperColour glow_colour{1.0, 0.95, 0.75};
    SheetPoint glow_centre{0.0, 0.0};
    double glow_radius = 0.0;
    // Drawn only over the pieces already laid (a stripe or a patch), never past their edge.
    bool inlay = false;

    // A piece cut to `outline` in `colour`, casting a shadow of `shadow`.
    static CardPiece cut(std::vector<SheetPoint> outline, std::uint32_t colour, double shadow);

    // An ellipse.
    static CardPiece ellipse(SheetPoint centre, double rx, double ry, std::uint32_t colour);
    // A bar with round ends of `radius` from `from` to `to`.
    static CardPiece capsule(SheetPoint from, SheetPoint to, double radius, std::uint32_t colour);
    // A polygon through `corners`, its edges divided finely enough to wobble.
    static CardPiece polygon(const std::vector<SheetPoint>& corners, std::uint32_t colour);
    // The same piece laid only over what lies under it.
    CardPiece inlaid() const;
};

}  // namespace foldwick
