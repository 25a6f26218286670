/*
 * Draws a theme's clouds and flapping flyers as groups of card shapes. Each painter makes a canvas
 * seeded from the theme and image number, lists its outlines and adds them in one call under a
 * single style.
 */
#include "tools/sky_life_painter.h"

#include <cmath>
#include <vector>

#include "tools/card_shapes.h"

namespace foldwick {

namespace {

constexpr int FLYER_WIDTH = 64;
constexpr int FLYER_HEIGHT = 40;

CardStyle cloud_style(const SceneryTheme& theme) {
    CardStyle style;
    style.colour = PaperColour::from_hex(theme.cloud);
    style.opacity = theme.cloud_opacity;
    style.shadow = 0.16;
    style.shadow_drop = 4.0;
    style.shadow_blur = 3;
    style.shade_down = 0.14;
    style.shade_depth = 70.0;
    style.fibre = 0.8;
    style.rim = theme.torn_clouds ? 0.25 : 0.0;
    return style;
}

// One wing from the body at `root`, raised by `lift` (negative lowers it).
CardShape wing(SheetPoint root, double side, double lift) {
    // `side` is -1 for the left wing and 1 for the right. Y grows downwards, so a positive lift is
    // subtracted: from the root (32, 22), lift 1 puts the right tip at (58, 8) and lift -1 at (58,
    // 36). The inner points move less than the tip, which bends the wing.
    const double tip_x = root.x + side * 26.0;
    const double tip_y = root.y - lift * 14.0;
    return {{root.x, root.y - 3.0},
            {root.x + side * 12.0, root.y - 2.0 - lift * 9.0},
            {tip_x, tip_y},
            {root.x + side * 14.0, root.y + 1.5 - lift * 5.0},
            {root.x, root.y + 3.0}};
}

// A bat's wing: scalloped along its trailing edge.
CardShape bat_wing(SheetPoint root, double side, double lift) {
    // The trailing edge zigzags to make the scallops: with root y 22 and no lift, y runs from 22
    // at the tip through 28, 23 and 26 to 26 at the body.
    const double tip_y = root.y - lift * 13.0;
    return {{root.x, root.y - 3.0},
            {root.x + side * 14.0, root.y - 4.0 - lift * 8.0},
            {root.x + side * 27.0, tip_y},
            {root.x + side * 21.0, tip_y + 6.0},
            {root.x + side * 15.0, root.y + 1.0 - lift * 5.0},
            {root.x + side * 8.0, root.y + 4.0 - lift * 2.0},
            {root.x, root.y + 4.0}};
}

}  // namespace

CardCanvas SkyLifePainter::cloud(const SceneryTheme& theme, int index) {
    const int width = 300 + 60 * index;
    const int height = 120 + 10 * index;
    CardCanvas canvas(width, height, false, theme.seed * 100 + index);
    PaperNoise noise(theme.seed * 100 + index);
    std::vector<CardShape> puffs;
    const double base = height - 22.0;
    const int count = 4 + index;
    for (int k = 0; k < count; ++k) {
        // Takes the middle of each puff's slot, so four puffs sit at 0.125, 0.375, 0.625 and
        // 0.875. The sine below then makes the middle puffs the largest.
        const double t = (k + 0.5) / count;
        const double hump = std::sin(t * 3.14159);
        const double r = (height * 0.24 + height * 0.22 * hump) * noise.next_between(0.8, 1.1);
        // Insets the centre by 26 pixels plus 0.7 of the radius on both sides, so larger puffs
        // stay further from the edges.
        const double x = 26.0 + r * 0.7 + (width - 52.0 - r * 1.4) * t;
        puffs.push_back(CardShapes::wobbled(CardShapes::ellipse({x, base - r * 0.6}, r * 1.1, r, 0.0, 40),
                                            noise, 2.0, 14.0));
    }
    // A flat underside, as clouds have on a summer afternoon.
    puffs.push_back(CardShapes::wobbled(CardShapes::quad({30.0, base - 18.0}, {width - 30.0, base - 18.0},
                                                         {width - 36.0, base}, {36.0, base}),
                                        noise, theme.torn_clouds ? 3.0 : 1.2, 10.0));
    canvas.add(puffs, cloud_style(theme));
    return canvas;
}

CardCanvas SkyLifePainter::flyer(const SceneryTheme& theme, int frame) {
    CardCanvas canvas(FLYER_WIDTH, FLYER_HEIGHT, false, theme.seed * 1000 + frame);
    // Frames 0, 1 and 2 give lifts of 1, 0 and -1.
    const double lift = 1.0 - frame;
    const SheetPoint root{FLYER_WIDTH / 2.0, FLYER_HEIGHT / 2.0 + 2.0};
    std::vector<CardShape> shapes;
    // The bat gets two triangular ears above its body; the bird gets a head to the right of its
    // body, so it faces right.
    if (theme.bats) {
        shapes = {bat_wing(root, -1.0, lift),
                  bat_wing(root, 1.0, lift),
                  CardShapes::ellipse({root.x, root.y + 1.0}, 4.0, 5.5, 0.0, 16),
                  {{root.x - 4.0, root.y - 3.0}, {root.x - 3.0, root.y - 8.0}, {root.x - 1.0, root.y - 4.0}},
                  {{root.x + 4.0, root.y - 3.0}, {root.x + 3.0, root.y - 8.0}, {root.x + 1.0, root.y - 4.0}}};
    } else {
        shapes = {wing(root, -1.0, lift), wing(root, 1.0, lift),
                  CardShapes::ellipse({root.x, root.y}, 7.0, 3.2, 0.0, 16),
                  CardShapes::ellipse({root.x + 7.0, root.y - 1.5}, 3.0, 2.6, 0.0, 12)};
    }
    CardStyle style;
    style.colour = PaperColour::from_hex(theme.bird);
    style.shadow = 0.2;
    style.shadow_drop = 2.0;
    style.shadow_blur = 1;
    style.relief = 0.6;
    style.fibre = 0.3;
    style.shade_down = 0.0;
    canvas.add(shapes, style);
    return canvas;
}

}  // namespace foldwick
