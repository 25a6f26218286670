/*
 * Turns ridge lines and random draws into card outlines, gathers those that share a style in one
 * vector and hands them to the canvas in a single `add`. Inside a method, the order of the `add`
 * and `glow` calls is the stacking order, back to front. Rows grow downward, so going up means
 * subtracting from a row. The methods share one noise source and `next_between` draws from it in
 * turn, so the order in which a layer's elements are painted, and their counts, also shape what is
 * painted after them.
 */
#include "tools/scenery_painter.h"

#include <cmath>
#include <numbers>

#include "tools/card_shapes.h"

namespace foldwick {

SceneryPainter::SceneryPainter(CardCanvas& canvas, std::uint32_t seed) : _canvas(canvas), _noise(seed) {}

// An even spread with some jitter, so that trees neither clump nor stand in rows.
double SceneryPainter::place(int index, int count) {
    // Each index owns a cell of width / count and lands in the middle 80% of it, so neighbours
    // stay at least a fifth of a cell apart. With a width of 2048 and 8 trees a cell is 256
    // pixels, and tree 2 falls between 537.6 and 742.4. The count must not be 0.
    return (index + _noise.next_between(0.1, 0.9)) * _canvas.width() / count;
}

// Gives a geometric outline a hand-cut edge. As a const method it only reads the noise, while the
// random sizes and positions are drawn by the callers beforehand.
CardShape SceneryPainter::cut(const CardShape& outline, double amplitude, double wavelength) const {
    return CardShapes::wobbled(outline, _noise, amplitude, wavelength);
}

void SceneryPainter::strip(const SceneryRidge& top, const CardStyle& style) {
    // The lower edge lies 40 rows below the image, so only the ridge line shows as a cut edge. The
    // outline isn't passed through `cut`: the line has the same row at column 0 and at the full
    // width, and that match lets the strip tile.
    const double bottom = _canvas.height() + 40.0;
    _canvas.add({CardShapes::below(top.line(), 0.0, _canvas.width(), bottom)}, style);
}

void SceneryPainter::hanging(const SceneryRidge& bottom, const CardStyle& style) {
    _canvas.add({CardShapes::above(bottom.line(), 0.0, _canvas.width(), -40.0)}, style);
}

void SceneryPainter::caps(const SceneryRidge& top, double line, const CardStyle& style) {
    // The lower edge of the caps is a ridge of its own, waving around `line` with a fixed seed, so
    // the same width and `line` give the same edge whatever the painter's seed.
    const SceneryRidge edge = SceneryRidge::rolling(_canvas.width(), line, 14.0, 64, 901);
    CardShape cap;
    for (double x = 0.0; x <= _canvas.width(); x += 2.0) cap.push_back({x, top.at(x)});
    // The way back follows the lower of the crest and the edge. With the edge at row 340, a crest
    // at 300 gets a cap 40 rows deep, while a crest at 360 is retraced exactly and gets a cap of
    // no depth. One outline can thus cover several separate summits.
    for (double x = _canvas.width(); x >= 0.0; x -= 2.0) cap.push_back({x, std::max(top.at(x), edge.at(x))});
    _canvas.add({cap}, style);
}

void SceneryPainter::conifers(const SceneryRidge& ground, int count, double low, double high,
                              const CardStyle& style) {
    std::vector<CardShape> trees;
    for (int i = 0; i < count; ++i) {
        const double x = place(i, count);
        const double height = _noise.next_between(low, high);
        // The foot is sunk below the line in proportion to the height, so the trunk still meets
        // the ground where the line slopes.
        const double foot = ground.at(x) + height * 0.08;
        const double half = height * _noise.next_between(0.2, 0.27);
        trees.push_back(
            cut(CardShapes::quad({x - height * 0.03, foot - height * 0.2},
                                 {x + height * 0.03, foot - height * 0.2}, {x + height * 0.035, foot + 4.0},
                                 {x - height * 0.035, foot + 4.0}),
                0.6));
        constexpr int TIERS = 4;
        for (int tier = 0; tier < TIERS; ++tier) {
            const double t = static_cast<double>(tier) / TIERS;
            // Tiers overlap so that no gap opens between them. For a tree 100 tall the bases lie
            // 12, 32, 52 and 72 above the foot and the tips at 54, 73, 92 and 111, each tip well
            // above the next base. The trunk reaches up to 20, behind the lowest tier's base.
            const double base = foot - height * (0.12 + 0.2 * tier);
            const double spread = half * (1.0 - 0.22 * tier);
            const double tip = base - height * (0.42 - 0.04 * t);
            trees.push_back(cut({{x - spread, base},
                                 {x - spread * 0.35, base - height * 0.05},
                                 {x, tip},
                                 {x + spread * 0.35, base - height * 0.05},
                                 {x + spread, base},
                                 {x, base - height * 0.03}},
                                1.0, 6.0));
        }
    }
    _canvas.add(trees, style);
}

void SceneryPainter::broadleaves(const SceneryRidge& ground, int count, double low, double high, double lean,
                                 const CardStyle& crown, const CardStyle& trunk) {
    std::vector<CardShape> trunks;
    std::vector<CardShape> crowns;
    for (int i = 0; i < count; ++i) {
        const double x = place(i, count);
        const double height = _noise.next_between(low, high);
        const double foot = ground.at(x) + height * 0.06;
        const double width = height * 0.05;
        // `lean` moves the trunk's top sideways by half the height times its value: 0.5 on a tree
        // 100 tall gives 25 pixels to the right, and a negative value bends it to the left. The
        // crown is built around this top, so it follows.
        const double top_x = x + lean * height * 0.5;
        const double top_y = foot - height * 0.62;
        trunks.push_back(cut(CardShapes::quad({top_x - width * 0.5, top_y}, {top_x + width * 0.5, top_y},
                                              {x + width, foot + 4.0}, {x - width, foot + 4.0}),
                             0.7));
        const double radius = height * _noise.next_between(0.24, 0.3);
        // Truncating a draw below 3 gives 0, 1 or 2, so a crown has 3 to 5 lumps.
        const int lumps = 3 + static_cast<int>(_noise.next_between(0.0, 2.99));
        for (int k = 0; k < lumps; ++k) {
            // The lumps are spread evenly around the crown, each turned by up to one radian, so
            // that they overlap irregularly.
            const double angle = 2.0 * std::numbers::pi * k / lumps + _noise.next_between(0.0, 1.0);
            const SheetPoint centre{top_x + lean * radius * 0.6 + std::cos(angle) * radius * 0.55,
                                    top_y - radius * 0.35 + std::sin(angle) * radius * 0.35};
            const double r = radius * _noise.next_between(0.55, 0.8);
            // A leaning crown is also stretched sideways. The absolute value makes left and right
            // leans stretch it equally and keeps the radius positive.
            crowns.push_back(
                cut(CardShapes::ellipse(centre, r * (1.0 + std::fabs(lean) * 0.6), r, 0.0, 40), 1.6, 10.0));
        }
    }
    // Trunks go first so that the crowns cover their upper ends.
    _canvas.add(trunks, trunk);
    _canvas.add(crowns, crown);
}

void SceneryPainter::birches(const SceneryRidge& ground, int count, double low, double high,
                             const CardStyle& bark, const CardStyle& marks, const CardStyle& crown) {
    std::vector<CardShape> trunks;
    std::vector<CardShape> spots;
    std::vector<CardShape> crowns;
    for (int i = 0; i < count; ++i) {
        const double x = place(i, count);
        const double height = _noise.next_between(low, high);
        const double foot = ground.at(x) + 6.0;
        const double width = height * 0.022 + 2.0;
        const double tilt = _noise.next_between(-0.04, 0.04) * height;
        trunks.push_back(cut(
            CardShapes::quad({x + tilt - width * 0.6, foot - height}, {x + tilt + width * 0.6, foot - height},
                             {x + width, foot}, {x - width, foot}),
            0.5));
        // Marks climb from 15% to 85% of the height. The random step is at least 12 pixels, which
        // ends the loop; a birch 200 tall gets between 5 and 12 marks.
        for (double y = foot - height * 0.15; y > foot - height * 0.85;
             y -= _noise.next_between(12.0, 30.0)) {
            // The share of the height climbed so far also gives the share of the tilt, which keeps
            // the marks on the axis of a leaning trunk.
            const double t = (foot - y) / height;
            const double cx = x + tilt * t;
            const double side = _noise.next_between(-0.6, 0.6) * width;
            spots.push_back(
                cut(CardShapes::quad({cx + side - width * 0.7, y}, {cx + side + width * 0.5, y - 1.5},
                                     {cx + side + width * 0.6, y + 2.5}, {cx + side - width * 0.6, y + 3.0}),
                    0.4));
        }
        for (int k = 0; k < 3; ++k) {
            // Values in braces are evaluated left to right, so the column is always drawn before
            // the row. As arguments of a function call the two draws would have no fixed order,
            // and the picture could differ between compilers.
            const SheetPoint centre{x + tilt + _noise.next_between(-0.18, 0.18) * height,
                                    foot - height * _noise.next_between(0.78, 1.02)};
            crowns.push_back(
                cut(CardShapes::ellipse(centre, height * 0.13, height * 0.1, 0.0, 40), 1.4, 8.0));
        }
    }
    // Here the crowns go first, unlike in `broadleaves`, so that the pale trunks stay visible in
    // front of the foliage. The marks must follow the bark they lie on.
    _canvas.add(crowns, crown);
    _canvas.add(trunks, bark);
    _canvas.add(spots, marks);
}

void SceneryPainter::ferns(const SceneryRidge& ground, int count, double size, const CardStyle& style) {
    std::vector<CardShape> fronds;
    for (int i = 0; i < count; ++i) {
        const double x = place(i, count);
        add_fronds({x, ground.at(x) + size * 0.1}, size, fronds);
    }
    // The fronds of all the ferns go down in one call, as one piece. Calling `fern` repeatedly
    // would lay each plant as a piece of its own.
    _canvas.add(fronds, style);
}

void SceneryPainter::fern(SheetPoint foot, double size, const CardStyle& style) {
    std::vector<CardShape> fronds;
    add_fronds(foot, size, fronds);
    _canvas.add(fronds, style);
}

// A fern's fronds: leaflets in pairs along arching midribs, smaller toward the tips.
void SceneryPainter::add_fronds(SheetPoint foot, double size, std::vector<CardShape>& fronds) {
    const int leaves = 5 + static_cast<int>(_noise.next_between(0.0, 3.99));
    for (int k = 0; k < leaves; ++k) {
        // Angles are measured from straight up, positive to the right. Five fronds fan out at
        // -0.96, -0.48, 0, 0.48 and 0.96 radians before the jitter.
        const double angle = -1.2 + 2.4 * (k + 0.5) / leaves + _noise.next_between(-0.12, 0.12);
        // Fronds shorten as they lie flatter: one at 0.96 radians keeps about 66% of its drawn
        // length.
        const double length = size * _noise.next_between(0.7, 1.0) * (1.0 - 0.35 * std::fabs(angle));
        const double bend = angle * 0.9;
        fronds.push_back(cut(CardShapes::leaf(foot, angle, length, size * 0.05, bend), 0.5));
        for (double t = 0.15; t < 0.95; t += 0.11) {
            // On an arc that turns by `bend` over its length, the straight line from the foot to
            // the share `t` heads halfway through the turn made so far. This sets the leaflets on
            // the arching midrib rather than on its straight tangent.
            const double heading = angle + bend * t * 0.5;
            const SheetPoint at{foot.x + std::sin(heading) * length * t,
                                foot.y - std::cos(heading) * length * t};
            // For a fern of size 100 the eight pairs shrink from 17.75 pixels at t = 0.15 to 6.2
            // at t = 0.92. The two leaflets of a pair use opposite turns and bends, so they mirror
            // each other.
            const double leaflet = size * 0.2 * (1.0 - t * 0.75);
            fronds.push_back(cut(CardShapes::leaf(at, heading - 1.1, leaflet, leaflet * 0.38, 0.3), 0.4));
            fronds.push_back(cut(CardShapes::leaf(at, heading + 1.1, leaflet, leaflet * 0.38, -0.3), 0.4));
        }
    }
}

void SceneryPainter::spikes(const SceneryRidge& line, int count, double low, double high, double width,
                            bool hanging, const CardStyle& style) {
    std::vector<CardShape> pieces;
    // The sign turns one outline both ways: rows increase toward the tip of a hanging spike and
    // decrease toward that of a rising one.
    const double sign = hanging ? 1.0 : -1.0;
    for (int i = 0; i < count; ++i) {
        const double x = place(i, count);
        const double length = _noise.next_between(low, high);
        // Longer spikes are also wider. With `high` at 80, a spike of 40 gets three quarters of
        // the width that one of 80 would get from the same draw. `high` must not be 0.
        const double half = width * _noise.next_between(0.6, 1.2) * (0.5 + length / high * 0.5);
        // The root starts 12 pixels inside the strip to hide the flat end, so a spike shows about
        // 12 pixels less than its length.
        const double root = line.at(x) - sign * 12.0;
        const double lean = _noise.next_between(-0.12, 0.12) * length;
        pieces.push_back(cut({{x - half, root},
                              {x - half * 0.55, root + sign * length * 0.45},
                              {x + lean, root + sign * length},
                              {x + half * 0.5, root + sign * length * 0.5},
                              {x + half, root}},
                             1.2, 8.0));
    }
    _canvas.add(pieces, style);
}

void SceneryPainter::crystals(const SceneryRidge& ground, int count, double size, const CardStyle& face,
                              const CardStyle& facet) {
    std::vector<CardShape> faces;
    std::vector<CardShape> facets;
    for (int i = 0; i < count; ++i) {
        const double x = place(i, count);
        const double foot = ground.at(x) + size * 0.2;
        const int prisms = 2 + static_cast<int>(_noise.next_between(0.0, 2.99));
        for (int k = 0; k < prisms; ++k) {
            const double tilt = _noise.next_between(-0.6, 0.6);
            const double length = size * _noise.next_between(0.5, 1.0);
            const double half = length * 0.16;
            const double sx = std::sin(tilt);
            const double cy = std::cos(tilt);
            const SheetPoint base{x + _noise.next_between(-0.3, 0.3) * size, foot};
            // Maps a prism's own axes, across and along its length, to the image. A positive tilt
            // leans the tip to the right, and the same outline numbers serve for every tilt.
            const auto at = [&](double across, double along) {
                return SheetPoint{base.x + across * cy + along * sx, base.y + across * sx - along * cy};
            };
            faces.push_back(cut(
                {at(-half, 0), at(-half, length * 0.78), at(0, length), at(half, length * 0.78), at(half, 0)},
                0.3));
            // The facet covers the left half up to the centre line, held slightly inside the face
            // so that a rim of the face's colour remains.
            facets.push_back(cut({at(-half * 0.9, length * 0.05), at(-half * 0.9, length * 0.76),
                                  at(0, length * 0.96), at(0, length * 0.05)},
                                 0.2));
        }
    }
    _canvas.add(faces, face);
    _canvas.add(facets, facet);
}

void SceneryPainter::lanterns(const std::vector<SheetPoint>& lamps, double size, const CardStyle& cord,
                              const CardStyle& body, const PaperColour& light) {
    std::vector<CardShape> cords;
    std::vector<CardShape> bodies;
    for (const SheetPoint& lamp : lamps) {
        // The cord starts above the image so that its upper end isn't seen, and it isn't wobbled,
        // so it hangs straight. A lamp's point is the top of its body, where the cord ends.
        cords.push_back(CardShapes::quad({lamp.x - 1.2, -10.0}, {lamp.x + 1.2, -10.0}, {lamp.x + 1.2, lamp.y},
                                         {lamp.x - 1.2, lamp.y}));
        bodies.push_back(cut({{lamp.x - size * 0.3, lamp.y},
                              {lamp.x + size * 0.3, lamp.y},
                              {lamp.x + size * 0.5, lamp.y + size * 0.5},
                              {lamp.x + size * 0.35, lamp.y + size * 1.1},
                              {lamp.x - size * 0.35, lamp.y + size * 1.1},
                              {lamp.x - size * 0.5, lamp.y + size * 0.5}},
                             0.6));
    }
    _canvas.add(cords, cord);
    // The light falls over the cords but under the bodies, which keep their own colour. It is
    // centred near the middle of the body, not on the lamp's point.
    for (const SheetPoint& lamp : lamps) _canvas.glow({lamp.x, lamp.y + size * 0.6}, size * 9.0, light, 0.35);
    _canvas.add(bodies, body);
}

void SceneryPainter::volcano(SheetPoint peak, double width, double base_row, const CardStyle& rock,
                             const CardStyle& lava, const CardStyle& smoke) {
    // Half the crater's width. The peak must lie above `base_row` for the cone to have a positive
    // height.
    const double crater = width * 0.07;
    const double height = base_row - peak.y;
    const auto flank = [&](double x) {
        const double dx = std::fabs(x - peak.x);
        // The rim is at the peak's row and the floor dips to 10 rows below it at the centre.
        if (dx < crater) return peak.y + 10.0 * (1.0 - dx / crater);
        // Concave flanks, steep near the crater and spreading at the foot.
        const double t = std::min(1.0, (dx - crater) / (width * 0.5 - crater));
        // With a width of 400 and a height of 200, a column 114 pixels from the centre has t = 0.5
        // and already lies about 143 rows below the peak. The curve joins the rim at t = 0 and
        // reaches `base_row` at t = 1.
        return peak.y + height * (1.0 - std::pow(1.0 - t, 1.8));
    };
    std::vector<CardShape> puffs;
    for (int k = 0; k < 9; ++k) {
        const double t = k / 8.0;
        // The sideways drift grows with the square of `t`, so the plume leaves the crater almost
        // upright and then bends to the right while its puffs swell from 5% to 15% of the width.
        const SheetPoint centre{peak.x + width * 0.25 * t * t + _noise.next_between(-8.0, 8.0),
                                peak.y - 30.0 - t * height * 1.3};
        const double r = width * (0.05 + 0.1 * t);
        puffs.push_back(cut(CardShapes::ellipse(centre, r * 1.2, r * 0.85, 0.0, 40), 2.0, 12.0));
    }
    // The smoke goes down before the rock so that the cone hides the lower part of the plume.
    _canvas.add(puffs, smoke);
    _canvas.add({cut(CardShapes::below(flank, peak.x - width * 0.5, peak.x + width * 0.5, base_row + 60.0),
                     1.5, 12.0)},
                rock);
    std::vector<CardShape> runs;
    for (int k = 0; k < 3; ++k) {
        const double start = peak.x + (k - 1) * crater * 0.6;
        CardShape run;
        const double reach = height * _noise.next_between(0.35, 0.6);
        // The outer runs drift apart but stay on the cone. With a width of 400 they end about 49
        // pixels from the centre, where the flank has dropped a fifth of the height, while a run
        // reaches down at least 35% of it.
        const double drift = (k - 1) * width * 0.08;
        for (double t = 0.0; t <= 1.0; t += 0.05) {
            const double x = start + drift * t + std::sin(t * 7.0 + k) * 4.0;
            run.push_back({x - 3.5 * (1.0 - t) - 1.0, peak.y + 6.0 + reach * t});
        }
        // The right edge returns upward along the same centre curve as the left one; both copies
        // of the formula must stay equal or the run's width breaks. It narrows from 9 pixels at
        // the crater to 2 at the tip.
        for (double t = 1.0; t >= 0.0; t -= 0.05) {
            const double x = start + drift * t + std::sin(t * 7.0 + k) * 4.0;
            run.push_back({x + 3.5 * (1.0 - t) + 1.0, peak.y + 6.0 + reach * t});
        }
        runs.push_back(cut(run, 0.6));
    }
    // The glow lights the rock already laid and stays beneath the lava itself.
    _canvas.glow({peak.x, peak.y + 4.0}, width * 0.22, lava.colour, 0.5);
    _canvas.add(runs, lava);
}

void SceneryPainter::banks(const SceneryRidge& top, double thickness, const CardStyle& style) {
    CardShape bank;
    for (double x = 0.0; x <= _canvas.width(); x += 2.0) bank.push_back({x, top.at(x)});
    for (double x = _canvas.width(); x >= 0.0; x -= 2.0) {
        // The sine makes three whole turns across the width, so the lower edge meets itself at the
        // seam. A thickness of 50 varies between 20 and 50 rows.
        bank.push_back({x, top.at(x) + thickness * (0.7 + 0.3 * std::sin(x * 6.0 * std::numbers::pi /
                                                                         _canvas.width()))});
    }
    _canvas.add({bank}, style);
}

}  // namespace foldwick
