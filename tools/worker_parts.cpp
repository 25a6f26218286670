/*
 * Draws the cut-out pieces of the figure and its tools as ellipses, polygons and capsules with
 * fixed coordinates. Each function returns one named part, and WorkerParts::all() gathers them
 * into a list. The origin of a part is the point where it is hung on its bone, and y grows
 * downward. Within a part the pieces run from back to front, so their order matters. Names and
 * attachment points have to agree with the skeleton and tool names in worker_moves.cpp.
 */
#include "tools/worker_parts.h"

#include <cmath>

namespace foldwick {

namespace {

// Several colours serve more than one part: CAP also colours the cuffs and both umbrellas, and
// CREAM the hands, the collar and the lines on the bricks. A change here shows in all of those.
constexpr std::uint32_t CAP = 0xe0357c;
constexpr std::uint32_t CAP_DARK = 0xb8266a;
constexpr std::uint32_t CREAM = 0xfbefdc;
constexpr std::uint32_t SKIN = 0xf6cfac;
constexpr std::uint32_t SKIN_DARK = 0xe3ae8c;
constexpr std::uint32_t BLUSH = 0xf2a08e;
constexpr std::uint32_t EYE = 0x2a1f2e;
constexpr std::uint32_t TUNIC = 0xf5c22e;
constexpr std::uint32_t TUNIC_DARK = 0xdda11c;
constexpr std::uint32_t BELT = 0x8a4a2c;
constexpr std::uint32_t TROUSERS = 0x3d3a86;
constexpr std::uint32_t BOOT = 0x5a3624;
constexpr std::uint32_t WOOD = 0xb9824e;
constexpr std::uint32_t WOOD_DARK = 0x8c5a32;
constexpr std::uint32_t STEEL = 0xa7b0ba;
constexpr std::uint32_t STEEL_DARK = 0x747e8a;
constexpr std::uint32_t BRICK = 0xc9573a;
constexpr std::uint32_t BRICK_LIGHT = 0xe07a52;

using P = SheetPoint;

// The eye lies wholly inside the face and its glint inside the eye, so each has to come after the
// one it sits on.
WorkerPart head() {
    return {"head",
            {CardPiece::ellipse({0.25, -2.0}, 2.2, 2.15, SKIN),
             CardPiece::ellipse({-0.75, -1.8}, 0.45, 0.6, SKIN_DARK),
             CardPiece::ellipse({2.3, -1.7}, 0.5, 0.42, SKIN),
             CardPiece::ellipse({1.15, -1.25}, 0.42, 0.32, BLUSH),
             CardPiece::ellipse({1.35, -2.3}, 0.3, 0.42, EYE),
             CardPiece::ellipse({1.42, -2.45}, 0.09, 0.11, CREAM)}};
}

// The origin is the centre of the skull ellipse, as the cap's joint on the head is the same (0.25,
// -2.0). A tilt therefore slides the cap around the skull.
WorkerPart cap() {
    return {
        "cap",
        {CardPiece::polygon(
             {{-1.0, -3.4}, {-2.2, -3.4}, {-3.1, -2.9}, {-3.4, -2.3}, {-2.4, -2.4}, {-1.3, -2.2}}, CAP_DARK),
         CardPiece::ellipse({-3.25, -2.35}, 0.78, 0.74, CREAM),
         CardPiece::polygon({{-2.3, -1.0},
                             {-2.2, -2.2},
                             {-1.5, -3.1},
                             {-0.3, -3.55},
                             {1.0, -3.4},
                             {2.0, -2.6},
                             {2.45, -1.0}},
                            CAP),
         CardPiece::polygon({{-0.2, -3.5}, {0.4, -3.5}, {0.1, -1.1}, {-0.5, -1.1}}, CAP_DARK).inlaid(),
         CardPiece::capsule({-2.35, -0.85}, {2.5, -0.85}, 0.42, CREAM)}};
}

// The tunic reaches 0.3 below the hips, past the leg joints at -0.1, and so hides the tops of the
// legs, which are painted earlier.
WorkerPart torso() {
    return {"torso",
            {CardPiece::polygon({{-1.25, -3.35}, {1.3, -3.35}, {1.85, 0.3}, {-1.8, 0.3}}, TUNIC),
             CardPiece::polygon({{-1.9, -0.95}, {1.95, -0.95}, {1.95, -0.45}, {-1.9, -0.45}}, BELT).inlaid(),
             CardPiece::polygon({{0.35, -0.95}, {0.95, -0.95}, {0.95, -0.45}, {0.35, -0.45}}, TUNIC_DARK)
                 .inlaid(),
             CardPiece::polygon({{-0.9, -3.45}, {0.95, -3.45}, {0.55, -2.75}, {0.05, -2.6}, {-0.5, -2.75}},
                                CREAM),
             CardPiece::ellipse({0.45, -1.75}, 0.16, 0.16, BELT)}};
}

// Serves both arms. The hand's centre at 2.85 is also the tool's joint in the skeleton, so the two
// numbers have to change together.
WorkerPart arm() {
    return {"arm",
            {CardPiece::capsule({0.0, 0.0}, {0.0, 2.3}, 0.5, CAP_DARK),
             CardPiece::ellipse({0.0, 2.85}, 0.62, 0.62, CREAM),
             CardPiece::polygon({{-0.6, 1.95}, {0.6, 1.95}, {0.6, 2.25}, {-0.6, 2.25}}, CAP).inlaid()}};
}

// The sole at 2.6 sets the height of the hips in the skeleton. The toe sticks out towards positive
// x, the way the figure faces.
WorkerPart leg() {
    return {"leg",
            {CardPiece::capsule({0.0, 0.0}, {0.0, 1.8}, 0.55, TROUSERS),
             CardPiece::polygon({{-0.6, 1.6}, {0.55, 1.6}, {1.15, 1.95}, {1.2, 2.6}, {-0.6, 2.6}}, BOOT)}};
}

WorkerPart umbrella() {
    std::vector<P> canopy;
    std::vector<P> panel_left;
    std::vector<P> panel_right;
    constexpr int ARC = 12;
    for (int i = 0; i <= ARC; ++i) {
        // Runs from pi to two pi, where the sine is negative and so points up: step 0 gives (-4.6,
        // -6.3), step 6 the top at (0, -9.4) and step 12 (4.6, -6.3). The cast keeps the division
        // from being cut to whole numbers.
        const double angle = 3.14159265358979 * (1.0 + static_cast<double>(i) / ARC);
        canopy.push_back({4.6 * std::cos(angle), -6.3 + 3.1 * std::sin(angle)});
    }
    // Scallops along the rim, from right to left.
    for (int i = 8; i >= 0; --i) canopy.push_back({-4.6 + 1.15 * i, -6.3 + (i % 2 == 0 ? 0.0 : -0.55)});
    // The lower corners, 1.15 and 3.45 from the middle, line up with the raised points of the rim.
    // The panels overrun the canopy above and below, so their outline depends on inlaid().
    panel_left = {{-2.3, -10.0}, {-0.9, -10.0}, {-1.15, -5.0}, {-3.45, -5.0}};
    panel_right = {{0.9, -10.0}, {2.3, -10.0}, {3.45, -5.0}, {1.15, -5.0}};
    return {"umbrella",
            {CardPiece::capsule({0.0, 0.9}, {0.0, -6.4}, 0.16, WOOD_DARK),
             CardPiece::capsule({0.0, 0.95}, {0.55, 1.2}, 0.16, WOOD_DARK), CardPiece::polygon(canopy, CAP),
             CardPiece::polygon(panel_left, CREAM).inlaid(), CardPiece::polygon(panel_right, CREAM).inlaid(),
             CardPiece::ellipse({0.0, -9.55}, 0.3, 0.3, WOOD_DARK)}};
}

// Shares the grip and hook of the open umbrella, so swapping one for the other doesn't move the
// handle in the hand.
WorkerPart umbrella_closed() {
    return {"umbrella_closed",
            {CardPiece::capsule({0.0, 0.9}, {0.0, -7.2}, 0.16, WOOD_DARK),
             CardPiece::capsule({0.0, 0.95}, {0.55, 1.2}, 0.16, WOOD_DARK),
             CardPiece::polygon({{0.0, -7.4}, {0.62, -5.6}, {0.35, -3.0}, {-0.35, -3.0}, {-0.62, -5.6}}, CAP),
             CardPiece::polygon({{-0.6, -5.2}, {0.6, -5.2}, {0.6, -4.7}, {-0.6, -4.7}}, CREAM).inlaid()}};
}

// Like the other long tools, it has its grip at the origin and its working end at negative y. The
// tool angles near 180 in the animations count on that.
WorkerPart pick() {
    return {"pick",
            {CardPiece::capsule({0.0, 1.2}, {0.0, -3.7}, 0.22, WOOD),
             CardPiece::polygon({{-2.9, -3.0},
                                 {-1.4, -3.95},
                                 {0.0, -4.25},
                                 {1.4, -3.95},
                                 {2.9, -3.0},
                                 {1.3, -3.4},
                                 {0.0, -3.55},
                                 {-1.3, -3.4}},
                                STEEL),
             CardPiece::polygon({{-0.35, -4.3}, {0.35, -4.3}, {0.35, -3.4}, {-0.35, -3.4}}, STEEL_DARK)}};
}

WorkerPart spade() {
    return {
        "spade",
        {CardPiece::capsule({0.0, 1.4}, {0.0, -3.1}, 0.2, WOOD),
         CardPiece::capsule({-0.6, 1.4}, {0.6, 1.4}, 0.22, WOOD_DARK),
         CardPiece::polygon({{-1.1, -3.0}, {1.1, -3.0}, {1.2, -4.7}, {0.0, -5.8}, {-1.2, -4.7}}, STEEL),
         CardPiece::polygon({{-0.25, -3.0}, {0.25, -3.0}, {0.2, -4.5}, {-0.2, -4.5}}, STEEL_DARK).inlaid()}};
}

WorkerPart bricks() {
    return {"bricks",
            {CardPiece::polygon({{-1.6, -0.9}, {1.4, -0.9}, {1.4, 0.35}, {-1.6, 0.35}}, BRICK),
             CardPiece::polygon({{-1.3, -2.2}, {1.7, -2.2}, {1.7, -0.95}, {-1.3, -0.95}}, BRICK_LIGHT),
             CardPiece::polygon({{-0.1, -2.2}, {0.1, -2.2}, {0.1, -0.95}, {-0.1, -0.95}}, CREAM).inlaid(),
             CardPiece::polygon({{-0.4, -0.9}, {-0.2, -0.9}, {-0.2, 0.35}, {-0.4, 0.35}}, CREAM).inlaid()}};
}

WorkerPart mallet() {
    return {
        "mallet",
        {CardPiece::capsule({0.0, 1.2}, {0.0, -3.7}, 0.22, WOOD_DARK),
         CardPiece::polygon({{-1.8, -5.3}, {1.8, -5.3}, {1.8, -3.55}, {-1.8, -3.55}}, WOOD),
         CardPiece::polygon({{-1.8, -5.3}, {-1.2, -5.3}, {-1.2, -3.55}, {-1.8, -3.55}}, WOOD_DARK).inlaid(),
         CardPiece::polygon({{1.2, -5.3}, {1.8, -5.3}, {1.8, -3.55}, {1.2, -3.55}}, WOOD_DARK).inlaid()}};
}

}  // namespace

// Parts are told apart by their name strings, so a new part has to be added here and its name used
// by a bone or an animation.
std::vector<WorkerPart> WorkerParts::all() {
    return {cap(),  head(),  torso(),  arm(),   leg(), umbrella(), umbrella_closed(),
            pick(), spade(), bricks(), mallet()};
}

}  // namespace foldwick
