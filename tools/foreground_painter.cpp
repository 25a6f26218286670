/*
 * Draws three clumps of foliage on canvases that are not shared, two of them through one leaf fan
 * and the third from two ferns. Everything grows from a common foot and is added from back to
 * front, so later shapes cover earlier ones. The seeds are fixed numbers, one per clump.
 */
#include "tools/foreground_painter.h"

#include <cmath>
#include <vector>

#include "tools/card_shapes.h"
#include "tools/scenery_painter.h"

namespace foldwick {

namespace {

// Lies 6 pixels below the canvas, so the point where the stems meet is cut off by the bottom edge.
constexpr SheetPoint FOOT{ForegroundPainter::WIDTH / 2.0, ForegroundPainter::HEIGHT + 6.0};

CardStyle leaf_style(std::uint32_t colour) {
    CardStyle style;
    style.colour = PaperColour::from_hex(colour);
    style.shadow = 0.3;
    style.shadow_drop = 7.0;
    style.shadow_blur = 5;
    style.relief = 1.2;
    style.shade_down = 0.0;
    style.fibre = 1.1;
    return style;
}

// Leaves fanned out from the foot: a darker back row, a lighter front row, and pale midribs.
CardCanvas fan(std::uint32_t seed, std::uint32_t back, std::uint32_t front, std::uint32_t rib, double width) {
    CardCanvas canvas(ForegroundPainter::WIDTH, ForegroundPainter::HEIGHT, false, seed);
    PaperNoise noise(seed);
    for (const bool in_front : {false, true}) {
        std::vector<CardShape> leaves;
        std::vector<CardShape> ribs;
        const int count = in_front ? 5 : 6;
        for (int k = 0; k < count; ++k) {
            const double spread = in_front ? 1.7 : 2.3;
            // Spaces the leaves evenly about the vertical, then shifts each a little. The front
            // row runs from -0.68 to 0.68 in steps of 0.34; a shift of at most 0.1 is under half a
            // step, so neighbours never change places.
            const double angle = -spread / 2.0 + spread * (k + 0.5) / count + noise.next_between(-0.1, 0.1);
            // Leaves shorten as they lean: at angle 0.68 a front leaf has about 0.8 of 380, or 302
            // pixels, before the random factor.
            const double length =
                (in_front ? 380.0 : 470.0) * (1.0 - 0.3 * std::fabs(angle)) * noise.next_between(0.85, 1.0);
            const double bend = angle * 0.5;
            leaves.push_back(CardShapes::wobbled(CardShapes::leaf(FOOT, angle, length, length * width, bend),
                                                 noise, 1.6, 12.0));
            // Shares foot, angle and bend with its leaf so that it follows the same curve, and
            // stops at 92% of the length, short of the tip.
            ribs.push_back(CardShapes::leaf(FOOT, angle, length * 0.92, 5.0, bend));
        }
        canvas.add(leaves, leaf_style(in_front ? front : back));
        CardStyle vein = leaf_style(rib);
        vein.shadow = 0.0;
        vein.relief = 0.3;
        canvas.add(ribs, vein);
    }
    return canvas;
}

}  // namespace

CardCanvas ForegroundPainter::teal_leaves() { return fan(71, 0x24545a, 0x2f6f6a, 0x6fa59a, 0.26); }

CardCanvas ForegroundPainter::rust_leaves() { return fan(72, 0x7f3622, 0xa1492b, 0xd98a5a, 0.36); }

// The taller fern is added first, so the shorter and lighter one, 50 pixels to its right, stands
// in front.
CardCanvas ForegroundPainter::sage_fern() {
    CardCanvas canvas(WIDTH, HEIGHT, false, 73);
    SceneryPainter paint(canvas, 73);
    paint.fern({FOOT.x - 30.0, FOOT.y}, 470, leaf_style(0x5f7a58));
    paint.fern({FOOT.x + 20.0, FOOT.y}, 400, leaf_style(0x7f9a6e));
    return canvas;
}

}  // namespace foldwick
