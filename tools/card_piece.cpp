/*
 * Builds card pieces from simple geometry, turning each shape into a closed outline whose last
 * point joins back to the first. Curves and polygon edges are divided finely, because a painter
 * that shifts outline points can only bend an edge where it has points. Settings not passed in
 * keep the defaults of the struct.
 */
#include "tools/card_piece.h"

#include <cmath>
#include <numbers>

namespace foldwick {

namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
// Outline points per logic pixel: dense enough for a hand-cut wobble at any atlas scale we use.
constexpr double POINTS_PER_UNIT = 8.0;

// A length of 2.3 gives ceil(18.4) = 19 steps; tiny shapes still get 8.
int steps_for(double length) { return std::max(8, static_cast<int>(std::ceil(length * POINTS_PER_UNIT))); }

}  // namespace

CardPiece CardPiece::cut(std::vector<SheetPoint> outline, std::uint32_t colour, double shadow) {
    CardPiece piece{std::move(outline), PaperColour::from_hex(colour)};
    piece.shadow = shadow;
    return piece;
}

CardPiece CardPiece::ellipse(SheetPoint centre, double rx, double ry, std::uint32_t colour) {
    CardPiece piece{{}, PaperColour::from_hex(colour)};
    // Sized by the circle round the longer radius, so a flat ellipse gets more points than its
    // perimeter needs, not fewer.
    const int steps = steps_for(TAU * std::max(rx, ry));
    for (int i = 0; i < steps; ++i) {
        const double angle = TAU * i / steps;
        piece.outline.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
    return piece;
}

CardPiece CardPiece::capsule(SheetPoint from, SheetPoint to, double radius, std::uint32_t colour) {
    CardPiece piece{{}, PaperColour::from_hex(colour)};
    const double heading = std::atan2(to.y - from.y, to.x - from.x);
    const int steps = steps_for(std::numbers::pi * radius);
    // Half a circle round each end, the far end first; the straight sides join them.
    for (const auto& [end, start] : {std::pair{to, heading - TAU / 4}, std::pair{from, heading + TAU / 4}}) {
        // Both ends of each half circle are included, since they are the corners of the straight
        // sides. From (0, 0) to (10, 0) with radius 1, the first runs (10, -1) to (10, 1), the
        // second (0, 1) to (0, -1).
        for (int i = 0; i <= steps; ++i) {
            const double angle = start + std::numbers::pi * i / steps;
            piece.outline.push_back({end.x + radius * std::cos(angle), end.y + radius * std::sin(angle)});
        }
    }
    return piece;
}

CardPiece CardPiece::polygon(const std::vector<SheetPoint>& corners, std::uint32_t colour) {
    CardPiece piece{{}, PaperColour::from_hex(colour)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const SheetPoint a = corners[i];
        const SheetPoint b = corners[(i + 1) % corners.size()];
        // A quarter of the curve density: an edge 4 long gives 32 / 4 + 1 = 9 steps. The end
        // corner is left to the next edge.
        const int steps = steps_for(std::hypot(b.x - a.x, b.y - a.y)) / 4 + 1;
        for (int s = 0; s < steps; ++s) {
            const double f = static_cast<double>(s) / steps;
            piece.outline.push_back({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
        }
    }
    return piece;
}

CardPiece CardPiece::inlaid() const {
    CardPiece piece = *this;
    piece.inlay = true;
    return piece;
}

}  // namespace foldwick
