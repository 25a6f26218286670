#include "view/terrain_look.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/terrain_paint.h"

namespace foldwick {
namespace {

using Kind = TerrainMask::Kind;

// A 96 x 24 grid with a 16-wide block of each kind side by side, and bricks laid into the water's left half.
struct KindStrip {
    TerrainMask mask{96, 24};

    KindStrip() {
        const Kind kinds[] = {Kind::DIRT, Kind::STEEL,        Kind::WATER,
                              Kind::LAVA, Kind::ONE_WAY_LEFT, Kind::ONE_WAY_RIGHT};
        for (int index = 0; index < 6; ++index) test::paint_rect(mask, index * 16, 4, 16, 20, kinds[index]);
        mask.add_brick_row(32, 39, 4);
        mask.add_brick_row(32, 39, 5);
    }
};

float distance(Colour a, Colour b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The average colour of a block of cells, so that patterns do not decide the comparison.
Colour average(const TerrainMask& mask, int x0, int y0, int w, int h) {
    Colour sum{0, 0, 0, 0};
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const Colour c = TerrainLook::cell_colour(mask, x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
        }
    }
    const float n = static_cast<float>(w * h);
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

TEST(TerrainLookTest, EveryKindLooksDifferentAtAGlance) {
    const KindStrip strip;
    struct Block {
        std::string name;
        Colour colour;
    };
    std::vector<Block> blocks = {
        {"dirt", average(strip.mask, 2, 10, 12, 12)},
        {"steel", average(strip.mask, 18, 10, 12, 12)},
        {"water", average(strip.mask, 34, 10, 12, 12)},
        {"lava", average(strip.mask, 50, 10, 12, 12)},
        {"one-way left", average(strip.mask, 66, 8, 8, 8)},
        {"one-way right", average(strip.mask, 82, 8, 8, 8)},
        {"brick", average(strip.mask, 32, 4, 8, 1)},
    };
    // Every third brick row is mortar; row 4 is one of bricks.
    for (std::size_t a = 0; a < blocks.size(); ++a) {
        for (std::size_t b = a + 1; b < blocks.size(); ++b) {
            EXPECT_GT(distance(blocks[a].colour, blocks[b].colour), 0.25f)
                << blocks[a].name << " vs " << blocks[b].name;
        }
    }
}

TEST(TerrainLookTest, CellsGetTheLookOfWhatTheyHold) {
    KindStrip strip;
    TerrainMask& mask = strip.mask;
    // A hole dug into the one-way wall keeps its code but is empty.
    mask.erase_rect(70, 20, 2, 2);
    struct CellCase {
        const char* name;
        int x;
        int y;
        Colour base;
        float tolerance;
    };
    const CellCase cases[] = {
        {"empty sky", 5, 1, {0, 0, 0, 0}, 0.0f},
        {"dirt crust under the sky", 5, 4, TerrainLook::DIRT_CRUST, 0.3f},
        {"dirt inside", 5, 15, TerrainLook::DIRT, 0.3f},
        {"steel plate", 21, 15, TerrainLook::STEEL, 0.5f},
        {"water surface", 44, 4, TerrainLook::WATER_RIPPLE, 0.0f},
        {"lava surface", 56, 4, TerrainLook::LAVA_GLOW, 0.0f},
        {"brick laid into water", 34, 4, TerrainLook::BRICK, 0.3f},
        {"erased one-way cell", 70, 20, {0, 0, 0, 0}, 0.0f},
    };
    for (const CellCase& c : cases) {
        const Colour got = TerrainLook::cell_colour(mask, c.x, c.y);
        EXPECT_LE(distance(got, c.base), c.tolerance) << "case " << c.name;
        EXPECT_NEAR(got.a, c.base.a, 1e-6) << "case " << c.name;
    }
}

TEST(TerrainLookTest, OneWayArrowsPointTheWayTheWallCanBeTunnelled) {
    const KindStrip strip;
    // Row 13 holds the tips and shafts of the second row of tiles; one row up, the arrow head's arm lies
    // on the side the shaft comes from, so the heads form < and >.
    const auto is_arrow = [&](int x, int y) {
        const Colour colour = TerrainLook::cell_colour(strip.mask, x, y);
        return colour == TerrainLook::ONE_WAY_LEFT_ARROW || colour == TerrainLook::ONE_WAY_RIGHT_ARROW;
    };
    EXPECT_TRUE(is_arrow(69, 13));
    EXPECT_TRUE(is_arrow(70, 12)) << "left-pointing";
    EXPECT_FALSE(is_arrow(68, 12));
    EXPECT_TRUE(is_arrow(90, 13));
    EXPECT_TRUE(is_arrow(89, 12)) << "right-pointing";
    EXPECT_FALSE(is_arrow(91, 12));
}

TEST(TerrainLookTest, EachOneWayDirectionHasItsOwnTintAndArrowsEightColumnsApart) {
    const KindStrip strip;
    struct Direction {
        const char* name;
        int left;
        Colour arrow;
    };
    for (const Direction& direction : {Direction{"left", 64, TerrainLook::ONE_WAY_LEFT_ARROW},
                                       Direction{"right", 80, TerrainLook::ONE_WAY_RIGHT_ARROW}}) {
        // Where each arrow of the tip row begins, after the gap that keeps it apart from the one before.
        std::vector<int> stroke_starts;
        for (int x = direction.left; x < direction.left + 16; ++x) {
            const bool on = TerrainLook::cell_colour(strip.mask, x, 12) == direction.arrow;
            const bool before =
                x > direction.left && TerrainLook::cell_colour(strip.mask, x - 1, 12) == direction.arrow;
            if (on && !before) stroke_starts.push_back(x);
        }
        ASSERT_EQ(stroke_starts.size(), 2u) << direction.name;
        EXPECT_GE(stroke_starts[1] - stroke_starts[0], 8) << direction.name;
    }
    EXPECT_GT(distance(average(strip.mask, 64, 4, 16, 16), average(strip.mask, 80, 4, 16, 16)), 0.25f);
    EXPECT_GT(distance(TerrainLook::ONE_WAY_LEFT_ARROW, TerrainLook::ONE_WAY_RIGHT_ARROW), 0.25f);
}

TEST(TerrainLookTest, PaintFillsAnImageOfTheGridsSize) {
    const KindStrip strip;
    Image image(3, 3, {1, 1, 1, 1});
    TerrainLook::paint(strip.mask, image);
    ASSERT_EQ(image.width(), 96);
    ASSERT_EQ(image.height(), 24);
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{5, 1}, {21, 15}, {44, 4}, {34, 4}, {90, 20}}) {
        const Colour expected = TerrainLook::cell_colour(strip.mask, x, y);
        EXPECT_EQ(image.pixel(x, y).packed(), expected.packed()) << "cell " << x << ", " << y;
    }
}

}  // namespace
}  // namespace foldwick
