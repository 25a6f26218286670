/*
 * Checks how tufts of grass are planted on surface points, when they show, how their blade tips
 * move and what is batched and drawn. Setup takes a terrain mask and the points and picks the
 * tufts once; afterwards the same mask is edited in place, and visibility, batch and drawing
 * follow it without another setup. Expected seeds and tips are worked out here from their
 * formulas. The plain tests build batches with no canvas, so planting and batching must work
 * without a GL context; the last test draws and counts pixels.
 */
#include "view/paper_grass.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "sim/terrain_mask.h"
#include "support/gl_fixture.h"
#include "support/terrain_paint.h"

namespace foldwick {
namespace {

using Tuft = PaperGrass::Tuft;
using test::is_near;

// Ground from row `top` down, 40 x 30.
TerrainMask ground(int top = 10) {
    // y grows downwards: top 10 fills rows 10 to 29.
    TerrainMask mask(40, 30);
    test::paint_rect(mask, 0, top, 40, 30 - top);
    return mask;
}

std::vector<Point> top_row(int top, int from = 0, int to = 40) {
    std::vector<Point> points;
    for (int x = from; x < to; ++x) points.push_back({x, top});
    return points;
}

TEST(PaperGrassTest, TuftsGrowWhereTheSurfacePointsSeedIsBelowTheDensity) {
    struct Case {
        Point point;
        std::optional<int> seed;
    };
    // seed = (7919 x + 104729 y) modulo 1000.
    const Case cases[] = {
        {{0, 0}, 0},
        {{1, 0}, std::nullopt},
        {{0, 1}, std::nullopt},
        {{8, 0}, std::nullopt},
        {{9, 0}, 271},
        {{10, 0}, 190},
        {{3, 2}, 215},
        {{4, 5}, 321},
        {{16, 5}, std::nullopt},
    };
    const TerrainMask mask = ground();
    // The cut lies between (4, 5), where 31676 + 523645 = 555321 gives seed 321 and a tuft, and
    // (16, 5), where 650349 gives 349 and none.
    for (const Case& c : cases) {
        PaperGrass grass;
        // Points such as (0, 0) lie above the ground's row 10 and still get a tuft: set-up goes by
        // the seed and does not ask for ground at the point.
        const std::vector<Point> surface{c.point};
        grass.setup(mask, surface);
        const std::vector<Tuft> expected =
            c.seed ? std::vector<Tuft>{{c.point.x, c.point.y, *c.seed}} : std::vector<Tuft>{};
        EXPECT_EQ(grass.tufts, expected) << "at (" << c.point.x << ", " << c.point.y << ")";
    }
}

TEST(PaperGrassTest, AThousandPointsInARowCarryExactlyTheDensity) {
    std::vector<Point> surface;
    // 7919 and 1000 share no factor, so 1000 neighbouring x values give each seed from 0 to 999
    // exactly once, and the number below the density is the density itself.
    for (int x = 0; x < 1000; ++x) surface.push_back({x, 77});
    PaperGrass grass;
    const TerrainMask mask = ground();
    grass.setup(mask, surface);
    EXPECT_EQ(grass.tufts.size(), static_cast<std::size_t>(PaperGrass::DENSITY));
    EXPECT_EQ(grass.tufts.front().x, 0) << "in surface order: 104729 x 77 modulo 1000 = 133";
}

TEST(PaperGrassTest, ATuftShowsWhileItsPixelIsTheTopOfSolidGround) {
    struct Case {
        const char* name;
        void (*change)(TerrainMask&);
        bool visible;
    };
    const Case cases[] = {
        {"untouched", [](TerrainMask&) {}, true},
        {"dug away", [](TerrainMask& mask) { mask.erase_rect(4, 10, 1, 1); }, false},
        {"tunnelled under", [](TerrainMask& mask) { mask.erase_rect(0, 12, 40, 3); }, true},
        {"covered by a brick", [](TerrainMask& mask) { mask.add_brick_row(2, 6, 9); }, false},
        {"a brick beside it", [](TerrainMask& mask) { mask.add_brick_row(5, 8, 9); }, true},
    };
    for (const Case& c : cases) {
        TerrainMask mask = ground();
        PaperGrass grass;
        const std::vector<Point> surface = top_row(10);
        grass.setup(mask, surface);
        const std::size_t planted = grass.tufts.size();
        c.change(mask);
        // This tuft is made by hand: the point (4, 10) has seed 966 and gets none at set-up, so
        // the answer must come from the mask around its pixel, not from the list of tufts.
        EXPECT_EQ(grass.tuft_visible({4, 10, 0}), c.visible) << c.name;
        EXPECT_EQ(grass.tufts.size(), planted) << c.name << ": no tufts on surface made after set-up";
    }
}

TEST(PaperGrassTest, BladeTipsFollowTheirSeedsAndSway) {
    struct Case {
        Tuft tuft;
        int blade;
        double time;
    };
    const Case cases[] = {{{10, 20, 0}, 0, 0.0}, {{3, 2, 215}, 2, 7.0}, {{17, 5, 268}, 1, 123.5}};
    PaperGrass grass;
    for (const Case& c : cases) {
        grass.time = c.time;
        const int s = c.tuft.seed;
        const int b = c.blade;
        // Seed 215, blade 2: 31 x 215 + 17 x 2 = 6699 gives r 0.99, and 13 x 215 + 29 x 2 = 2853
        // gives a height of 1.3 + 1.9 x 0.53 = 2.307. The tip leans 0.49 x 2.5 = 1.225 to the
        // right before any sway.
        const double r = ((31 * s + 17 * b) % 100) / 100.0;
        const double height = 1.3 + 1.9 * ((13 * s + 29 * b) % 100) / 100.0;
        // Taller blades sway further, and x shifts the phase so that neighbours do not move in
        // step. At time 0 the sway is not zero either: x 10 leaves sin(0.45) and sin(1.3).
        const double sway = (std::sin(0.23 * c.time + 0.045 * c.tuft.x + 0.9 * b) * 0.3 +
                             std::sin(0.61 * c.time + 0.13 * c.tuft.x) * 0.08) *
                            height;
        const Vec2 tip = grass.blade_tip(c.tuft, c.blade);
        EXPECT_NEAR(tip.x, c.tuft.x + 0.5 + (r - 0.5) * 2.5 + sway, 1e-4) << "seed " << s;
        EXPECT_NEAR(tip.y, c.tuft.y - height, 1e-4) << "seed " << s;
    }
}

TEST(PaperGrassTest, EachBladeIsTwoFivePointPolygonsAndTheBatchIsRebuiltOnlyOnChange) {
    TerrainMask mask = ground();
    PaperGrass grass;
    grass.colors = {Colour{1, 0, 0, 1}, Colour{0, 0, 1, 1}};
    grass.light = Colour{1, 1, 1, 1};
    const std::vector<Point> surface = top_row(10);
    grass.setup(mask, surface);
    ASSERT_FALSE(grass.tufts.empty());
    EXPECT_TRUE(grass.update_batch());
    std::size_t blades = 0;
    for (const Tuft& tuft : grass.tufts) blades += static_cast<std::size_t>(PaperGrass::blade_count(tuft));
    ASSERT_EQ(grass.vertices().size(), blades * 10);
    // A five-cornered polygon splits into three triangles, so a blade needs 2 x 3 x 3 = 18
    // indices.
    ASSERT_EQ(grass.indices().size(), blades * 18);
    const Tuft& first = grass.tufts.front();
    // The first tuft is at x 0 with seed 290, which is even and picks red; 35 % of the way to
    // white light that becomes (1, 0.35, 0.35).
    const Colour whole = grass.colors[static_cast<std::size_t>(first.seed % 2)];
    EXPECT_EQ(grass.vertices()[0].colour, whole.packed());
    EXPECT_EQ(grass.vertices()[5].colour,
              (Colour{whole.r + 0.35f * (1 - whole.r), whole.g + 0.35f * (1 - whole.g),
                      whole.b + 0.35f * (1 - whole.b), 1})
                  .packed())
        << "the left half is lit";
    EXPECT_EQ(grass.vertices()[2].x, grass.blade_tip(first, 0).x);
    // A fan from corner 0 would repeat 0 here; the second triangle starts at corner 1 instead.
    EXPECT_EQ(grass.indices()[3], 1u);
    EXPECT_EQ(grass.indices()[9], 5u) << "the second polygon's corners follow its own points";

    EXPECT_FALSE(grass.update_batch()) << "nothing changed";
    grass.time = 1.0;
    EXPECT_TRUE(grass.update_batch()) << "time";
    EXPECT_FALSE(grass.update_batch());
    // `first` refers into the list of tufts, which digging leaves as planted, so it can still be
    // used for the count below.
    mask.erase_rect(first.x, first.y, 1, 1);
    EXPECT_TRUE(grass.update_batch()) << "grid";
    EXPECT_EQ(grass.vertices().size(), (blades - PaperGrass::blade_count(first)) * 10)
        << "the dug tuft is gone";
    grass.queue_redraw();
    EXPECT_TRUE(grass.update_batch()) << "asked for";
    grass.colors.clear();
    grass.queue_redraw();
    grass.update_batch();
    EXPECT_TRUE(grass.vertices().empty()) << "no colours, no blades";
}

using PaperGrassDrawingTest = test::GlCanvasFixture;

// Ground from row 5; on its top row from x 0 to 17 tufts grow at 4, 5, 6, 7 and 17 (seeds 321, 240, 159, 78,
// 268).
TEST_F(PaperGrassDrawingTest, BladesStandOnTheSurfaceWhereTuftsGrow) {
    TerrainMask mask = ground(5);
    PaperGrass grass;
    const std::vector<Point> surface = top_row(5, 0, 18);
    grass.setup(mask, surface);
    ASSERT_EQ(grass.tufts.size(), 5u);
    // A ground pixel is 3 canvas pixels wide and high, so the surface at row 5 is at y 15 and the
    // 16 rows counted take in the blades above it.
    const auto grass_pixels = [&](int from_x, int to_x) {
        begin();
        canvas->scale({3, 3});
        grass.draw(*canvas);
        const Image image = pixels();
        int count = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = from_x * 3; x < to_x * 3; ++x) count += image.pixel(x, y).a > 0.5f ? 1 : 0;
        return count;
    };
    EXPECT_GT(grass_pixels(3, 9), 20) << "the four tufts at 4 to 7";
    // Tips lean at most 1.25 and sway at most 0.38 x 3.181 = 1.21, so those of the tufts at 7 and
    // 17 get no nearer than about 9.9 and 15.0.
    EXPECT_EQ(grass_pixels(11, 14), 0) << "no tufts there";
    EXPECT_GT(grass_pixels(15, 20), 4) << "the tuft at 17";
    mask.erase_rect(17, 5, 1, 1);
    EXPECT_EQ(grass_pixels(15, 20), 0) << "dug away";

    begin();
    canvas->scale({3, 3});
    grass.draw(*canvas);
    const Image image = pixels();
    // Canvas x 12 to 23 is ground x 4 to 7. One matching pixel is enough, since lit halves and
    // blended edges have other colours.
    bool has_grass_colour = false;
    for (int y = 0; y < 16 && !has_grass_colour; ++y)
        for (int x = 12; x < 24 && !has_grass_colour; ++x)
            for (const Colour colour : PaperGrass::COLORS)
                has_grass_colour = has_grass_colour || is_near(image.pixel(x, y), colour, 3);
    EXPECT_TRUE(has_grass_colour) << "blades in the default colours";
}

}  // namespace
}  // namespace foldwick
