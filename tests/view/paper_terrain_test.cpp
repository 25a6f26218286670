/*
 * Checks how a level's terrain mask becomes a picture. The image tests need no display: the mask
 * is encoded into four-channel images, and the expected bytes are worked out by hand. The drawing
 * tests run the shader, mostly with paper made here, and compare average colours of blocks. A
 * terrain gets its palette and settings, then a mask through setup, and can then be drawn; later
 * edits of that mask show only after sync. The last test writes pictures for a person to judge.
 */
#include "view/paper_terrain.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "main/campaign.h"
#include "platform/core/build_info.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/render_target.h"
#include "sim/level_sim.h"
#include "support/display.h"
#include "support/gl_window.h"
#include "support/temp_folder.h"
#include "support/terrain_paint.h"
#include "view/paper_theme.h"

namespace foldwick {
namespace {

using Kind = TerrainMask::Kind;

// The order of the bytes in an image's pixels, used as an offset by channel().
enum Channel { R = 0, G = 1, B = 2, A = 3 };

int channel(const Image& image, int x, int y, Channel which) {
    // Rows lie one after another with four bytes a pixel. x and y are not checked, so callers stay
    // inside the image. In an image 3 wide, G of (1, 2) is byte (2 * 3 + 1) * 4 + 1 = 29.
    return image.bytes()[(static_cast<std::size_t>(y) * image.width() + x) * 4 + which];
}

// The channel down column `x` from row `first` to row `last` inclusive.
std::vector<int> column(const Image& image, int x, int first, int last, Channel which) {
    std::vector<int> values;
    for (int y = first; y <= last; ++y) values.push_back(channel(image, x, y, which));
    return values;
}

// The columns of row `y` whose channel is 255.
std::vector<int> full_columns(const Image& image, int y, Channel which) {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (channel(image, x, y, which) == 255) columns.push_back(x);
    }
    return columns;
}

std::vector<int> range(int first, int last) {
    std::vector<int> values;
    for (int value = first; value <= last; ++value) values.push_back(value);
    return values;
}

TEST(PaperTerrainImagesTest, DepthGrowsBelowExposedTopsAndIsFullElsewhere) {
    // One column of runs: rows 0-17 (top of the grid), 42-45 (24 open rows above), 69-72 (23 open rows
    // above), a pool at 80-89 and a floor under it at 90-99.
    TerrainMask mask(3, 100);
    test::paint_rect(mask, 0, 0, 3, 18);
    test::paint_rect(mask, 0, 42, 3, 4);
    test::paint_rect(mask, 0, 69, 3, 4);
    test::paint_rect(mask, 0, 80, 3, 10, Kind::WATER);
    test::paint_rect(mask, 0, 90, 3, 10);
    const Image image = PaperTerrain::build_static(mask);
    // Depth grows by 16 per row below the top: row 15 holds 240, and row 16 would be 256 and is
    // cut to 255. The same 255 stands for solid ground without an exposed top.
    std::vector<int> top_run = {0,   16,  32,  48,  64,  80,  96,  112, 128,
                                144, 160, 176, 192, 208, 224, 240, 255, 255};
    EXPECT_EQ(column(image, 1, 0, 17, A), top_run) << "a run starting at row 0 is exposed";
    EXPECT_EQ(column(image, 1, 42, 45, A), (std::vector<int>{0, 16, 32, 48})) << "24 open pixels above";
    EXPECT_EQ(column(image, 1, 69, 72, A), std::vector<int>(4, 255)) << "23 open pixels above";
    EXPECT_EQ(column(image, 1, 90, 99, A), std::vector<int>(10, 255)) << "a floor under water";
    EXPECT_EQ(column(image, 1, 18, 41, A), std::vector<int>(24, 0)) << "air has no depth";
    EXPECT_EQ(column(image, 1, 0, 99, B), std::vector<int>(100, 0));
    EXPECT_EQ(channel(image, 1, 0, R), 255);
    EXPECT_EQ(channel(image, 1, 20, R), 0);
    EXPECT_EQ(channel(image, 1, 20, G), 0) << "open air reached from the sides";

    // One point for each solid pixel at depth 0, row by row. Air holds 0 in A as well, so A alone
    // cannot decide what belongs in the list.
    const std::vector<Point> expected = {{0, 0}, {1, 0}, {2, 0}, {0, 42}, {1, 42}, {2, 42}};
    EXPECT_EQ(PaperTerrain::exposed_surface(image), expected);
}

// A closed pocket of air `width` x `height` with solid terrain all round it (the pocket's left column is 1).
TerrainMask pocket(int width, int height) {
    // The left wall is column 0 alone and the right one is 39 wide. The roof fills rows 0 to 9 and
    // the floor the ten rows below the pocket.
    TerrainMask mask(width + 40, height + 20);
    test::paint_rect(mask, 0, 0, width + 40, height + 20);
    mask.erase_rect(1, 10, width, height);
    return mask;
}

TEST(PaperTerrainImagesTest, EnclosedAirPassesTheReachRuleOrCannotBeReached) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool cavities;
        std::vector<int> enclosed_in_a_row;
    };
    // With caves on, air that cannot be reached from outside counts whatever its width. With them
    // off, a pixel needs solid within 120 columns on both sides and within 60 rows above and
    // below. A pocket 200 wide has walls at columns 0 and 201, so columns 81 to 120 pass. A width
    // of 239 leaves column 120 alone, and 240 leaves none.
    const Case cases[] = {
        {"small pocket, caves on", 120, 60, true, range(1, 120)},
        {"small pocket, caves off", 120, 60, false, range(1, 120)},
        {"200 wide, caves on", 200, 30, true, range(1, 200)},
        {"200 wide, caves off: the middle passes", 200, 30, false, range(81, 120)},
        {"239 wide, caves off: one column passes", 239, 30, false, {120}},
        {"240 wide, caves off: none", 240, 30, false, {}},
        {"240 wide, caves on", 240, 30, true, range(1, 240)},
    };
    for (const Case& c : cases) {
        const Image image = PaperTerrain::build_static(pocket(c.width, c.height), c.cavities);
        // The pocket's first, middle and last rows, so the marks are seen to reach right up to the
        // roof and down to the floor.
        for (const int row : {10, 10 + c.height / 2, 9 + c.height}) {
            EXPECT_EQ(full_columns(image, row, G), c.enclosed_in_a_row) << c.name << ", row " << row;
        }
        EXPECT_EQ(full_columns(image, 9, G), std::vector<int>{}) << c.name << ": solid is never enclosed";
        EXPECT_EQ(channel(image, 1, 10, R), 0) << c.name;
        EXPECT_EQ(channel(image, 0, 10, R), 255) << c.name;
    }
    // The air fills rows 10 to 70, between roof row 9 and floor row 71. Row 10 is 61 rows from the
    // floor and row 70 is 61 from the roof, one too many, while row 40 is 31 from both.
    const Image tall = PaperTerrain::build_static(pocket(40, 61), false);
    EXPECT_EQ(full_columns(tall, 10, G), std::vector<int>{}) << "61 below the roof's underside";
    EXPECT_EQ(full_columns(tall, 40, G), range(1, 40));
    EXPECT_EQ(full_columns(tall, 70, G), std::vector<int>{}) << "61 above the floor";
}

TEST(PaperTerrainImagesTest, AirReachedOnlyFromTheBottomRowIsUnreachable) {
    TerrainMask mask(30, 20);
    test::paint_rect(mask, 0, 0, 30, 20);
    // This hole opens only on the bottom row, where the search for outside air does not start. The
    // next one opens on the right edge, where it does.
    mask.erase_rect(5, 12, 5, 8);
    mask.erase_rect(29, 15, 1, 5);
    EXPECT_EQ(full_columns(PaperTerrain::build_static(mask, true), 19, G), range(5, 9));
    EXPECT_EQ(full_columns(PaperTerrain::build_static(mask, false), 19, G), std::vector<int>{})
        << "no solid below the bottom row, so the reach rule fails";
    EXPECT_EQ(full_columns(PaperTerrain::build_static(mask, true), 16, G), range(5, 9))
        << "the hole in the right edge column is seeded";
}

TEST(PaperTerrainImagesTest, ARunUnderEnclosedAirIsNotExposed) {
    // A cave 30 high under a thick roof: its floor has 30 open pixels above it, but they are enclosed.
    TerrainMask mask(60, 80);
    test::paint_rect(mask, 0, 0, 60, 80);
    mask.erase_rect(10, 20, 40, 30);
    // The enclosed marks have to be settled before the depths, since open rows above a run make it
    // exposed only if they are not enclosed.
    const Image image = PaperTerrain::build_static(mask);
    EXPECT_EQ(channel(image, 20, 49, G), 255);
    EXPECT_EQ(column(image, 20, 50, 52, A), std::vector<int>(3, 255));
    EXPECT_EQ(column(image, 20, 0, 2, A), (std::vector<int>{0, 16, 32}));
}

TEST(PaperTerrainImagesTest, LiquidsGetDepthCodesAndHalosAndOneWayTerrainItsMarks) {
    TerrainMask mask(8, 60);
    // Column 1: water 12 deep at rows 20-31. Column 2: a pool at rows 5-8 and another at 11-14.
    test::paint_rect(mask, 1, 20, 1, 12, Kind::WATER);
    test::paint_rect(mask, 2, 5, 1, 4, Kind::WATER);
    test::paint_rect(mask, 2, 11, 1, 4, Kind::WATER);
    // Column 3: lava 3 deep at rows 2-4, its halo clipped at the top of the grid.
    test::paint_rect(mask, 3, 2, 1, 3, Kind::LAVA);
    test::paint_rect(mask, 5, 40, 1, 3, Kind::ONE_WAY_LEFT);
    test::paint_rect(mask, 6, 40, 1, 3, Kind::ONE_WAY_RIGHT);
    mask.erase_rect(6, 41, 1, 1);
    const Image image = PaperTerrain::build_hazards(mask);

    // The code is 128 plus or minus 12 per row from the surface. Inside the liquid it runs 140,
    // 152 and so on, until the eleventh row would be 260 and is cut to 255. The halo above falls
    // from 116 to 8 over ten rows, and an eleventh would drop below 0. Codes over 128 are
    // therefore liquid, and lower ones above 0 are halo.
    EXPECT_EQ(column(image, 1, 20, 31, R),
              (std::vector<int>{140, 152, 164, 176, 188, 200, 212, 224, 236, 248, 255, 255}));
    EXPECT_EQ(column(image, 1, 10, 19, R), (std::vector<int>{8, 20, 32, 44, 56, 68, 80, 92, 104, 116}));
    EXPECT_EQ(column(image, 1, 0, 9, R), std::vector<int>(10, 0));
    EXPECT_EQ(column(image, 1, 32, 59, R), std::vector<int>(28, 0));
    EXPECT_EQ(column(image, 1, 0, 59, G), std::vector<int>(60, 0));
    // The lower pool's halo would reach up to row 1, but rows 5 to 8 are liquid already, and the
    // rows above keep the values of the nearer pool: row 4 stays 116, where the lower pool would
    // give 44.
    EXPECT_EQ(column(image, 2, 0, 14, R),
              (std::vector<int>{68, 80, 92, 104, 116, 140, 152, 164, 176, 104, 116, 140, 152, 164, 176}))
        << "the second pool's halo leaves the first pool's codes as they were";
    EXPECT_EQ(column(image, 3, 0, 4, G), (std::vector<int>{104, 116, 140, 152, 164}));
    EXPECT_EQ(column(image, 5, 39, 43, B), (std::vector<int>{0, 255, 255, 255, 0}));
    EXPECT_EQ(column(image, 6, 39, 43, A), (std::vector<int>{0, 255, 255, 255, 0}))
        << "a dug cell keeps its one-way code";
    EXPECT_EQ(column(image, 5, 39, 43, A), std::vector<int>(5, 0));

    // Columns 1 to 3 and rows 0 to 31 hold liquid or halo. Two more on each side, cut at the
    // grid's edges, give columns 0 to 5 and rows 0 to 33. The one-way columns 5 and 6 do not
    // count.
    EXPECT_EQ(PaperTerrain::hazard_bounds(image), (Rect{0, 0, 6, 34}));
}

TEST(PaperTerrainImagesTest, HazardBoundsGrowByTwoAndClipToTheImage) {
    struct Case {
        const char* name;
        Rect pool;
        Kind kind;
        Rect expected;
    };
    // The bounds take in the halo: the first pool starts at row 30, its halo at row 20 and the
    // margin of two at row 18, and down to row 36 that makes 19 rows. Without liquid the result is
    // an empty rectangle.
    const Case cases[] = {
        {"water in the middle", {20, 30, 10, 5}, Kind::WATER, {18, 18, 14, 19}},
        {"lava at the bottom right", {50, 45, 10, 5}, Kind::LAVA, {48, 33, 12, 17}},
        {"one-way terrain only", {10, 10, 5, 5}, Kind::ONE_WAY_RIGHT, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TerrainMask mask(60, 50);
        test::paint_rect(mask, c.pool.x, c.pool.y, c.pool.w, c.pool.h, c.kind);
        EXPECT_EQ(PaperTerrain::hazard_bounds(PaperTerrain::build_hazards(mask)), c.expected) << c.name;
    }
}

// Tileable value noise over a 64-pixel tile: a random lattice of `cells` per side, smoothly interpolated.
float lattice_noise(int x, int y, int cells) {
    // The lattice index wraps at cells, so the last column blends into the first and the tile has
    // no seam. The products are unsigned, so their overflow wraps round in a defined way, and 16
    // bits of the hash become a value from 0 to 1. x and y must not be negative.
    const auto corner = [cells](int cx, int cy) {
        const unsigned hash =
            (static_cast<unsigned>(cx % cells) * 73856093u ^ static_cast<unsigned>(cy % cells) * 19349663u) *
            2654435761u;
        return static_cast<float>(hash >> 8 & 0xffff) / 65535.0f;
    };
    // With 4 cells, a cell is 16 pixels wide, so x = 24 gives fx = 1.5, halfway between corners 1
    // and 2.
    const float size = 64.0f / static_cast<float>(cells);
    const float fx = static_cast<float>(x) / size;
    const float fy = static_cast<float>(y) / size;
    const int cx = static_cast<int>(fx);
    const int cy = static_cast<int>(fy);
    const auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float tx = smooth(fx - static_cast<float>(cx));
    const float ty = smooth(fy - static_cast<float>(cy));
    const float top = corner(cx, cy) + (corner(cx + 1, cy) - corner(cx, cy)) * tx;
    const float bottom = corner(cx, cy + 1) + (corner(cx + 1, cy + 1) - corner(cx, cy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// A data folder of the test's own: the terrain shader from the source tree, and paper and noise textures
// made here, so the drawing does not depend on the packaged art.
class PaperData {
public:
    // Lays the files out under the relative paths that the terrain looks for below its root:
    // shader, paper and noise.
    PaperData() {
        namespace fs = std::filesystem;
        fs::create_directories(_folder / "view/shaders");
        fs::copy_file(fs::path(BuildInfo::source_dir()) / "view/shaders/paper_terrain.frag",
                      _folder / "view/shaders/paper_terrain.frag");
        fs::create_directories(_folder / "assets/origami/paper");
        Image paper(64, 64);
        Image noise(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // x runs four times as fast as y, so the grain is drawn out downwards and repeats
                // every 16 columns. The values stay between 0.9 and 1, which is nearly white.
                const float fibre = 0.9f + 0.1f * lattice_noise(x * 4 % 64, y, 32);
                paper.set_pixel(x, y, Colour{fibre, fibre, fibre, 1});
                const float smooth = 0.7f * lattice_noise(x, y, 4) + 0.3f * lattice_noise(x, y, 8);
                noise.set_pixel(x, y, Colour{smooth, smooth, smooth, 1});
            }
        }
        paper.write_png((_folder.path() / PaperTerrain::PAPER).string());
        noise.write_png((_folder.path() / PaperTerrain::NOISE).string());
    }
    // The path belongs to this object, so the tests create it before the terrain and keep it until
    // their end.
    const std::filesystem::path& root() const { return _folder.path(); }

private:
    test::TempFolder _folder;
};

// A hidden window, a canvas and a target of the test's own size; skips without a display.
class PaperTerrainDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::require_display_or_skip()) return;
        _window = test::open_hidden_gl_window();
        ASSERT_TRUE(_window->has_display());
        canvas = std::make_unique<Canvas>();
    }

    // The canvas goes first, while the window's GL context still exists. Left to the destructors,
    // _window would go first, since it is declared last.
    void TearDown() override {
        canvas.reset();
        _window.reset();
    }

    // Clears a `width` x `height` target to `backdrop`, lets `draw` paint into it and returns its pixels.
    template <typename Draw>
    Image render(int width, int height, Colour backdrop, Draw draw) {
        // The target is new for each call and lives past end_target, and the pixels are read while
        // it is still the one drawn to.
        RenderTarget target(width, height);
        canvas->begin_frame(width, height);
        canvas->begin_target(target);
        canvas->clear(backdrop);
        draw();
        Image image = canvas->read_pixels();
        canvas->end_target();
        canvas->end_frame();
        return image;
    }

    std::unique_ptr<Canvas> canvas;

private:
    std::unique_ptr<Window> _window;
};

// The average colour of a block of pixels, so that rivets, ripples and fibres do not decide a comparison.
Colour average(const Image& image, int x0, int y0, int w, int h) {
    float r = 0, g = 0, b = 0, a = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const Colour c = image.pixel(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            a += c.a;
        }
    }
    // The block has to lie inside the image and hold at least one pixel, as the sums are divided
    // by its area.
    const float n = static_cast<float>(w * h);
    return {r / n, g / n, b / n, a / n};
}

// A colour as a target holds it, in whole bytes.
Colour image_of(Colour c) {
    // 0.9 is 229.5 of 255 and cannot be stored exactly, so an expected colour makes the same trip
    // through bytes before it is compared.
    Image pixel(1, 1, c);
    return pixel.pixel(0, 0);
}

std::string text(Colour c) {
    std::ostringstream out;
    // The stream prints six significant digits by default, so comparing two colours as text passes
    // over tiny differences left by the averaging.
    out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    return out.str();
}

// A 64 x 48 grid side by side: dirt, steel, water and lava, each 16 wide from row 8 (liquids from 20)
// down; drawn at twice its size.
struct KindBlocks {
    TerrainMask mask{64, 48};

    KindBlocks() {
        test::paint_rect(mask, 0, 8, 16, 40);
        test::paint_rect(mask, 16, 8, 16, 40, Kind::STEEL);
        test::paint_rect(mask, 32, 20, 16, 28, Kind::WATER);
        test::paint_rect(mask, 48, 20, 16, 28, Kind::LAVA);
    }
};

constexpr Affine TWICE = Affine::scaling({2, 2});
constexpr Colour SKY{0.9f, 0.9f, 0.9f, 1};

TEST_F(PaperTerrainDrawing, TunnelWaterLavaAndSteelShowTheirColoursWhereTheyAre) {
    const PaperData data;
    PaperTerrain terrain(data.root());
    ASSERT_EQ(terrain.shader_error(), "");
    terrain.set_palette({{"TUNNEL", Colour{0.1f, 0.8f, 0.1f}}, {"TUNNEL_DARK", Colour{0.05f, 0.5f, 0.05f}}});
    KindBlocks blocks;
    // The terrain follows this very mask and gets no second setup after the dig, so the mask has
    // to live for as long as the terrain is synced.
    terrain.setup(blocks.mask);
    const auto draw = [&] { terrain.draw(*canvas, TWICE); };
    const Colour dirt_before = average(render(128, 96, SKY, draw), 12, 52, 8, 8);

    // At twice the size the dig covers columns 6 to 25 and rows 44 to 67 of the target. The
    // averaged block, 12 to 19 by 52 to 59, keeps clear of its edges.
    blocks.mask.erase_rect(3, 22, 10, 12);
    const Colour not_synced = average(render(128, 96, SKY, draw), 12, 52, 8, 8);
    terrain.sync();
    EXPECT_EQ(terrain.shown_version(), blocks.mask.version());
    const Image image = render(128, 96, SKY, draw);
    const Colour tunnel = average(image, 12, 52, 8, 8);
    const Colour steel = average(image, 36, 40, 24, 40);
    const Colour water = average(image, 70, 60, 20, 24);
    const Colour lava = average(image, 102, 60, 20, 24);

    EXPECT_LT(dirt_before.g, dirt_before.r) << "earth before the dig: " << text(dirt_before);
    EXPECT_EQ(text(not_synced), text(dirt_before)) << "the dig shows at the next sync";
    EXPECT_GT(tunnel.g, tunnel.r + 0.25f) << "the carved tunnel in its colours: " << text(tunnel);
    EXPECT_GT(tunnel.g, tunnel.b + 0.25f) << text(tunnel);
    const float steel_spread = std::max({steel.r, steel.g, steel.b}) - std::min({steel.r, steel.g, steel.b});
    EXPECT_LT(steel_spread, 0.1f) << "steel is grey: " << text(steel);
    EXPECT_GT(steel.g, 0.4f) << text(steel);
    EXPECT_LT(steel.g, 0.8f) << text(steel);
    EXPECT_GT(water.b, water.r + 0.3f) << "water is blue: " << text(water);
    EXPECT_GT(water.b, water.g) << text(water);
    EXPECT_GT(lava.r, 0.75f) << "lava glows orange-red: " << text(lava);
    EXPECT_GT(lava.r, lava.g + 0.2f) << text(lava);
    EXPECT_GT(lava.g, lava.b) << text(lava);
    // Over the water, but at grid rows 2 to 4, which is above the halo that begins at row 10.
    const Colour sky = average(image, 70, 4, 20, 6);
    EXPECT_LT(std::abs(sky.r - SKY.r) + std::abs(sky.b - SKY.b), 0.02f)
        << "open sky stays clear: " << text(sky);
}

// Left, a cave 40 high under a roof; right, open air 100 high between a roof and the floor, whose middle
// band the reach rule marks as cave too. Only the real cave is darkened.
TEST_F(PaperTerrainDrawing, OnlyAirWithRoofAndFloorCloseIsDrawnAsCave) {
    const PaperData data;
    PaperTerrain terrain(data.root());
    const Colour cave_colour{0.1f, 0.1f, 0.8f};
    terrain.set_palette({{"CAVE", cave_colour}});
    TerrainMask mask(128, 128);
    test::paint_rect(mask, 0, 0, 4, 128);
    test::paint_rect(mask, 124, 0, 4, 128);
    test::paint_rect(mask, 4, 20, 60, 10);
    test::paint_rect(mask, 4, 70, 60, 10);
    test::paint_rect(mask, 64, 0, 48, 10);
    test::paint_rect(mask, 64, 110, 60, 18);
    // Right of column 64 the air runs from row 10 to row 109. Rows 50 to 69 have roof and floor
    // both within 60 rows, so the static image marks them just like the cave at rows 30 to 69.
    // Telling the two apart is left to the drawing.
    const Image marks = PaperTerrain::build_static(mask);
    ASSERT_GT(marks.pixel(30, 50).g, 0.5f) << "the cave is marked";
    ASSERT_GT(marks.pixel(90, 60).g, 0.5f) << "and so is the band halfway up the open air";
    terrain.setup(mask);
    const Image image = render(128, 128, SKY, [&] { terrain.draw(*canvas, Affine()); });

    const Colour cave = average(image, 20, 42, 20, 16);
    EXPECT_GT(cave.b, cave.r + 0.4f) << "the cave in its colour: " << text(cave);
    const Colour band = average(image, 80, 56, 20, 8);
    EXPECT_LT(std::abs(band.r - SKY.r) + std::abs(band.b - SKY.b), 0.05f)
        << "open air stays clear: " << text(band);
}

TEST_F(PaperTerrainDrawing, BricksLaidFarOutInTheOpenShowAfterTheSync) {
    const PaperData data;
    PaperTerrain terrain(data.root());
    TerrainMask mask(128, 96);
    test::paint_rect(mask, 0, 80, 128, 16);
    terrain.setup(mask);
    const auto draw = [&] { terrain.draw(*canvas, Affine()); };
    // The bricks hang 68 rows above the ground, so a sync that looked only near existing terrain
    // would miss them.
    for (int y = 8; y < 12; ++y) mask.add_brick_row(60, 90, y);
    EXPECT_EQ(text(average(render(128, 96, SKY, draw), 70, 9, 10, 2)), text(image_of(SKY)))
        << "before the sync";
    terrain.sync();
    const Colour bricks = average(render(128, 96, SKY, draw), 70, 9, 10, 2);
    EXPECT_GT(std::abs(bricks.b - SKY.b), 0.2f) << "the bricks after it: " << text(bricks);
}

TEST_F(PaperTerrainDrawing, TheSurfacePassCoversOnlyTheLiquids) {
    const PaperData data;
    PaperTerrain terrain(data.root());
    KindBlocks blocks;
    terrain.setup(blocks.mask);
    // Liquids fill columns 32 to 63 and their halo starts at row 10. The margin of two moves the
    // left and top to 30 and 8, and the right and bottom stop at the grid's edges. The steel block
    // sampled below ends at grid column 27, outside this rectangle.
    EXPECT_EQ(terrain.hazard_rect(), (Rect{30, 8, 34, 40}));
    // On a transparent backdrop the alpha read back is that of the surface pass alone.
    const Image image = render(128, 96, Colour{0, 0, 0, 0}, [&] { terrain.surface.draw(*canvas, TWICE); });
    const Colour steel = average(image, 36, 40, 20, 40);
    const Colour water = average(image, 70, 60, 20, 24);
    const Colour lava = average(image, 102, 60, 20, 24);
    EXPECT_EQ(steel.a, 0.0f) << "nothing outside the hazards";
    EXPECT_GT(water.a, 0.15f) << "a veil of water over what sinks in it: " << text(water);
    EXPECT_LT(water.a, 0.7f) << text(water);
    EXPECT_GT(water.b, water.r) << text(water);
    EXPECT_GT(lava.a, 0.3f) << text(lava);
    EXPECT_GT(lava.r, lava.b) << text(lava);
}

TEST_F(PaperTerrainDrawing, TheMaskDebugViewShowsTheRawChannels) {
    const PaperData data;
    PaperTerrain terrain(data.root());
    KindBlocks blocks;
    terrain.setup(blocks.mask);
    terrain.set_debug_mask(true);
    const Image image = render(128, 96, Colour{0, 0, 0, 1}, [&] { terrain.draw(*canvas, TWICE); });
    EXPECT_EQ(image.pixel(10, 60), (Colour{1, 0, 0, 1})) << "solid";
    EXPECT_EQ(image.pixel(40, 60), (Colour{1, 1, 0, 1})) << "solid steel";
    EXPECT_EQ(image.pixel(40, 4), (Colour{0, 0, 0, 1})) << "open air";
    // Grid row 45 is 25 rows below the surface, where the depth code has already reached 255.
    const Colour water = image.pixel(80, 90);
    EXPECT_GT(water.b, 0.9f) << text(water);
    EXPECT_EQ(water.r, 0.0f) << text(water);
    terrain.set_debug_mask(false);
    EXPECT_NE(render(128, 96, Colour{0, 0, 0, 1}, [&] { terrain.draw(*canvas, TWICE); }).pixel(10, 60),
              (Colour{1, 0, 0, 1}));
}

TEST_F(PaperTerrainDrawing, NothingIsDrawnBeforeSetupAndMissingPaperStandsInAsWhite) {
    const test::TempFolder empty;
    std::filesystem::create_directories(empty / "view/shaders");
    std::filesystem::copy_file(
        std::filesystem::path(BuildInfo::source_dir()) / "view/shaders/paper_terrain.frag",
        empty / "view/shaders/paper_terrain.frag");
    PaperTerrain terrain(empty.path());
    ASSERT_EQ(terrain.shader_error(), "");
    EXPECT_EQ(terrain.shown_version(), -1);
    // With no mask yet, sync and both draws have to do nothing.
    terrain.sync();
    const Image before = render(64, 64, SKY, [&] {
        terrain.draw(*canvas, TWICE);
        terrain.surface.draw(*canvas, TWICE);
    });
    const Colour untouched = average(before, 0, 0, 64, 64);
    EXPECT_NEAR(untouched.r, image_of(SKY).r, 0.001f) << text(untouched);
    KindBlocks blocks;
    terrain.setup(blocks.mask);
    const Colour dirt = average(render(128, 96, SKY, [&] { terrain.draw(*canvas, TWICE); }), 8, 40, 16, 40);
    EXPECT_GT(dirt.r, dirt.b + 0.2f) << "terrain drawn on plain paper: " << text(dirt);
}

TEST_F(PaperTerrainDrawing, TheShaderBuildsForDesktopAndGles) {
    const std::string path = std::string(BuildInfo::source_dir()) + "/view/shaders/paper_terrain.frag";
    std::vector<Shader::Dialect> dialects{Shader::Dialect::GL_330_CORE};
    if (epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) dialects.push_back(Shader::Dialect::GLES_300);
    for (const Shader::Dialect dialect : dialects) {
        const Shader shader = Shader::load(path, dialect);
        EXPECT_TRUE(shader.is_valid()) << shader.error();
    }
    // The skip comes last, so the GL 3.3 build is checked either way and only the GLES half is
    // reported as left out.
    if (dialects.size() == 1) GTEST_SKIP() << "this driver compiles no GLES 3.0 shaders; checked GL 3.3 only";
}

// A campaign level's terrain at the start view, over its sky, written into the build folder to look at.
TEST_F(PaperTerrainDrawing, CampaignLevelScreenshots) {
    struct Shot {
        int mission;
        const char* file;
    };
    const Shot shots[] = {{0, "paper_terrain_louka.png"},
                          {14, "paper_terrain_sopka.png"},
                          {16, "paper_terrain_podzemi.png"},
                          {21, "paper_terrain_bourka.png"}};
    // Until the paper art is packaged, the test's own stands in.
    const bool packaged = std::filesystem::exists(PackagedData::root() / PaperTerrain::PAPER);
    const PaperData data;
    for (const Shot& shot : shots) {
        const std::string_view scene = Campaign::SCENES[static_cast<std::size_t>(shot.mission)];
        LevelFileResult file = LevelFile::load(Campaign::level_path(scene));
        ASSERT_TRUE(file.level.has_value()) << file.error;
        const LevelSpec spec = LevelLoader::build_spec(*file.level);
        const TerrainMask mask = LevelLoader::build_mask(*file.level);
        const std::string theme =
            PaperTheme::for_mission(file.level->properties.scenery, Campaign::chapter_of(shot.mission));
        const PaperTheme::Record& record = PaperTheme::data(theme);
        PaperTerrain terrain(packaged ? PackagedData::root() : data.root());
        terrain.set_palette(record.terrain);
        // Set before setup, because the choice decides which air the static image marks as
        // enclosed.
        terrain.fill_cavities = record.caves;
        terrain.setup(mask);
        terrain.set_time(40.0f);
        // The view puts this point at (640, 360) and doubles the size, so the first hatch appears
        // at (520, 308). A level without hatches shows its middle, slightly above half height.
        const Vec2 focus = spec.hatches.empty() ? Vec2{spec.width * 0.5f, spec.height * 0.45f}
                                                : Vec2{spec.hatches[0].x + 60.0f, spec.hatches[0].y + 26.0f};
        const Affine view = Affine::translation({640, 360}) * Affine::scaling({2, 2}) *
                            Affine::translation({-focus.x, -focus.y});
        const Texture sky = Texture::vertical_gradient(
            {{0.0f, record.sky[0]}, {0.38f, record.sky[1]}, {0.7f, record.sky[2]}}, 256);
        const Image image = render(1280, 720, record.sky[2], [&] {
            // Painted from back to front: the sky, the terrain, then the veil of liquid over both.
            canvas->draw_texture(sky, {0, 0, 1280, 720});
            terrain.draw(*canvas, view);
            terrain.surface.draw(*canvas, view);
        });
        const std::string path = std::string(FOLDWICK_BUILD_DIR) + "/" + shot.file;
        EXPECT_TRUE(image.write_png(path));
        std::cout << "screenshot: " << path << "\n";
    }
}

}  // namespace
}  // namespace foldwick
