#include "tools/prop_designs.h"

#include <numbers>

#include "tools/card_shapes.h"

namespace foldwick {

namespace {

constexpr double PI = std::numbers::pi;

CardPiece card(std::vector<SheetPoint> outline, std::uint32_t hex, double shadow = 0.3) {
    return CardPiece::cut(std::move(outline), hex, shadow);
}

// A flat strip that lies on the card under it: it casts almost no shadow.
CardPiece strip(std::vector<SheetPoint> outline, std::uint32_t hex) {
    return card(std::move(outline), hex, 0.12);
}

CardPiece lamp(SheetPoint centre, double radius, std::uint32_t hex, std::uint32_t light) {
    CardPiece piece = card(CardShapes::ellipse(centre, radius, radius), hex, 0.18);
    piece.glow_colour = PaperColour::from_hex(light);
    piece.glow_centre = {centre.x - radius * 0.25, centre.y - radius * 0.25};
    piece.glow_radius = radius * 1.1;
    return piece;
}

PropCardPainter::Frame frame(double left, double top, double width, double height, bool tiles = false) {
    return {.left = left,
            .top = top,
            .width = width,
            .height = height,
            .scale = PropDesigns::SCALE,
            .tiles_vertically = tiles};
}

}  // namespace

// A little wooden house of card on stilts: a red gable roof with a lit round window, and a dark
// doorway down to the sill where the doors hang, so that the mimbles plainly come out of it.
PropArt PropDesigns::hatch() {
    std::vector<CardPiece> pieces;
    pieces.push_back(card(CardShapes::rect(-12.0, -16.5, 12.0, 0.2), 0xc39162));
    for (const double y : {-12.5, -8.5, -4.5}) {
        pieces.push_back(strip(CardShapes::rect(-11.6, y, 11.6, y + 0.45), 0xa87548));
    }
    CardPiece doorway = card(CardShapes::arch(-6.2, 6.2, 0.0, -8.0), 0x2e1f19, 0.0);
    doorway.glow_colour = PaperColour::from_hex(0x6a4228);
    doorway.glow_centre = {0.0, 0.5};
    doorway.glow_radius = 7.0;
    doorway.shade = -1.5;
    pieces.push_back(doorway);
    pieces.push_back(card(CardShapes::rect(-13.2, -1.6, -5.5, 1.0), 0x8e5b39));
    pieces.push_back(card(CardShapes::rect(5.5, -1.6, 13.2, 1.0), 0x8e5b39));
    pieces.push_back(
        card({{-16.5, -15.0}, {0.0, -26.0}, {16.5, -15.0}, {15.8, -13.6}, {-15.8, -13.6}}, 0xc2533a));
    pieces.push_back(
        strip({{-14.2, -15.6}, {0.0, -24.6}, {14.2, -15.6}, {13.2, -15.2}, {0.0, -23.6}, {-13.2, -15.2}},
              0xdd7a55));
    pieces.push_back(card(CardShapes::ellipse({0.0, -18.6}, 3.0, 3.0), 0xead3a4));
    pieces.push_back(lamp({0.0, -18.6}, 2.0, 0xf3b856, 0xfff1bf));
    pieces.push_back(strip(CardShapes::rect(-0.16, -20.5, 0.16, -16.7), 0xb9743f));
    pieces.push_back(strip(CardShapes::rect(-1.9, -18.76, 1.9, -18.44), 0xb9743f));
    return {"hatch", frame(-18.0, -28.0, 36.0, 31.0), pieces, 101};
}

PropArt PropDesigns::hatch_door() {
    CardPiece plank = card(CardShapes::rect(0.05, 0.05, DOOR_WIDTH - 0.05, 1.55), 0x9c6842, 0.0);
    plank.wobble = 0.35;
    CardPiece grain = strip(CardShapes::rect(0.4, 0.72, DOOR_WIDTH - 0.5, 0.9), 0x7e5133);
    grain.shadow = 0.0;
    grain.wobble = 0.25;
    // Both doors show the same image, so its nails sit alike at both ends.
    CardPiece left_nail = card(CardShapes::ellipse({0.8, 0.8}, 0.32, 0.32), 0xe3c07a, 0.0);
    CardPiece right_nail = card(CardShapes::ellipse({DOOR_WIDTH - 0.8, 0.8}, 0.32, 0.32), 0xe3c07a, 0.0);
    return {"hatch_door", frame(0.0, 0.0, DOOR_WIDTH, 1.6), {plank, grain, left_nail, right_nail}, 102};
}

// The strips run past the tile's ends, so the cut copies join into one long post.
PropArt PropDesigns::hatch_post() {
    CardPiece post = card(CardShapes::rect(0.25, -3.0, 2.05, 11.0), 0x8b5a37);
    post.shade = 0.0;
    CardPiece light = strip(CardShapes::rect(0.55, -3.0, 0.95, 11.0), 0xa97a4e);
    light.shade = 0.0;
    return {"hatch_post", frame(0.0, 0.0, 2.5, 8.0, true), {post, light}, 103};
}

PropArt PropDesigns::hatch_ladder() {
    CardPiece rung = card(CardShapes::rect(0.7, 1.3, 4.3, 2.15), 0xb88b58, 0.25);
    CardPiece left = card(CardShapes::rect(0.2, -3.0, 1.15, 7.0), 0xc99d68);
    CardPiece right = card(CardShapes::rect(3.85, -3.0, 4.8, 7.0), 0xc99d68);
    for (CardPiece* piece : {&rung, &left, &right}) piece->shade = 0.0;
    return {"hatch_ladder", frame(0.0, 0.0, 5.4, 4.0, true), {rung, left, right}, 104};
}

// A gold and orange gate round a doorway full of warm light, with lamps on its pillars and a pole
// for the flag: the brightest, warmest thing in the level.
PropArt PropDesigns::exit() {
    std::vector<CardPiece> pieces;
    CardPiece light = card(CardShapes::arch(-6.0, 6.0, 0.6, -8.5), 0xffd77a, 0.0);
    light.glow_colour = PaperColour::from_hex(0xfffbe8);
    light.glow_centre = {0.0, -3.5};
    light.glow_radius = 10.0;
    light.shade = 0.0;
    pieces.push_back(light);
    pieces.push_back(card(CardShapes::rect(-0.35, -34.0, 0.75, -20.0), 0x7d4b2c));
    pieces.push_back(card(CardShapes::ellipse({0.2, -34.2}, 1.0, 1.0), 0xf7c85a));
    pieces.push_back(card(CardShapes::rect(-10.2, -14.5, -5.6, 0.8), 0xefae48));
    pieces.push_back(card(CardShapes::rect(5.6, -14.5, 10.2, 0.8), 0xefae48));
    std::vector<SheetPoint> band = CardShapes::arc({0.0, -13.5}, 10.6, 9.6, PI, 2.0 * PI, 20);
    const std::vector<SheetPoint> inner = CardShapes::arc({0.0, -13.5}, 5.8, 5.0, 2.0 * PI, PI, 14);
    band.insert(band.end(), inner.begin(), inner.end());
    pieces.push_back(card(band, 0xe9823a));
    std::vector<SheetPoint> trim = CardShapes::arc({0.0, -13.5}, 9.4, 8.4, PI * 1.06, PI * 1.94, 16);
    const std::vector<SheetPoint> trim_inner =
        CardShapes::arc({0.0, -13.5}, 8.6, 7.6, PI * 1.94, PI * 1.06, 16);
    trim.insert(trim.end(), trim_inner.begin(), trim_inner.end());
    pieces.push_back(strip(trim, 0xf7c063));
    pieces.push_back(card({{-2.0, -24.6}, {2.0, -24.6}, {1.3, -20.2}, {-1.3, -20.2}}, 0xd8473a));
    pieces.push_back(card(CardShapes::rect(-11.2, -1.4, -4.8, 1.2), 0xc9762f));
    pieces.push_back(card(CardShapes::rect(4.8, -1.4, 11.2, 1.2), 0xc9762f));
    pieces.push_back(lamp({-7.9, -10.5}, 1.4, 0xf6d27a, 0xfffbe0));
    pieces.push_back(lamp({7.9, -10.5}, 1.4, 0xf6d27a, 0xfffbe0));
    return {"exit", frame(-13.0, -36.0, 26.0, 39.0), pieces, 201};
}

PropArt PropDesigns::exit_flag() {
    CardPiece cloth = card({{0.0, 0.1}, {8.0, 1.2}, {5.9, 2.6}, {8.0, 4.0}, {0.0, 5.0}}, 0xe14d3a, 0.26);
    cloth.wobble = 0.5;
    CardPiece stripe = strip({{0.0, 1.9}, {6.4, 2.4}, {6.0, 2.8}, {0.0, 3.1}}, 0xf6b24c);
    return {"exit_flag", frame(0.0, 0.0, 8.8, 5.8), {cloth, stripe}, 202};
}

// A hungry plant of card: a stem between two leaves, and a bulb at the hinge where its jaws sit.
PropArt PropDesigns::trap_base() {
    std::vector<CardPiece> pieces;
    pieces.push_back(card(CardShapes::ellipse({0.0, 0.4}, 5.2, 1.5), 0x4a5a28));
    pieces.push_back(card(CardShapes::blade({-0.4, -0.3}, {-6.4, -2.6}, 2.4, -0.8), 0x5f8f34));
    pieces.push_back(card(CardShapes::blade({0.4, -0.3}, {6.4, -2.6}, 2.4, 0.8), 0x5f8f34));
    pieces.push_back(card({{-0.9, 0.2}, {0.9, 0.2}, {0.6, -5.6}, {-0.6, -5.6}}, 0x4c7a2c));
    pieces.push_back(card(CardShapes::ellipse({0.0, -5.8}, 1.5, 1.3), 0x6e9c3a));
    return {"trap_base", frame(-7.5, -8.0, 15.0, 10.0), pieces, 301};
}

// Green outside, red inside, with pale teeth along the lip that meet those of the mirrored jaw.
PropArt PropDesigns::trap_lobe() {
    std::vector<CardPiece> pieces;
    for (const double y : {-2.6, -4.7, -6.8, -8.6}) {
        CardPiece tooth = card({{0.5, y - 0.55}, {-1.2, y}, {0.5, y + 0.55}}, 0xf3ead0, 0.2);
        tooth.wobble = 0.3;
        pieces.push_back(tooth);
    }
    pieces.push_back(card({{-0.2, 0.0},
                           {2.6, -0.8},
                           {4.7, -3.0},
                           {5.5, -5.6},
                           {4.8, -8.2},
                           {2.9, -9.7},
                           {-0.3, -10.0},
                           {-0.3, -5.0}},
                          0x4f8d38));
    pieces.push_back(
        strip({{0.1, -1.0}, {1.9, -1.9}, {2.4, -5.4}, {1.9, -8.6}, {0.1, -9.3}, {0.2, -5.0}}, 0xc8303e));
    pieces.push_back(strip(CardShapes::blade({2.2, -1.3}, {4.2, -7.4}, 0.5, 0.6), 0x6cab48));
    pieces.push_back(card(CardShapes::ellipse({3.6, -4.2}, 0.55, 0.55), 0xb8d46a, 0.1));
    return {"trap_lobe", frame(-1.6, -10.6, 7.8, 11.4), pieces, 302};
}

}  // namespace foldwick
