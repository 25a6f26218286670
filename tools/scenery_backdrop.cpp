/*
 * Paints a theme's backdrop one layer at a time. paint() makes a canvas of the size frame() gives,
 * picks the recipe by the theme's name, and hazes the finished card towards the sky colour. A
 * recipe switches on the layer, builds seeded ridges and passes them to a SceneryPainter, which
 * works on that same canvas, so the order of the calls decides what lies on top. Where trees,
 * spikes or crystals stand on a strip, both are given the same ridge, or a shifted one, so that
 * they follow one line. Ridge heights count from the canvas top, not from the top of the scene.
 */
#include "tools/scenery_backdrop.h"

#include "tools/card_shapes.h"
#include "tools/scenery_painter.h"
#include "tools/scenery_ridge.h"

namespace foldwick {

namespace {

constexpr int W = SceneryBackdrop::WIDTH;

PaperColour hex(std::uint32_t value) { return PaperColour::from_hex(value); }

// A card style of the given colour, with shadows scaled for the layer's depth:
// far layers lie close together and cast small, faint shadows.
CardStyle card(std::uint32_t colour, double depth, double opacity = 1.0) {
    // Depth runs from 0 for the farthest card to 1 for the nearest. At 0.5 this gives shadow 0.2,
    // drop 4.5, blur 4, relief 0.8 and fibre 0.8. The cast cuts the blur to whole steps, so any
    // depth below 0.25 has blur 2.
    CardStyle style;
    style.colour = hex(colour);
    style.opacity = opacity;
    style.shadow = 0.12 + 0.16 * depth;
    style.shadow_drop = 2.0 + 5.0 * depth;
    style.shadow_blur = 2 + static_cast<int>(4.0 * depth);
    style.relief = 0.5 + 0.6 * depth;
    style.fibre = 0.5 + 0.6 * depth;
    return style;
}

// Works on a copy, so the rim can be added around a card() call without touching a style used
// elsewhere.
CardStyle torn(CardStyle style, double rim) {
    style.rim = rim;
    return style;
}

void louka(SceneryLayer layer, CardCanvas& canvas) {
    // Each theme starts from its own base seed and adds the layer's number, so the layers of a
    // theme do not share a seed. Changing either number rearranges whatever the painter draws from
    // it.
    SceneryPainter paint(canvas, 1100 + static_cast<int>(layer));
    switch (layer) {
        case SceneryLayer::SKY_DECOR:
            paint.banks(SceneryRidge::puffs(W, 500, 46, 14, 3), 90, card(0xeef0e4, 0.0, 0.7));
            paint.strip(SceneryRidge::rolling(W, 575, 22, 5, 4), card(0xa9c8c6, 0.0));
            canvas.fade_bottom(110);
            break;
        case SceneryLayer::MOUNTAINS:
            paint.strip(SceneryRidge::peaks(W, 470, 230, 6, 4, 5), card(0x7ea7bd, 0.2));
            // The ridge repeats the arguments of the strip above, seed included, so that the caps
            // fit its peaks. Change both calls together.
            paint.caps(SceneryRidge::peaks(W, 470, 230, 6, 4, 5), 330, card(0xe9efe9, 0.1));
            paint.strip(SceneryRidge::peaks(W, 560, 130, 9, 3, 6), card(0x8db3bb, 0.3));
            paint.strip(SceneryRidge::rolling(W, 640, 26, 6, 7), card(0xa3bfae, 0.35));
            break;
        // The braces are needed: without them the later case labels would jump past the
        // initialisation of these constants, which does not compile.
        case SceneryLayer::MIDGROUND: {
            const SceneryRidge back = SceneryRidge::rolling(W, 430, 55, 3, 8);
            paint.strip(back, card(0xadbb7a, 0.5));
            paint.broadleaves(back, 9, 70, 110, 0.0, card(0x8fa35c, 0.5), card(0x8a6d4e, 0.5));
            const SceneryRidge front = SceneryRidge::rolling(W, 520, 40, 4, 9);
            paint.strip(front, card(0x9dae63, 0.6));
            paint.broadleaves(front, 6, 110, 150, 0.0, card(0x83984f, 0.6), card(0x7f5f43, 0.6));
            break;
        }
        case SceneryLayer::NEAR: {
            const SceneryRidge hill = SceneryRidge::rolling(W, 330, 55, 2, 10);
            // Here the trees are laid before their hill, so the hill's card goes over their feet.
            // In the midground each row of trees comes after its ridge and stands in front of it.
            paint.broadleaves(hill, 3, 240, 300, 0.0, card(0x7f8a42, 1.0), card(0x7a5238, 1.0));
            paint.strip(hill, card(0x949d4e, 1.0));
            paint.banks(SceneryRidge::puffs(W, 400, 26, 26, 11), 90, card(0x8a9546, 1.0));
            paint.strip(SceneryRidge::rolling(W, 470, 18, 3, 12), card(0x879244, 1.0));
            break;
        }
    }
}

void les(SceneryLayer layer, CardCanvas& canvas) {
    SceneryPainter paint(canvas, 1200 + static_cast<int>(layer));
    switch (layer) {
        case SceneryLayer::SKY_DECOR: {
            const SceneryRidge far = SceneryRidge::rolling(W, 585, 20, 4, 21);
            // Trees and ground share one colour and depth, so that the two read as a single wooded
            // outline. The mountain layer does the same with both of its ridges.
            paint.conifers(far, 70, 50, 95, card(0xa6c1bb, 0.0));
            paint.strip(far, card(0xa6c1bb, 0.0));
            canvas.fade_bottom(100);
            break;
        }
        case SceneryLayer::MOUNTAINS: {
            const SceneryRidge back = SceneryRidge::rolling(W, 470, 45, 3, 22);
            paint.conifers(back, 60, 80, 140, card(0x86a69b, 0.2));
            paint.strip(back, card(0x86a69b, 0.2));
            const SceneryRidge front = SceneryRidge::rolling(W, 580, 30, 4, 23);
            paint.conifers(front, 46, 110, 170, card(0x749686, 0.3));
            paint.strip(front, card(0x749686, 0.3));
            break;
        }
        case SceneryLayer::MIDGROUND: {
            const SceneryRidge ground = SceneryRidge::rolling(W, 520, 30, 3, 24);
            paint.conifers(ground, 18, 220, 330, card(0x5d7c5c, 0.5));
            // Conifers and birches stand on the same line, the birches in front, and the ground
            // strip is laid last over the feet of both.
            paint.birches(ground, 9, 230, 300, card(0xdad9c6, 0.55), card(0x4c5646, 0.55),
                          card(0x89a05a, 0.55));
            paint.strip(ground, card(0x607f4f, 0.6));
            break;
        }
        case SceneryLayer::NEAR: {
            const SceneryRidge ground = SceneryRidge::rolling(W, 420, 30, 2, 25);
            paint.conifers(ground, 5, 420, 560, card(0x415d3d, 1.0));
            paint.strip(ground, card(0x556b35, 1.0));
            // The ferns come after the strip and use its line shifted by 20, so they grow on the
            // face of the ground and not along its edge.
            paint.ferns(ground.shifted(20), 14, 110, card(0x6f8a44, 1.0));
            break;
        }
    }
}

void sopka(SceneryLayer layer, CardCanvas& canvas) {
    SceneryPainter paint(canvas, 1300 + static_cast<int>(layer));
    switch (layer) {
        case SceneryLayer::SKY_DECOR:
            // An opacity of 0.45 lets what is behind the canvas show through these banks.
            paint.banks(SceneryRidge::puffs(W, 300, 60, 10, 31), 70, card(0x8c6f86, 0.0, 0.45));
            paint.strip(SceneryRidge::peaks(W, 590, 70, 8, 3, 32), card(0xc98f7e, 0.0));
            canvas.fade_bottom(110);
            break;
        case SceneryLayer::MOUNTAINS:
            paint.strip(SceneryRidge::peaks(W, 610, 150, 7, 5, 33), card(0x9a6a6c, 0.2));
            // Laid between two ranges: over the peaks above and under the rolling strip below,
            // which covers its foot.
            paint.volcano({1024, 250}, 960, 760, card(0x6f4a52, 0.3), torn(card(0xf26a3a, 0.2), 0.2),
                          card(0x8c7c8c, 0.2, 0.85));
            paint.strip(SceneryRidge::rolling(W, 690, 25, 5, 34), card(0x84585a, 0.35));
            break;
        case SceneryLayer::MIDGROUND: {
            const SceneryRidge ridge = SceneryRidge::peaks(W, 540, 170, 6, 7, 35);
            paint.spikes(ridge, 16, 60, 150, 22, false, card(0x5a3836, 0.5));
            paint.strip(ridge, card(0x62403b, 0.55));
            paint.strip(SceneryRidge::rolling(W, 610, 30, 5, 36), card(0x573632, 0.6));
            break;
        }
        case SceneryLayer::NEAR: {
            const SceneryRidge ridge = SceneryRidge::peaks(W, 400, 140, 4, 6, 37);
            // The spikes take the unshifted ridge and go under its strip, while the crystals take
            // a shifted one and go over it.
            paint.spikes(ridge, 9, 90, 190, 34, false, card(0x3f2725, 1.0));
            paint.strip(ridge, torn(card(0x4a2d29, 1.0), 0.12));
            paint.crystals(ridge.shifted(30), 5, 40, card(0xc0562e, 1.0), card(0xf8a050, 1.0));
            break;
        }
    }
}

void bourka(SceneryLayer layer, CardCanvas& canvas) {
    SceneryPainter paint(canvas, 1400 + static_cast<int>(layer));
    switch (layer) {
        case SceneryLayer::SKY_DECOR:
            // The bank on the lower line, 250 against 110, is laid second and so overlaps the
            // upper one, with the distant strip over both.
            paint.banks(SceneryRidge::puffs(W, 110, 55, 12, 41), 120, torn(card(0x5b6874, 0.1, 0.9), 0.15));
            paint.banks(SceneryRidge::puffs(W, 250, 45, 15, 42), 80, torn(card(0x6f7d88, 0.1, 0.85), 0.15));
            paint.strip(SceneryRidge::rolling(W, 580, 24, 5, 43), card(0x97a3a4, 0.0));
            canvas.fade_bottom(110);
            break;
        case SceneryLayer::MOUNTAINS:
            paint.strip(SceneryRidge::rolling(W, 500, 70, 3, 44), card(0x72828c, 0.2));
            paint.strip(SceneryRidge::rolling(W, 590, 45, 5, 45), card(0x687a84, 0.3));
            break;
        case SceneryLayer::MIDGROUND: {
            const SceneryRidge hill = SceneryRidge::rolling(W, 500, 45, 3, 46);
            // As in the near layer, the trees go down first and the hill is laid over their feet.
            paint.broadleaves(hill, 8, 120, 170, 0.35, card(0x536a55, 0.5), card(0x434c46, 0.5));
            paint.strip(hill, card(0x5e7168, 0.55));
            break;
        }
        case SceneryLayer::NEAR: {
            const SceneryRidge hill = SceneryRidge::rolling(W, 380, 50, 2, 47);
            paint.broadleaves(hill, 3, 260, 330, 0.45, card(0x566e50, 1.0), card(0x3d3a36, 1.0));
            paint.strip(hill, card(0x4b5f49, 1.0));
            paint.strip(SceneryRidge::rolling(W, 470, 16, 3, 48), card(0x465843, 1.0));
            break;
        }
    }
}

// Pit props: two posts and a beam over the gallery, with a lantern hanging from the beam.
void mine_frames(SceneryPainter& paint, CardCanvas& canvas, const SceneryRidge& ground,
                 const CardStyle& timber) {
    // Everything is gathered first so that all posts and beams go to the canvas in one add. For x
    // = 1180 and a ground height of 540 there, the beam is at 290, the posts stand at 1070 and
    // 1290, and the lamp hangs at (1210, 340). The fixed positions reach from 125 to 1855 across
    // the canvas.
    std::vector<CardShape> beams;
    std::vector<SheetPoint> lamps;
    for (const double x : {260.0, 1180.0, 1720.0}) {
        const double beam = ground.at(x) - 250.0;
        // Each post takes the ground height at its own foot, so the posts differ in length on a
        // slope. The extra 12 sinks the foot below the line, where the floor strip laid later
        // hides it.
        for (const double post : {x - 110.0, x + 110.0}) {
            beams.push_back(CardShapes::quad({post - 9, beam}, {post + 9, beam},
                                             {post + 10, ground.at(post) + 12},
                                             {post - 10, ground.at(post) + 12}));
        }
        // The corners are a little uneven, so that the beam looks cut by hand.
        beams.push_back(CardShapes::quad({x - 135, beam - 16}, {x + 135, beam - 14}, {x + 135, beam + 4},
                                         {x - 135, beam + 3}));
        lamps.push_back({x + 30, beam + 50});
    }
    canvas.add(beams, timber);
    // The cord is the posts' card with a fainter shadow. It starts 48 above the lamp, which is 2
    // below the beam's height and still within the beam's lower edge, so no gap shows.
    CardStyle cord = timber;
    cord.shadow = 0.1;
    for (const SheetPoint& lamp : lamps) {
        canvas.add({CardShapes::quad({lamp.x - 1.2, lamp.y - 48}, {lamp.x + 1.2, lamp.y - 48},
                                     {lamp.x + 1.2, lamp.y}, {lamp.x - 1.2, lamp.y})},
                   cord);
    }
    // A fixed depth of 0.6 is used whatever the timber's is; the two shade values are then set on
    // top of what card() fills in.
    CardStyle body = card(0xf6cd72, 0.6);
    body.shade_down = 0.25;
    body.shade_depth = 20.0;
    paint.lanterns(lamps, 22, cord, body, hex(0xf3b562));
}

void podzemi(SceneryLayer layer, CardCanvas& canvas) {
    SceneryPainter paint(canvas, 1500 + static_cast<int>(layer));
    switch (layer) {
        case SceneryLayer::SKY_DECOR: {
            const SceneryRidge ceiling = SceneryRidge::rolling(W, 150, 50, 4, 51);
            // The flag goes with the kind of ridge: true for a ceiling, which is filled by
            // hanging(), and false for a floor, which is filled by strip(). Here too the spikes
            // come first, so that the rock covers their roots.
            paint.spikes(ceiling, 34, 40, 150, 16, true, card(0x3d3439, 0.0));
            paint.hanging(ceiling, card(0x3d3439, 0.0));
            const SceneryRidge floor = SceneryRidge::rolling(W, 600, 25, 5, 52);
            paint.spikes(floor, 20, 30, 90, 16, false, card(0x433a3d, 0.0));
            paint.strip(floor, card(0x433a3d, 0.0));
            canvas.fade_bottom(80);
            break;
        }
        case SceneryLayer::MOUNTAINS: {
            const SceneryRidge ceiling = SceneryRidge::rolling(W, 70, 40, 3, 53);
            paint.spikes(ceiling, 22, 80, 230, 26, true, card(0x4a3f45, 0.2));
            paint.hanging(ceiling, card(0x4a3f45, 0.2));
            const SceneryRidge floor = SceneryRidge::peaks(W, 620, 120, 6, 5, 54);
            paint.spikes(floor, 14, 60, 170, 24, false, card(0x4d4246, 0.3));
            paint.strip(floor, card(0x4d4246, 0.3));
            paint.crystals(floor.shifted(25), 7, 34, card(0x5c9f99, 0.3), card(0x9fd9d0, 0.3));
            break;
        }
        case SceneryLayer::MIDGROUND: {
            const SceneryRidge floor = SceneryRidge::rolling(W, 540, 40, 3, 55);
            paint.spikes(floor, 10, 90, 220, 34, false, card(0x54474a, 0.5));
            // Must come before the floor strip, which covers the sunken feet of the posts.
            mine_frames(paint, canvas, floor, card(0x6e5444, 0.5));
            paint.strip(floor, card(0x574a4a, 0.55));
            paint.crystals(floor.shifted(20), 6, 46, card(0x8a78b8, 0.55), card(0xc7b2f0, 0.55));
            break;
        }
        case SceneryLayer::NEAR: {
            const SceneryRidge floor = SceneryRidge::peaks(W, 420, 110, 5, 6, 56);
            paint.spikes(floor, 7, 140, 280, 50, false, card(0x3a3134, 1.0));
            paint.strip(floor, torn(card(0x40363a, 1.0), 0.1));
            paint.crystals(floor.shifted(30), 4, 60, card(0x4fb8aa, 1.0), card(0x8fe6da, 1.0));
            break;
        }
    }
}

}  // namespace

// The values are positional and must keep the field order of SceneryTheme. A new name also needs a
// branch in paint(), or it is painted as louka.
std::vector<SceneryTheme> SceneryBackdrop::themes() {
    return {
        {"louka",
         "",
         {0x8fc3d6, 0xb4d3d8, 0xe6e4d2},
         0xbe5131,
         0xd8cf7e,
         0xf7f3e6,
         false,
         0.95,
         0x4a4f5c,
         false,
         1},
        {"les",
         "les",
         {0x9cc0c8, 0xc0d4d0, 0xe4e3d2},
         0x8f5a3a,
         0xb4bd78,
         0xeef1e8,
         false,
         0.9,
         0x3c4a44,
         false,
         2},
        {"sopka",
         "sopka",
         {0x5f5f8c, 0xd4917a, 0xf3c58a},
         0x7e3a2c,
         0xc7a866,
         0x8a7486,
         false,
         0.85,
         0x3b2a34,
         false,
         3},
        {"bourka",
         "bourka",
         {0x4c5b69, 0x7a8994, 0xb5bdb9},
         0x8c5c4a,
         0xa7b48e,
         0x56626d,
         true,
         0.92,
         0x2f363d,
         false,
         4},
        {"podzemi",
         "podzemi",
         {0x2c252b, 0x3a3340, 0x4d423f},
         0x7a5e50,
         0x8fae8a,
         0xa89c98,
         false,
         0.2,
         0x1d181c,
         true,
         5},
    };
}

// Gives the name, height, top and haze of a layer. The layers overlap in the scene: sky decor
// covers rows -56 to 664, mountains 80 to 940, midground 264 to 1124 and near 580 to 1300. A ridge
// at 470 on the mountain canvas therefore lies at 550 in the scene.
SceneryFrame SceneryBackdrop::frame(SceneryLayer layer) {
    switch (layer) {
        case SceneryLayer::SKY_DECOR:
            return {"sky_decor", 720, -56, 0.1};
        case SceneryLayer::MOUNTAINS:
            return {"mountains", 860, 80, 0.22};
        case SceneryLayer::MIDGROUND:
            return {"midground", 860, 264, 0.1};
        case SceneryLayer::NEAR:
            // Leaves the switch for the return below, so that the function ends in a return for
            // any value.
            break;
    }
    return {"near", 720, 580, 0.0};
}

CardCanvas SceneryBackdrop::paint(const SceneryTheme& theme, SceneryLayer layer) {
    const SceneryFrame placed = frame(layer);
    // Far card shows few fibres; the grain overlay adds the fine texture on screen.
    const double fibres = layer == SceneryLayer::NEAR ? 0.25 : 0.1;
    // The theme's seed times ten leaves room for the layer's number, so themes with different
    // seeds do not share a canvas seed while layer numbers stay below ten.
    CardCanvas canvas(WIDTH, placed.height, true, theme.seed * 10 + static_cast<int>(layer), fibres);
    using Recipe = void (*)(SceneryLayer, CardCanvas&);
    // Compares names in turn; louka is both its own theme's recipe and the one for any unknown
    // name.
    const Recipe recipe = theme.name == "les"       ? les
                          : theme.name == "sopka"   ? sopka
                          : theme.name == "bourka"  ? bourka
                          : theme.name == "podzemi" ? podzemi
                                                    : louka;
    recipe(layer, canvas);
    // Comes after the recipe so that it reaches all the card laid. Adding the layer's top turns a
    // canvas row into a scene row: row 100 of the midground takes the sky colour at 364.
    canvas.haze([&](int row) { return theme.sky_at(row + placed.top); }, placed.haze);
    return canvas;
}

}  // namespace foldwick
