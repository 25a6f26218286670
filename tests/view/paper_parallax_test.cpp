/*
 * Checks where background layers put their picture on screen, which part of the screen they cover
 * or hide, how drifters move over them and what is drawn. A layer is set up from a camera, a
 * picture and its ratios; the geometry tests then ask it for positions and compare them with sums
 * done here. They run without a GL fixture, so setup and these queries must not need a context.
 * Several tests set the ratios to 0 on a screen 1200 high, where a picture pixel is one screen
 * pixel. The drawing tests render such a layer and probe single pixels.
 */
#include "view/paper_parallax.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "support/gl_fixture.h"
#include "view/paper_camera.h"

namespace foldwick {
namespace {

using test::is_near;

// The settings of the game's four layers, back to front.
struct LayerRow {
    const char* name;
    // Share of the level's own sideways movement on screen: at zoom 1 a layer with 0.5 shifts half
    // as far.
    float scroll;
    float vertical;
    // The layer grows by the zoom to this power: at zoom 2 an exponent of 0.5 gives 1.41 and one
    // of 0.04 about 1.03.
    float exponent;
    // The picture row held at `screen`, which is a fraction of the whole viewport height, not of
    // the area between the bars.
    float row;
    float screen;
    bool extend;
};
// Scroll, vertical and exponent all rise from back to front, so nearer layers move and grow more.
constexpr LayerRow LAYERS[] = {
    {"sky_decor", 0.03f, 0.02f, 0.04f, 560.0f, 0.42f, false},
    {"mountains", 0.1f, 0.06f, 0.12f, 640.0f, 0.6f, true},
    {"midground", 0.27f, 0.16f, 0.3f, 720.0f, 0.82f, true},
    {"near", 0.5f, 0.3f, 0.5f, 620.0f, 1.0f, true},
};

// The default bars suit a screen 720 high: they leave y 72 to 560, whose middle is 316.
PaperCamera camera_for(Vec2 viewport, Vec2 level, Vec2 focus, float zoom, float top = 72,
                       float bottom = 160) {
    PaperCamera camera;
    camera.set_viewport(viewport);
    camera.top_padding = top;
    camera.bottom_padding = bottom;
    camera.setup(level, focus, zoom);
    return camera;
}

// The default picture is 900 high, so each anchor row in the table, at most 720, lies within it.
PaperParallax layer_for(const PaperCamera& camera, const LayerRow& row, Image image = Image(2000, 900)) {
    PaperParallax layer;
    layer.setup(camera, image, row.scroll, row.vertical, row.exponent, row.row, row.screen, row.extend);
    return layer;
}

TEST(PaperParallaxTest, AtZoomOneTheAnchorRowSitsAtItsScreenFraction) {
    struct Screen {
        Vec2 viewport;
        float top;
        float bottom;
    };
    const Screen screens[] = {{{1280, 720}, 72, 160}, {{1920, 1080}, 108, 240}, {{800, 1280}, 0, 0}};
    for (const Screen& screen : screens) {
        // The focus y of 0 does not shift the rows, as at zoom 1 the camera keeps to the level's
        // vertical middle. On the screen 720 high, row 560 of the sky lands at 0.42 x 720 = 302.4.
        const PaperCamera camera =
            camera_for(screen.viewport, {3000, 240}, {1234, 0}, 1.0f, screen.top, screen.bottom);
        for (const LayerRow& row : LAYERS) {
            const PaperParallax layer = layer_for(camera, row);
            EXPECT_NEAR(layer.texture_to_screen({0, row.row}).y, row.screen * screen.viewport.y, 1e-2)
                << row.name << " on " << screen.viewport.x << " x " << screen.viewport.y;
        }
    }
}

TEST(PaperParallaxTest, TheLayerFollowsTheCameraByItsRatiosAndGrowsByItsExponent) {
    const float zooms[] = {1.0f, 2.0f, 3.2f};
    for (const float zoom : zooms) {
        // At zoom 1 the focus stays at the level's vertical middle.
        const PaperCamera before = camera_for({1280, 720}, {8000, 800}, {3000, 300}, zoom);
        const PaperCamera after = camera_for({1280, 720}, {8000, 800}, {3100, 340}, zoom);
        const float fit = before.fit_scale();
        for (const LayerRow& row : LAYERS) {
            const PaperParallax first = layer_for(before, row);
            const PaperParallax second = layer_for(after, row);
            // For the near layer at zoom 2 this is 1.414, which makes its scale 0.6 x 1.414 =
            // 0.849.
            const float growth = std::pow(zoom, row.exponent);
            EXPECT_NEAR(first.layer_scale(), 720.0f / 1200.0f * growth, 1e-5) << row.name << " at " << zoom;
            // One picture point under both cameras: the anchor cancels out and the movement is
            // left.
            const Vec2 moved = second.texture_to_screen({50, 50}) - first.texture_to_screen({50, 50});
            // The level itself moves on screen by the focus's change times fit x zoom.
            const Vec2 focus_moved = after.focus - before.focus;
            // A camera moving right moves the picture left, hence the minus. Growth takes the
            // place of zoom: at zoom 2 a focus change of 100 shifts the near layer by 100 x 0.5 x
            // 1.414 = 70.7 times fit.
            EXPECT_NEAR(moved.x, -focus_moved.x * fit * row.scroll * growth, 1e-2)
                << row.name << " at " << zoom;
            EXPECT_NEAR(moved.y, -focus_moved.y * fit * row.vertical * growth, 1e-2)
                << row.name << " at " << zoom;
        }
    }
}

TEST(PaperParallaxTest, TheFocusPointOfThePictureIsAtThePlayAreasCentre) {
    const PaperCamera camera = camera_for({1280, 720}, {8000, 800}, {3000, 500}, 2.5f);
    const float base = 720.0f / 1200.0f;
    const float fit = camera.fit_scale();
    for (const LayerRow& row : LAYERS) {
        const PaperParallax layer = layer_for(camera, row);
        // Growth is absent although the zoom is 2.5: the layer grows about this very point, so it
        // stays put. For the near layer the anchor line is 720 - 316 = 404 screen pixels below the
        // centre, or 673.3 picture pixels, which gives row 620 - 673.3 = -53.3 before the focus
        // adds 100 x fit x 0.3 / 0.6.
        const Vec2 focus{3000 * fit * row.scroll / base,
                         row.row - (row.screen * 720 - camera.screen_center().y) / base +
                             (500 - 400) * fit * row.vertical / base};
        const Vec2 at = layer.texture_to_screen(focus);
        EXPECT_NEAR(at.x, camera.screen_center().x, 0.05) << row.name;
        EXPECT_NEAR(at.y, camera.screen_center().y, 0.05) << row.name;
    }
}

TEST(PaperParallaxTest, TheCoveredRectangleEndsAtThePictureOrBelowTheScreen) {
    struct Case {
        const char* name;
        float row;
        bool extend;
        float top;
        float bottom;
    };
    // A viewport 1200 high and a picture 300 high: at zoom 1 and scale 1 the picture's top is at 600 - row.
    const Case cases[] = {
        {"ending above the screen's bottom, extended", 0.0f, true, 600, 1204},
        {"ending above the screen's bottom", 0.0f, false, 600, 900},
        {"ending above the screen's top, extended", 900.0f, true, -300, 1204},
        {"ending just past the screen's bottom, extended", -302.0f, true, 902, 1204},
        {"ending far past the screen's bottom, extended", -600.0f, true, 1200, 1500},
    };
    const PaperCamera camera = camera_for({800, 1200}, {640, 200}, {320, 100}, 1.0f, 0, 0);
    for (const Case& c : cases) {
        PaperParallax layer;
        layer.setup(camera, Image(500, 300), 0.0f, 0.0f, 0.0f, c.row, 0.5f, c.extend);
        // An extended layer reaches to 4 pixels past the screen or to the picture's end, whichever
        // is lower: row -302 puts the picture at 902 to 1202, so it is carried on to 1204, while
        // row -600 already ends at 1500.
        const FloatRect covered = layer.covered_rect();
        EXPECT_NEAR(covered.y, c.top, 1e-2) << c.name;
        EXPECT_NEAR(covered.y + covered.h, c.bottom, 1e-2) << c.name;
        // The picture repeats sideways without end, so the rectangle has no real left or right
        // edge.
        EXPECT_LE(covered.x, -1e20f) << c.name;
        EXPECT_GE(covered.x + covered.w, 1e20f) << c.name;
    }
}

TEST(PaperParallaxTest, AnExtendedLayerHidesWhatIsBehindFromWhereItTurnsOpaqueForGood) {
    struct Case {
        const char* name;
        int opaque_from;
        bool extend;
        // Where on the screen it hides what is behind; none when unset.
        std::optional<float> hidden;
    };
    // A picture 300 high whose top is at 600 on a screen 1200 high, drawn 1:1; filtering blends the first
    // opaque row with the one above it.
    const Case cases[] = {
        {"opaque from row 100", 100, true, 701.0f},
        {"opaque from the top", 0, true, 601.0f},
        {"not extended", 100, false, std::nullopt},
        {"a see-through bottom row", 300, true, std::nullopt},
    };
    const PaperCamera camera = camera_for({800, 1200}, {640, 200}, {320, 100}, 1.0f, 0, 0);
    for (const Case& c : cases) {
        Image image(50, 300, Colour{1, 1, 1, 0.5f});
        // With opaque_from at 300 this loop does not run, and the picture stays half see-through
        // down to its bottom row.
        for (int y = c.opaque_from; y < 300; ++y)
            for (int x = 0; x < 50; ++x) image.set_pixel(x, y, Colour{1, 1, 1, 1});
        PaperParallax layer;
        layer.setup(camera, image, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, c.extend);
        // Opaque row 100 starts at 600 + 100, and the blended pixel adds 1, hence 701. A layer
        // that hides nothing for good answers UNBOUNDED.
        EXPECT_NEAR(layer.hidden_from(), c.hidden.value_or(PaperParallax::UNBOUNDED), 1e-2) << c.name;
    }
}

TEST(PaperParallaxTest, DriftersMoveWrapBobAndFlap) {
    const PaperCamera camera = camera_for({1280, 720}, {640, 200}, {320, 100}, 1.0f);
    PaperParallax layer;
    layer.setup(camera, Image(100, 50), 0.1f, 0.1f, 0.1f, 20.0f, 0.5f);
    struct Case {
        const char* name;
        PaperParallax::Drifter drifter;
        double time;
        Vec2 position;
        int frame;
    };
    // The frames are left empty: position and frame number must be worked out without them.
    const auto drifter = [](float x, double speed, double bob = 0, double phase = 0, double flap = 0) {
        PaperParallax::Drifter made;
        made.pos = {x, 10};
        made.speed = speed;
        made.bob = bob;
        made.phase = phase;
        made.flap = flap;
        return made;
    };
    // Made a float here so that the braces of the expected position do not narrow a double.
    const float sin_11 = static_cast<float>(std::sin(0.11 * 10));
    // Positions wrap at the picture's width of 100: 90 + 0.5 x 30 = 105 gives 5, and 5 - 10 = -5
    // gives 95, so a negative remainder must be lifted. Phase is a share of a full turn: 0.25
    // makes the sine 1 and y 10 + 6 = 16. Flapping runs through four steps with frames 0, 1, 2, 1:
    // phase 0.37 is 1.48 steps and 2.6 / 2 adds 1.3, so step 2 shows frame 2. A flap of 0 stays at
    // frame 0.
    const Case cases[] = {
        {"cloud at rest", drifter(20, 0.5), 0, {20, 10}, 0},
        {"half a pixel a tick", drifter(20, 0.5), 1, {20.5f, 10}, 0},
        {"wraps around the picture", drifter(90, 0.5), 30, {5, 10}, 0},
        {"wraps backwards", drifter(5, -1), 10, {95, 10}, 0},
        {"starting beyond the picture", drifter(250, 0), 0, {50, 10}, 0},
        {"bobs", drifter(20, 0, 2), 10, {20, 10 + 2 * sin_11}, 0},
        {"bob ahead by a quarter", drifter(20, 0, 6, 0.25), 0, {20, 16}, 0},
        {"flap, tick 0", drifter(20, 0, 0, 0, 2), 0, {20, 10}, 0},
        {"flap, tick 1", drifter(20, 0, 0, 0, 2), 1.9, {20, 10}, 0},
        {"flap, tick 2", drifter(20, 0, 0, 0, 2), 2, {20, 10}, 1},
        {"flap, tick 4", drifter(20, 0, 0, 0, 2), 5, {20, 10}, 2},
        {"flap, tick 6", drifter(20, 0, 0, 0, 2), 6, {20, 10}, 1},
        {"flap, tick 8", drifter(20, 0, 0, 0, 2), 8, {20, 10}, 0},
        {"flap ahead by a step", drifter(20, 0, 0, 0.25, 2), 0, {20, 10}, 1},
        {"flap ahead by 0.37 of four steps", drifter(20, 0, 0, 0.37, 2), 2.6, {20, 10}, 2},
        {"no flap without a step", drifter(20, 0, 0, 0.5, 0), 3, {20, 10}, 0},
    };
    for (const Case& c : cases) {
        // The times jump back and forth between cases, so both answers must follow from `time`
        // alone, with nothing carried over.
        layer.time = c.time;
        const Vec2 position = layer.drifter_position(c.drifter);
        EXPECT_NEAR(position.x, c.position.x, 1e-4) << c.name;
        EXPECT_NEAR(position.y, c.position.y, 1e-4) << c.name;
        EXPECT_EQ(layer.drifter_frame(c.drifter), c.frame) << c.name;
    }
}

// A 320 x 1200 screen with no bars, over a 640 x 200 level at zoom 1: the layers draw at scale 1 and, with
// no scrolling, the picture's top-left corner lands at (160, anchor_screen x 1200 - anchor_row).
constexpr int WIDTH = 320;
constexpr int HEIGHT = 1200;

constexpr Colour LEFT_HALF{0.9f, 0.2f, 0.1f, 1};
constexpr Colour RIGHT_HALF{0.1f, 0.3f, 0.9f, 1};
// Differs from the last row's colour so that a probe can tell which of the two the extension
// copies.
constexpr Colour SECOND_TO_LAST{0.2f, 0.7f, 0.3f, 1};
constexpr Colour LAST{0.9f, 0.9f, 0.1f, 1};
constexpr Colour CLOUD{1, 1, 1, 1};

// 100 x 50: left and right halves, then the two bottom rows in colours of their own.
Image stripes() {
    Image image(100, 50, LEFT_HALF);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            if (y == 48)
                image.set_pixel(x, y, SECOND_TO_LAST);
            else if (y == 49)
                image.set_pixel(x, y, LAST);
            else if (x >= 50)
                image.set_pixel(x, y, RIGHT_HALF);
        }
    return image;
}

class PaperParallaxDrawingTest : public test::GlFixture<WIDTH, HEIGHT> {
protected:
    void SetUp() override {
        // The override replaces the base's set-up, which would not run without this call.
        GlFixture::SetUp();
        camera = camera_for({WIDTH, HEIGHT}, {640, 200}, {320, 100}, 1.0f, 0, 0);
    }

    // The picture's top at y 600.
    PaperParallax stripes_layer(bool extend = true) {
        PaperParallax layer;
        layer.setup(camera, stripes(), 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, extend);
        return layer;
    }

    Image drawn(PaperParallax& layer) {
        // Starts from an empty canvas, so a second draw in the same test shows nothing of the
        // first.
        begin();
        layer.draw(*canvas);
        return pixels();
    }

    PaperCamera camera;
};

TEST_F(PaperParallaxDrawingTest, ANarrowPictureRepeatsToTheRightEdgeAndItsSecondToLastRowContinuesIt) {
    PaperParallax layer = stripes_layer();
    const Image image = drawn(layer);
    // x 5 is column 45 of the tile at -40, in the left half, and x 30 is column 70, in the right
    // half. y 649 is row 49, the last, where the extension already begins.
    struct Probe {
        const char* name;
        int x;
        int y;
        Colour colour;
    };
    // Tiles start at -40, 60, 160 and 260.
    const Probe probes[] = {
        {"above the picture", 100, 590, {0, 0, 0, 0}},
        {"tile from the left edge, left half", 5, 610, LEFT_HALF},
        {"tile from the left edge, right half", 30, 610, RIGHT_HALF},
        {"home tile, left half", 170, 610, LEFT_HALF},
        {"home tile, right half", 220, 640, RIGHT_HALF},
        {"last tile at the right edge", 315, 610, RIGHT_HALF},
        {"the last row is covered by the extension", 100, 649, SECOND_TO_LAST},
        {"extension", 100, 900, SECOND_TO_LAST},
        {"extension at the bottom", 317, 1199, SECOND_TO_LAST},
    };
    for (const Probe& probe : probes)
        EXPECT_TRUE(is_near(image.pixel(probe.x, probe.y), probe.colour, 4)) << probe.name;
}

TEST_F(PaperParallaxDrawingTest, WithoutExtensionTheScreenBelowStaysEmpty) {
    PaperParallax layer = stripes_layer(false);
    const Image image = drawn(layer);
    // Row 49 shows here because no extension is laid over it; y 700 is past the picture's end at
    // 650.
    EXPECT_TRUE(is_near(image.pixel(170, 649), LAST, 4));
    EXPECT_TRUE(is_near(image.pixel(170, 700), {0, 0, 0, 0}));
}

TEST_F(PaperParallaxDrawingTest, DriftersAreDrawnOnEveryRepeatAndWrap) {
    PaperParallax layer = stripes_layer();
    PaperParallax::Drifter cloud;
    cloud.frames = {std::make_shared<const Texture>(Image(10, 10, CLOUD))};
    cloud.pos = {20, 10};
    // Half of the 10 x 10 cloud, so `pos` names its centre.
    cloud.anchor = {5, 5};
    cloud.speed = 1.0;
    layer.drifters.push_back(cloud);
    // (20 + 90) modulo 100 = 10: the cloud spans x 5..15 and y 5..15 of each repeat of the picture.
    layer.time = 90;
    Image image = drawn(layer);
    for (const int x : {70, 170, 270})
        EXPECT_TRUE(is_near(image.pixel(x, 610), CLOUD, 4)) << "centred at " << x;
    // x 182 is column 22 of the home tile, within the 15 to 25 that the cloud spanned at time 0.
    EXPECT_TRUE(is_near(image.pixel(182, 610), LEFT_HALF, 4)) << "where the cloud was at the start";
    layer.show_drifters = false;
    image = drawn(layer);
    EXPECT_TRUE(is_near(image.pixel(175, 610), LEFT_HALF, 4)) << "drifters off";
}

TEST_F(PaperParallaxDrawingTest, HazeFadesThePictureTowardsTheHazeColour) {
    PaperParallax layer = stripes_layer();
    const Colour plain = drawn(layer).pixel(170, 610);
    EXPECT_TRUE(is_near(plain, LEFT_HALF, 4)) << "no haze at first";
    const Colour mist{0.8f, 0.85f, 0.9f, 1};
    layer.set_haze_colour(mist);
    layer.set_haze(0.5f);
    EXPECT_FLOAT_EQ(layer.haze(), 0.5f);
    const Image image = drawn(layer);
    const Colour top = image.pixel(170, 602);
    const Colour foot = image.pixel(170, 900);
    // Goes by red alone: LEFT_HALF's 0.9 gives 0 and the mist's 0.8 gives 1, so a red of 0.85 is
    // halfway, 0.5.
    const auto towards_mist = [&](Colour got) { return (got.r - LEFT_HALF.r) / (mist.r - LEFT_HALF.r); };
    EXPECT_GT(towards_mist(top), 0.25f);
    EXPECT_LT(towards_mist(top), 0.75f);
    EXPECT_GT(towards_mist(foot), towards_mist(top)) << "the foot is hazier";
    // Haze mixes colours and must leave an opaque picture opaque.
    EXPECT_NEAR(top.a, 1.0f, 0.01f);
}

TEST_F(PaperParallaxDrawingTest, WithoutAPictureNothingIsDrawn) {
    PaperParallax layer = stripes_layer();
    layer.set_image(Image());
    const Image image = drawn(layer);
    // The rows lie above, in and below the place of the former picture, so the extension must
    // vanish along with it.
    for (const int y : {0, 610, 900, 1199}) EXPECT_TRUE(is_near(image.pixel(160, y), {0, 0, 0, 0})) << y;
    EXPECT_EQ(layer.image_size(), Vec2{});
}

}  // namespace
}  // namespace foldwick
