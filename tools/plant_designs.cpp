/*
 * Builds small plants as stacks of cut card pieces, grouped by scenery theme. Coordinates are
 * logic pixels with the root near (0, 0) and y growing downward, so heights appear as negative y.
 * Each builder returns its pieces in laying order, where a later piece covers an earlier one;
 * joints are hidden by laying a stem, bulb or flower centre last. The public lookup picks builders
 * and colours by theme name and wraps each result with a common frame and its own seed.
 */
#include "tools/plant_designs.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/card_shapes.h"
#include "tools/prop_designs.h"

namespace foldwick {

namespace {

constexpr double PI = std::numbers::pi;

// Plants are cut more finely than the props.
CardPiece card(std::vector<SheetPoint> outline, std::uint32_t hex, double shadow = 0.28) {
    CardPiece piece = CardPiece::cut(std::move(outline), hex, shadow);
    // The painter shifts the edge by wobble * 3.2 * (noise - 0.5) image pixels, so at 0.5 a noise
    // value of 0.75 moves it by 0.4.
    piece.wobble = 0.5;
    return piece;
}

// The centre and radius are in logic pixels like the outline. The painter applies the glow just
// where this piece covers the image, so it tints the card and casts no light on its neighbours.
CardPiece glowing(std::vector<SheetPoint> outline, std::uint32_t hex, std::uint32_t light, SheetPoint centre,
                  double radius) {
    CardPiece piece = card(std::move(outline), hex, 0.2);
    piece.glow_colour = PaperColour::from_hex(light);
    piece.glow_centre = centre;
    piece.glow_radius = radius;
    return piece;
}

PropArt plant(const std::string& name, std::vector<CardPiece> pieces, std::uint32_t seed,
              double half_width = 7.0, double height = 15.0) {
    // The default frame runs from -7 to 7 across and from -15 to 1.5 down; the strip below the
    // root holds stem ends at 0.3 and some shadow. Whatever reaches past the frame is cut off, so
    // a taller design needs larger arguments: the fir of height 12 already reaches -12.6. The
    // designated initialisers must keep the order of the members in Frame.
    return {name,
            {.left = -half_width,
             .top = -height,
             .width = 2.0 * half_width,
             .height = height + 1.5,
             .scale = PropDesigns::SCALE},
            std::move(pieces),
            seed};
}

// A stem with two leaves and a round head of petals.
std::vector<CardPiece> flower(std::uint32_t stem, std::uint32_t petal, std::uint32_t centre, int petals,
                              double height, double petal_length) {
    std::vector<CardPiece> pieces;
    const SheetPoint head{0.6, -height};
    pieces.push_back(card(CardShapes::blade({0.0, 0.3}, head, 0.9, 0.8), stem));
    pieces.push_back(card(CardShapes::blade({0.1, -0.5}, {-3.2, -3.6}, 1.4, -0.5), stem));
    pieces.push_back(card(CardShapes::blade({0.2, -1.2}, {3.0, -4.6}, 1.3, 0.5), stem));
    for (int k = 0; k < petals; ++k) {
        // The first petal points straight up and the rest follow clockwise on screen; with 5
        // petals the second lies at -90 + 72 = -18 degrees.
        const double angle = 2.0 * PI * k / petals - PI / 2.0;
        const SheetPoint at{head.x + std::cos(angle) * petal_length * 0.55,
                            head.y + std::sin(angle) * petal_length * 0.55};
        // The same angle turns the ellipse, so its long side points away from the head.
        pieces.push_back(
            card(CardShapes::ellipse(at, petal_length * 0.55, petal_length * 0.28, angle), petal, 0.2));
    }
    // Laid last to cover the inner ends of the petals.
    pieces.push_back(card(CardShapes::ellipse(head, petal_length * 0.38, petal_length * 0.38), centre, 0.2));
    return pieces;
}

// A tuft of blades fanning out from one root, leaning with the wind by `lean`.
std::vector<CardPiece> tuft(const std::vector<std::uint32_t>& colours, int blades, double height,
                            double lean) {
    std::vector<CardPiece> pieces;
    for (int k = 0; k < blades; ++k) {
        // Centred on 0 and always inside -0.5 to 0.5: 7 blades run from -3/7 to 3/7, and a single
        // blade stands at 0.
        const double spread = (k - (blades - 1) / 2.0) / blades;
        // The middle blade gets the full height and the outer ones less: at a spread of 3/7 the
        // factor is about 0.83, so a tuft of 7 has outer blades of about 5.8.
        const double tall = height * (0.65 + 0.35 * std::cos(spread * 2.4));
        const SheetPoint tip{spread * height * 0.9 + lean * tall * 0.5, -tall};
        // Colours repeat when there are more blades than entries, so the list must not be empty;
        // with 4 colours the fifth blade takes the first again.
        pieces.push_back(card(CardShapes::blade({spread * 2.0, 0.4}, tip, 1.3, lean * 1.8 + spread * 1.5),
                              colours[k % colours.size()]));
    }
    return pieces;
}

// Mushrooms standing side by side: {x offset, height, cap width} each.
std::vector<CardPiece> mushrooms(std::uint32_t stem, std::uint32_t cap, std::uint32_t spot,
                                 const std::vector<SheetPoint>& sizes, double cap_width_share) {
    std::vector<CardPiece> pieces;
    for (const SheetPoint& size : sizes) {
        const double x = size.x;
        const double height = size.y;
        // The cap follows from the height, so a mushroom 5.5 tall with a share of 0.62 has a cap
        // reaching 3.41 to each side.
        const double half = height * cap_width_share;
        pieces.push_back(
            card({{x - 0.8, 0.3}, {x + 0.8, 0.3}, {x + 0.55, -height}, {x - 0.55, -height}}, stem));
        // With y growing downward, the angles from PI to 2 PI pass over the top. Closing the
        // outline gives the flat underside, which sits 0.4 below the top of the stem so that no
        // gap shows.
        std::vector<SheetPoint> dome =
            CardShapes::arc({x, -height + 0.4}, half, half * 0.85, PI, 2.0 * PI, 18);
        pieces.push_back(card(dome, cap));
        // A spot colour of 0 means a plain cap, so black spots cannot be asked for.
        if (spot != 0) {
            pieces.push_back(
                card(CardShapes::ellipse({x - half * 0.4, -height - half * 0.35}, 0.5, 0.45), spot, 0.0));
            pieces.push_back(
                card(CardShapes::ellipse({x + half * 0.35, -height - half * 0.5}, 0.45, 0.4), spot, 0.0));
        }
    }
    return pieces;
}

// Fronds of small paired leaves along curved stems.
std::vector<CardPiece> fern(std::uint32_t dark, std::uint32_t light, double height) {
    std::vector<CardPiece> pieces;
    for (const double lean : {-1.0, 1.0, 0.2}) {
        // The frond leaning fully right is light; the other two are dark.
        const std::uint32_t colour = lean > 0.5 ? light : dark;
        for (int k = 1; k <= 5; ++k) {
            const double t = k / 6.0;
            // The square of t keeps the leaves near the middle low down and carries them outward
            // higher up: at height 10 and t = 0.5 the pair sits at x 1.125, y -5 on the right
            // frond.
            const SheetPoint at{lean * height * 0.45 * t * t, -height * t};
            // Leaves shorten from 2.24 at the lowest pair to 0.64 at the highest; the 1.1 keeps
            // them above zero.
            const double length = 2.4 * (1.1 - t);
            pieces.push_back(
                card(CardShapes::blade(at, {at.x - length, at.y - length * 0.35}, 0.9), colour, 0.18));
            pieces.push_back(
                card(CardShapes::blade(at, {at.x + length, at.y - length * 0.35}, 0.9), colour, 0.18));
        }
        // The stem comes after its leaves and covers where they join; its tip must match the leaf
        // formula at t = 1.
        pieces.push_back(
            card(CardShapes::blade({0.0, 0.3}, {lean * height * 0.45, -height}, 0.6, lean), colour));
    }
    return pieces;
}

// A young conifer: a trunk under three tiers.
std::vector<CardPiece> conifer(std::uint32_t trunk, std::uint32_t dark, std::uint32_t light, double height) {
    std::vector<CardPiece> pieces;
    pieces.push_back(card(CardShapes::rect(-0.6, -2.5, 0.6, 0.3), trunk));
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts 0.24 of the height above the last but is 0.42 tall, so they overlap. At
        // height 12 the bottoms are -1.8, -4.68 and -7.56.
        const double bottom = -1.8 - tier * height * 0.24;
        const double half = 4.2 - tier * 1.1;
        const double top = bottom - height * 0.42;
        // The fourth point lies 0.6 above the base line and notches the underside.
        pieces.push_back(card({{-half, bottom}, {0.0, top}, {half, bottom}, {0.0, bottom - 0.6}},
                              tier % 2 == 0 ? dark : light));
    }
    return pieces;
}

// Pointed shards from one root, each with a lighter facet.
std::vector<CardPiece> crystals(std::uint32_t body, std::uint32_t facet, std::uint32_t light) {
    std::vector<CardPiece> pieces;
    // Each row is x offset, sideways shift per unit of height, and height. The tall middle shard
    // comes last, in front of the others.
    const double shards[][3] = {{-2.6, -0.5, 5.0}, {2.4, 0.45, 6.0}, {0.0, 0.08, 9.0}};
    for (const auto& shard : shards) {
        const double x = shard[0];
        const double tilt = shard[1];
        const double height = shard[2];
        // The first shard ends at -2.6 - 0.5 * 5 = -5.1. The shoulders sit 2 below the tip, so a
        // shard must be taller than 2.
        const SheetPoint tip{x + tilt * height, -height};
        const SheetPoint left{x - 1.3 + tilt * (height - 2.0), -height + 2.0};
        const SheetPoint right{x + 1.3 + tilt * (height - 2.0), -height + 2.0};
        pieces.push_back(glowing({{x - 1.3, 0.3}, left, tip, right, {x + 1.3, 0.3}}, body, light,
                                 {tip.x, tip.y + 2.0}, 3.5));
        // No shadow here, so the facet reads as a face of the shard and not as card laid on it.
        pieces.push_back(
            card({{x - 0.2, 0.3}, {left.x + 1.1, left.y}, tip, {x + 0.2, -height + 2.6}}, facet, 0.0));
    }
    return pieces;
}

// A rosette of thick pointed leaves.
std::vector<CardPiece> succulent(std::uint32_t dark, std::uint32_t light, double height) {
    std::vector<CardPiece> pieces;
    // Negative angles point up. The leaves go from the outer pair to the inner pair and end with
    // the upright one, which alone has the full length and covers the others at the root.
    const double angles[] = {-2.5, -0.65, -2.0, -1.15, -1.57};
    for (int k = 0; k < 5; ++k) {
        const double angle = angles[k];
        const double length = height * (k == 4 ? 1.0 : 0.75);
        pieces.push_back(card(
            CardShapes::blade({0.0, 0.3}, {std::cos(angle) * length, std::sin(angle) * length}, 1.8, 0.3),
            k % 2 == 0 ? dark : light));
    }
    return pieces;
}

// Bare twigs forking from one root, with a few buds.
std::vector<CardPiece> twigs(std::uint32_t wood, std::uint32_t bud) {
    std::vector<CardPiece> pieces;
    // Each row is start x, y and end x, y. The third and fourth twigs start about halfway along
    // the first two, so moving one of those means moving its side twig.
    const double branches[][4] = {{0.0, 0.3, -3.5, -8.5},
                                  {0.0, 0.3, 3.2, -9.5},
                                  {-1.6, -4.0, -5.0, -6.0},
                                  {1.5, -4.6, 5.0, -6.5},
                                  {0.0, 0.3, 0.6, -10.5}};
    for (const auto& b : branches) {
        pieces.push_back(card(CardShapes::blade({b[0], b[1]}, {b[2], b[3]}, 0.7, 0.4), wood, 0.22));
        pieces.push_back(card(CardShapes::ellipse({b[2], b[3]}, 0.55, 0.55), bud, 0.1));
    }
    return pieces;
}

// A cut stump with a glowing ember in its top.
std::vector<CardPiece> stump(std::uint32_t bark, std::uint32_t cut, std::uint32_t ember) {
    std::vector<CardPiece> pieces;
    pieces.push_back(card({{-3.0, 0.3}, {3.2, 0.3}, {2.4, -4.6}, {-2.2, -5.0}}, bark));
    // Centred on the midpoint of the sloping top edge, between (-2.2, -5.0) and (2.4, -4.6).
    pieces.push_back(card(CardShapes::ellipse({0.1, -4.8}, 2.3, 0.8), cut, 0.1));
    pieces.push_back(glowing(CardShapes::ellipse({0.4, -4.9}, 1.0, 0.45), ember, 0xfff0b0, {0.4, -4.9}, 1.0));
    pieces.push_back(card(CardShapes::blade({-2.4, -0.4}, {-4.6, -1.2}, 0.8), bark, 0.2));
    return pieces;
}

// A spiny bulb on a stem, crowned with a tuft of thin petals.
std::vector<CardPiece> thistle(std::uint32_t stem, std::uint32_t bulb, std::uint32_t crown) {
    std::vector<CardPiece> pieces;
    pieces.push_back(card(CardShapes::blade({0.0, 0.3}, {0.4, -8.5}, 0.8, 0.5), stem));
    pieces.push_back(card(CardShapes::blade({0.1, -1.5}, {-3.2, -4.2}, 1.2, -0.4), stem));
    pieces.push_back(card(CardShapes::blade({0.2, -3.0}, {3.2, -5.6}, 1.2, 0.4), stem));
    for (int k = 0; k < 7; ++k) {
        // The fourth petal stands upright and the outermost lean 3 * 0.28 = 0.84 radians, about 48
        // degrees, to either side.
        const double angle = -PI / 2.0 + (k - 3) * 0.28;
        pieces.push_back(card(
            CardShapes::blade({0.4, -9.6}, {0.4 + std::cos(angle) * 3.2, -9.6 + std::sin(angle) * 3.2}, 0.55),
            crown, 0.15));
    }
    // Laid last to hide both the end of the stem and the point where the petals meet.
    pieces.push_back(card(CardShapes::ellipse({0.4, -9.0}, 1.5, 1.3), bulb));
    return pieces;
}

// Sprigs dotted with small blossoms.
std::vector<CardPiece> sprigs(std::uint32_t stem, std::uint32_t blossom, std::uint32_t light, double lean) {
    std::vector<CardPiece> pieces;
    for (const double spread : {-1.0, 0.0, 1.0}) {
        // The outer tips stop at -5.5 while the middle one reaches -7; a lean of 0.6 moves all
        // three 1.2 to the right.
        const SheetPoint tip{spread * 3.0 + lean * 2.0, -7.0 + std::abs(spread) * 1.5};
        pieces.push_back(card(CardShapes::blade({spread * 0.8, 0.3}, tip, 0.7, lean), stem, 0.2));
        for (int k = 1; k <= 4; ++k) {
            // Runs through 0.51, 0.67, 0.83 and 0.99, so blossoms fill the upper half of the stem
            // and the last sits almost on its tip.
            const double t = 0.35 + 0.16 * k;
            const SheetPoint at{spread * 0.8 + (tip.x - spread * 0.8) * t, 0.3 + (tip.y - 0.3) * t};
            pieces.push_back(card(CardShapes::ellipse(at, 0.7, 0.6), k % 2 == 0 ? blossom : light, 0.15));
        }
    }
    return pieces;
}

// Reeds bent by the wind, one carrying a brown head.
std::vector<CardPiece> reeds(std::uint32_t dark, std::uint32_t light, std::uint32_t head) {
    std::vector<CardPiece> pieces = tuft({dark, light, dark}, 3, 11.0, 0.9);
    pieces.push_back(card(CardShapes::blade({0.3, 0.3}, {4.6, -10.4}, 0.55, 1.2), dark, 0.2));
    // Tilted and set just below the tip of the stalk laid before it, so the two must be moved
    // together.
    pieces.push_back(card(CardShapes::ellipse({4.0, -9.0}, 0.75, 1.8, 0.42), head));
    return pieces;
}

// Small flowers hanging from a curved stem like lamps, glowing.
std::vector<CardPiece> lanterns(std::uint32_t stem, std::uint32_t bulb, std::uint32_t light) {
    std::vector<CardPiece> pieces;
    pieces.push_back(card(CardShapes::blade({0.0, 0.3}, {-1.2, -10.0}, 0.8, -1.4), stem));
    pieces.push_back(card(CardShapes::blade({-0.8, -8.6}, {3.4, -8.8}, 0.6, 0.8), stem, 0.2));
    pieces.push_back(card(CardShapes::blade({0.1, -0.4}, {-3.6, -2.8}, 1.3, -0.4), stem));
    for (const SheetPoint at : {SheetPoint{3.5, -6.8}, SheetPoint{-1.6, -8.6}, SheetPoint{1.2, -7.4}}) {
        // The glow sits 0.3 below the middle of the lamp, making its lower part brighter.
        pieces.push_back(glowing(CardShapes::ellipse(at, 1.1, 1.4), bulb, light, {at.x, at.y + 0.3}, 1.6));
    }
    return pieces;
}

}  // namespace

const std::vector<std::string>& PlantDesigns::themes() {
    // Each name but the first must match a comparison in plants exactly, as an unmatched name
    // quietly gets the meadow plants.
    static const std::vector<std::string> names = {"louka", "les", "sopka", "bourka", "podzemi"};
    return names;
}

std::vector<PropArt> PlantDesigns::plants(const std::string& theme) {
    if (theme == "les") {
        return {
            plant("les_fern", fern(0x556b35, 0x88a253, 10.0), 421),
            plant("les_toadstool", mushrooms(0xeee2c8, 0xc4453a, 0xf6efe0, {{0.0, 5.5}}, 0.62), 422),
            plant("les_fir", conifer(0x6a4a30, 0x3f6b3a, 0x557f44, 12.0), 423),
            plant("les_mushrooms", mushrooms(0xe4d6b8, 0xa87545, 0, {{-1.8, 4.0}, {1.9, 2.8}}, 0.6), 424)};
    }
    if (theme == "sopka") {
        return {plant("sopka_agave", succulent(0x6f7c52, 0x8e9a68, 7.5), 431),
                plant("sopka_thorns", twigs(0x5a4630, 0xf26a3a), 432),
                plant("sopka_stump", stump(0x3b2a24, 0x6e4a36, 0xf26a3a), 433),
                plant("sopka_fire_lily", flower(0x6a5b2e, 0xf08a3a, 0xfbe2a0, 6, 8.5, 2.6), 434)};
    }
    if (theme == "bourka") {
        return {plant("bourka_bent_grass", tuft({0x627b5c, 0x7b9472, 0x4b5f49, 0x6c866a}, 6, 8.0, 1.0), 441),
                plant("bourka_thistle", thistle(0x4b5f49, 0x6c866a, 0x9a62a8), 442),
                plant("bourka_heather", sprigs(0x4b5f49, 0x9a6a8e, 0xc08fb2, 0.6), 443),
                plant("bourka_reeds", reeds(0x4b5f49, 0x7b9472, 0x6c4639), 444)};
    }
    if (theme == "podzemi") {
        return {plant("podzemi_glowcaps",
                      mushrooms(0x9ab8b0, 0x5fbfb2, 0xd8fff4, {{-1.8, 5.0}, {2.0, 3.4}}, 0.6), 451),
                plant("podzemi_crystals", crystals(0x8f7fd8, 0xc7b2f0, 0xf0e8ff), 452),
                plant("podzemi_cave_fern", fern(0x3d5c52, 0x8fae8a, 8.0), 453),
                plant("podzemi_lanterns", lanterns(0x4f7466, 0xf6cd72, 0xfff4d0), 454)};
    }
    // Reached for the default theme and for any name not matched above, so the result is never
    // empty.
    return {plant("louka_daisy", flower(0x7c8240, 0xf6f1e2, 0xf2c14e, 9, 9.0, 2.3), 411),
            plant("louka_poppy", flower(0x7c8240, 0xd9452f, 0x3a2a22, 5, 10.5, 2.6), 412),
            plant("louka_tuft", tuft({0x9a9a4e, 0xb5b45e, 0x7c8240, 0x9aa456}, 7, 7.0, 0.15), 413),
            plant("louka_cornflower", flower(0x7c8240, 0x5b7fd1, 0xe7d9a0, 7, 7.5, 2.0), 414)};
}

}  // namespace foldwick
