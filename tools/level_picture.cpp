/*
 * Draws a level in layers onto one image: background, terrain cells, markers and then mimbles,
 * each layer covering the one before. Shapes are given in logic pixels, and a small painter
 * multiplies them by the scale on their way to the image. The colour choices are public functions
 * of their own, so a cell or a state can be looked up without drawing.
 */
#include "tools/level_picture.h"

#include <algorithm>
#include <array>

namespace foldwick {
namespace {

using Colour = RgbaImage::Colour;

// Also means "nothing to draw" in `paint_terrain`, so no terrain kind may take this same colour.
constexpr Colour BACKGROUND = {30, 32, 40, 255};
constexpr Colour DIRT = {158, 107, 66, 255};
constexpr Colour BRICK = {214, 150, 90, 255};
constexpr Colour STEEL = {158, 173, 199, 255};
constexpr Colour WATER = {89, 153, 217, 255};
constexpr Colour LAVA = {242, 102, 26, 255};
constexpr Colour ONE_WAY_LEFT = {115, 158, 128, 255};
constexpr Colour ONE_WAY_RIGHT = {150, 120, 190, 255};
constexpr Colour HATCH_FRAME = {140, 97, 56, 255};
constexpr Colour EXIT_FRAME = {217, 184, 115, 255};
constexpr Colour OPENING = {20, 15, 13, 255};
constexpr Colour TRAP = {217, 77, 64, 255};

// Indexed by State value.
constexpr std::array<Colour, STATE_COUNT> STATE_COLOURS = {{
    {255, 255, 255, 255},  // faller
    {80, 220, 90, 255},    // walker
    {200, 30, 30, 255},    // splatting
    {255, 230, 60, 255},   // exiting
    {255, 60, 200, 255},   // blocker
    {255, 150, 40, 255},   // builder
    {190, 130, 60, 255},   // shrugging
    {60, 200, 255, 255},   // basher
    {140, 90, 40, 255},    // digger
    {160, 255, 160, 255},  // climber
    {200, 200, 255, 255},  // floater
    {40, 120, 255, 255},   // miner
    {30, 60, 200, 255},    // drowning
    {255, 90, 0, 255},     // burning
}};

// Holds a reference to the image, which must outlive it. Position and size are both scaled: at
// scale 4, a 3 x 10 mark at (10, 5) becomes 12 x 40 at (40, 20).
struct Painter {
    RgbaImage& image;
    int scale;

    // A rectangle in logic pixels.
    void fill(int x, int y, int w, int h, Colour colour) const {
        image.fill_rect(x * scale, y * scale, w * scale, h * scale, colour);
    }
    void outline(int x, int y, int w, int h, Colour colour) const {
        image.outline_rect(x * scale, y * scale, w * scale, h * scale, colour);
    }
};

void paint_terrain(const Painter& painter, const TerrainMask& mask) {
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            const Colour colour = LevelPicture::terrain_colour(mask, x, y);
            // The image starts out filled with the background, so empty cells need no rectangle.
            if (colour != BACKGROUND) painter.fill(x, y, 1, 1, colour);
        }
    }
}

// Each frame is filled before its opening, which would otherwise be painted over.
void paint_markers(const Painter& painter, const LevelSpec& spec) {
    for (const TrapSpec& trap : spec.traps)
        painter.outline(trap.rect.x, trap.rect.y, trap.rect.w, trap.rect.h, TRAP);
    for (const Point& exit : spec.exits) {
        // The exit's point is the middle of its foot: for (250, 120) the frame covers columns 242
        // to 257 and rows 103 to 119. The opening leaves 3 pixels of frame at the sides and top
        // and none at the bottom.
        painter.fill(exit.x - 8, exit.y - 17, 16, 17, EXIT_FRAME);
        painter.fill(exit.x - 5, exit.y - 14, 10, 14, OPENING);
    }
    for (const Point& hatch : spec.hatches) {
        // The hatch hangs above its point: for y = 90 the frame covers rows 76 to 84, and its
        // opening reaches down to the same last row.
        painter.fill(hatch.x - 11, hatch.y - 14, 22, 9, HATCH_FRAME);
        painter.fill(hatch.x - 8, hatch.y - 11, 16, 6, OPENING);
    }
}

void paint_mimbles(const Painter& painter, const std::vector<Mimble>& mimbles) {
    for (const Mimble& mimble : mimbles) {
        if (mimble.removed) continue;
        // The mark ends one row above the mimble's own `y`: at (100, 120) it fills columns 99 to
        // 101 and rows 110 to 119.
        painter.fill(mimble.x - 1, mimble.y - 10, 3, 10, LevelPicture::state_colour(mimble.state));
    }
}

}  // namespace

// A scale below 1 is raised to 1. There is no upper limit here, so the caller has to keep the
// scaled sides within reason. Mimbles come last so that one in front of an exit stays visible.
RgbaImage LevelPicture::render(const LevelSim& sim, int scale) {
    scale = std::max(scale, 1);
    RgbaImage image(sim.mask().width() * scale, sim.mask().height() * scale, BACKGROUND);
    const Painter painter{image, scale};
    paint_terrain(painter, sim.mask());
    paint_markers(painter, sim.spec());
    paint_mimbles(painter, sim.mimbles());
    return image;
}

// The order of the tests settles cells that carry several properties. A hazard wins over
// everything, even where the cell is not solid; among solid cells steel wins over brick, and brick
// over a one-way marking. Solid cells with none of these are dirt.
Colour LevelPicture::terrain_colour(const TerrainMask& mask, int x, int y) {
    using Special = TerrainMask::Special;
    const Special hazard = mask.hazard_at(x, y);
    if (hazard == Special::WATER) return WATER;
    if (hazard == Special::LAVA) return LAVA;
    if (!mask.is_solid(x, y)) return BACKGROUND;
    if (mask.is_steel(x, y)) return STEEL;
    if (mask.is_brick(x, y)) return BRICK;
    switch (mask.special_at(x, y)) {
        case Special::ONE_WAY_LEFT:
            return ONE_WAY_LEFT;
        case Special::ONE_WAY_RIGHT:
            return ONE_WAY_RIGHT;
        default:
            return DIRT;
    }
}

Colour LevelPicture::state_colour(State state) {
    const int value = static_cast<int>(state);
    // A value outside the table gets the first colour, the faller's white, instead of reading past
    // the end.
    return value >= 0 && value < STATE_COUNT ? STATE_COLOURS[value] : STATE_COLOURS[0];
}

}  // namespace foldwick
