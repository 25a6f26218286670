/*
 * Checks where PaperForeground places its clumps, how they follow the camera, how they fade over a
 * mimble and how they are drawn. clump_rects() works out the layout from the camera and the
 * picture sizes, update() changes the opacities from the mimble's position and the elapsed time,
 * and draw() paints the result. The foreground reaches its camera and simulation through pointers,
 * so the tests keep both beside it. Layout and fading are tested without a GL fixture; only the
 * last test reads pixels back.
 */
#include "view/paper_foreground.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "sim/level_sim.h"
#include "support/gl_fixture.h"
#include "support/recording_log.h"
#include "support/temp_folder.h"
#include "view/paper_art_loader.h"
#include "view/paper_camera.h"

namespace foldwick {
namespace {

using test::is_near;

PaperCamera camera_for(Vec2 viewport, float top, float bottom, Vec2 level, Vec2 focus, float zoom) {
    PaperCamera camera;
    camera.set_viewport(viewport);
    camera.top_padding = top;
    camera.bottom_padding = bottom;
    camera.setup(level, focus, zoom);
    return camera;
}

// Clump pictures of 1000 x 800 (teal), 900 x 700 (rust) and 800 x 1000 (fern) design pixels.
PaperForeground foreground_over(const PaperCamera& camera) {
    PaperForeground foreground;
    // Only the address is kept, so the camera must outlive the returned foreground; a temporary
    // camera would leave it dangling.
    foreground.camera = &camera;
    const Vec2 sizes[] = {{1000, 800}, {900, 700}, {800, 1000}};
    for (std::size_t index = 0; index < 3; ++index)
        foreground.images[index] = std::make_shared<const Texture>(
            Image(static_cast<int>(sizes[index].x), static_cast<int>(sizes[index].y)));
    return foreground;
}

// 1280 x 720 with bars of 72 and 160 over a 640 x 200 level at zoom 1, focus x 320: scale 0.6, the clumps
// shifted by 320 x 2.44 x 1.22 = 952.576 and standing on y 720 - 56 = 664; the period is 2580 pixels.
constexpr Vec2 VIEWPORT{1280, 720};

TEST(PaperForegroundTest, ClumpsRepeatAlongTheBottomAndOnlyThoseOnScreenAreListed) {
    const PaperCamera camera = camera_for(VIEWPORT, 72, 160, {640, 200}, {320, 100}, 1.0f);
    const PaperForeground foreground = foreground_over(camera);
    struct Expected {
        int key;
        FloatRect rect;
        bool mirrored;
        int image;
    };
    // The middle of clump 2 is at 1900 x 0.6 - 952.576 + 640 = 827.4; its width is 900 x 0.6 x
    // 0.46 = 248.4 and its top 664 - 193.2 = 470.8. Clump 3 has its middle at 1307.4, beyond the
    // right edge, but starts at 1211.4 and so is listed. The order of the list is checked too.
    const Expected expected[] = {
        // 900 x 0.6 - 952.576 + 640 - 201.6 / 2; the fern at 0.42.
        {1, {126.624f, 412.0f, 201.6f, 252.0f}, true, 2},
        {2, {703.224f, 470.8f, 248.4f, 193.2f}, false, 1},
        {3, {1211.424f, 424.0f, 192.0f, 240.0f}, false, 2},
    };
    const std::vector<PaperForeground::Clump> clumps = foreground.clump_rects();
    ASSERT_EQ(clumps.size(), std::size(expected));
    for (std::size_t index = 0; index < clumps.size(); ++index) {
        const PaperForeground::Clump& got = clumps[index];
        const Expected& want = expected[index];
        EXPECT_EQ(got.key, want.key);
        EXPECT_NEAR(got.rect.x, want.rect.x, 1e-2) << "clump " << want.key;
        EXPECT_NEAR(got.rect.y, want.rect.y, 1e-2) << "clump " << want.key;
        EXPECT_NEAR(got.rect.w, want.rect.w, 1e-2) << "clump " << want.key;
        EXPECT_NEAR(got.rect.h, want.rect.h, 1e-2) << "clump " << want.key;
        EXPECT_EQ(got.mirrored, want.mirrored) << "clump " << want.key;
        EXPECT_EQ(got.image, want.image) << "clump " << want.key;
    }
}

TEST(PaperForegroundTest, ClumpsScrollFasterThanTheLevelAndGrowSlowlyWithZoom) {
    struct Case {
        const char* name;
        float zoom;
        float from;
        float to;
    };
    const Case cases[] = {
        {"zoom 1", 1.0f, 2000, 2010}, {"zoom 2", 2.0f, 2000, 2010}, {"zoom 3.2", 3.2f, 3000, 3050}};
    for (const Case& c : cases) {
        const PaperCamera before = camera_for(VIEWPORT, 72, 160, {8000, 200}, {c.from, 100}, c.zoom);
        const PaperCamera after = camera_for(VIEWPORT, 72, 160, {8000, 200}, {c.to, 100}, c.zoom);
        const std::vector<PaperForeground::Clump> first = foreground_over(before).clump_rects();
        const std::vector<PaperForeground::Clump> second = foreground_over(after).clump_rects();
        ASSERT_FALSE(first.empty()) << c.name;
        // The width grows by a power of the zoom, while the shift below uses fit_scale(), which
        // leaves zoom out: 10 logic pixels move a clump by 10 x 2.44 x 1.22 = 29.8 screen pixels
        // at zoom 1 and zoom 2 alike.
        const float growth = std::pow(c.zoom, PaperForeground::ZOOM_EXPONENT);
        for (const PaperForeground::Clump& clump : first) {
            const float design_width = clump.image == 0 ? 1000 : clump.image == 1 ? 900 : 800;
            // Takes the last two digits of the key as the index into LAYOUT: key 203 would give
            // 203 - 200 = 3.
            const float item_scale = PaperForeground::LAYOUT[clump.key - (clump.key / 100) * 100].scale;
            EXPECT_NEAR(clump.rect.w, design_width * 0.6f * growth * item_scale, 1e-2) << c.name;
            for (const PaperForeground::Clump& moved : second) {
                // Pairs a clump with itself by key; one that left the screen between the two views
                // has no partner and is passed over.
                if (moved.key != clump.key) continue;
                EXPECT_NEAR(moved.rect.x - clump.rect.x, -(c.to - c.from) * before.fit_scale() * 1.22f, 1e-2)
                    << c.name << ", clump " << clump.key;
            }
        }
    }
}

TEST(PaperForegroundTest, MissingPicturesAreLeftOutAndWarnedAboutOnce) {
    const test::TempFolder folder;
    test::RecordingLog log;
    PaperArtLoader art(log, folder.path());
    const PaperCamera camera = camera_for(VIEWPORT, 72, 160, {640, 200}, {320, 100}, 1.0f);
    PaperForeground foreground;
    foreground.camera = &camera;
    // Loading twice gives three warnings, not six, because the loader reports a path once. Clumps
    // without a texture are left out of the list.
    foreground.load_clumps(art);
    foreground.load_clumps(art);
    EXPECT_TRUE(foreground.clump_rects().empty());
    EXPECT_EQ(log.warnings.size(), 3u);
}

TEST(PaperForegroundTest, TheRealClumpPicturesAreTheSameInEveryTheme) {
    for (const char* path : PaperForeground::CLUMPS)
        EXPECT_EQ(std::string(path).find("assets/origami/layers/fg_"), 0u) << path;
}

// A flat floor at row 181; the one mimble drops from the hatch at x 60 and walks right, behind clump 1,
// whose dense part spans logic x 116 to 185 on the floor's height.
constexpr const char* WALK_LEVEL = R"({"format": 1, "root": {"type": "LevelDefinition", "name": "Walk",
    "properties": {"size": [640, 200], "mimble_count": 1, "save_required": 1, "release_rate": 99,
                   "time_limit_seconds": 300},
    "children": [
      {"type": "TerrainShape", "name": "floor", "polygon": [[0, 181], [640, 181], [640, 200], [0, 200]]},
      {"type": "MimbleHatch", "name": "hatch", "position": [60, 165]},
      {"type": "MimbleExit", "name": "exit", "position": [600, 181]}]}})";

class PaperForegroundFadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        LevelFileResult file = LevelFile::parse(WALK_LEVEL, "walk.json");
        ASSERT_TRUE(file.level.has_value()) << file.error;
        sim = std::make_unique<LevelSim>(LevelLoader::build_spec(*file.level),
                                         LevelLoader::build_mask(*file.level));
        foreground.sim = sim.get();
    }

    // Ticks until the mimble stands at x `x` or further; false when it never gets there.
    bool walk_to(int x) {
        // The limit of 1000 ticks keeps a stuck mimble from hanging the test. The state check
        // leaves out the fall from the hatch, and the list is tested first because front() on an
        // empty one is undefined.
        for (int tick = 0; tick < 1000; ++tick) {
            sim->tick();
            if (!sim->mimbles().empty() && sim->mimbles().front().state == State::WALKER &&
                sim->mimbles().front().x >= x)
                return true;
        }
        return false;
    }

    // The opacities of clump 1 after each of `steps` updates of `delta` seconds.
    std::vector<float> fade(int steps, double delta) {
        std::vector<float> opacities;
        for (int step = 0; step < steps; ++step) {
            foreground.update(delta);
            opacities.push_back(foreground.opacity(1));
        }
        return opacities;
    }

    // Declared before the foreground, which takes the camera's address while it is initialised;
    // members are initialised in order of declaration.
    PaperCamera camera = camera_for(VIEWPORT, 72, 160, {640, 200}, {320, 100}, 1.0f);
    PaperForeground foreground = foreground_over(camera);
    std::unique_ptr<LevelSim> sim;
};

void expect_opacities(const std::vector<float>& got, const std::vector<float>& expected, const char* name) {
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t index = 0; index < got.size(); ++index)
        EXPECT_NEAR(got[index], expected[index], 1e-4) << name << ", update " << index;
}

TEST_F(PaperForegroundFadingTest, AMimbleBehindAClumpFadesItWhilePausedAndItComesBackOnceItPassed) {
    ASSERT_TRUE(walk_to(70));
    expect_opacities(fade(2, 0.1), {1, 1}, "in the open");
    EXPECT_EQ(foreground.opacity(2), 1.0f);
    // At x 140 the mimble is between 116 and 185. Opacity falls by 3 per second, so each 0.08 s
    // takes 0.24: from 1 to 0.76, 0.52 and 0.28, where it stops.
    ASSERT_TRUE(walk_to(140));
    // The simulation stands still from here on, as while paused; the fading runs on real time.
    expect_opacities(fade(4, 0.08), {0.76f, 0.52f, 0.28f, 0.28f}, "behind the fern");
    EXPECT_EQ(foreground.opacity(2), 1.0f) << "the other clumps stay";
    // Walking only ticks the simulation, so the opacity is still 0.28 here. It rises by 0.3 per
    // 0.1 s, and the third step, which would reach 1.18, is held at 1.
    ASSERT_TRUE(walk_to(200));
    expect_opacities(fade(4, 0.1), {0.58f, 0.88f, 1, 1}, "passed");
}

TEST_F(PaperForegroundFadingTest, WithoutASimulationNothingFades) {
    // update() has to accept a null simulation; a full second would be time enough for a complete
    // fade.
    foreground.sim = nullptr;
    expect_opacities(fade(1, 1.0), {1}, "no simulation");
}

constexpr Colour LEFT{0.9f, 0.3f, 0.2f, 1};
constexpr Colour RIGHT{0.2f, 0.4f, 0.8f, 1};

// 320 x 240 with bars of 24 and 40 over a 640 x 200 level at zoom 1 and its left edge: scale 0.2, the fern
// (clump 1, mirrored) at (111.2, 142) sized 67.2 x 84, its foot at (144.8, 226).
class PaperForegroundDrawingTest : public test::GlFixture<320, 240> {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it has
        // to be checked before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        Image fern(800, 1000, LEFT);
        for (int y = 0; y < 1000; ++y)
            for (int x = 400; x < 800; ++x) fern.set_pixel(x, y, RIGHT);
        // Only the fern is given a picture; the clumps of the other two are left out for want of
        // one.
        foreground.images[2] = std::make_shared<const Texture>(fern);
        foreground.camera = &camera;
    }

    // Focus x 0 is clamped to 160 / 0.88 = 181.8, so the clumps are shifted by 160 x 1.22 = 195.2
    // and the fern's middle is at 900 x 0.2 - 195.2 + 160 = 144.8.
    PaperCamera camera = camera_for({320, 240}, 24, 40, {640, 200}, {0, 100}, 1.0f);
    PaperForeground foreground;
};

TEST_F(PaperForegroundDrawingTest, AClumpIsDrawnMirroredLeaningFromItsFootWithItsOpacity) {
    const std::vector<PaperForeground::Clump> clumps = foreground.clump_rects();
    ASSERT_FALSE(clumps.empty());
    EXPECT_EQ(clumps.front().key, 1);
    EXPECT_NEAR(clumps.front().rect.x, 111.2f, 0.05f);
    foreground.time = 0;  // sway 0.035 sin 1.7 + 0.012 sin 1 = 0.0448: the top leans 3.8 pixels right.
    begin();
    foreground.draw(*canvas);
    Image image = pixels();
    EXPECT_TRUE(is_near(image.pixel(120, 220), RIGHT, 6)) << "mirrored: the right half on the left";
    EXPECT_TRUE(is_near(image.pixel(170, 220), LEFT, 6));
    EXPECT_TRUE(is_near(image.pixel(146, 222), LEFT, 6)) << "just right of the middle at the foot";
    // At y 146, 80 pixels above the foot, the line between the halves has moved by about 80 x
    // 0.0448 = 3.6 to x 148.4, so x 146 still shows the part left of it. Near the foot the same
    // column lies right of the line.
    EXPECT_TRUE(is_near(image.pixel(146, 146), RIGHT, 6)) << "the top leans right by the sway";
    EXPECT_TRUE(is_near(image.pixel(144, 130), {0, 0, 0, 0})) << "above the clump";

    foreground.visible = false;
    begin();
    foreground.draw(*canvas);
    EXPECT_TRUE(is_near(pixels().pixel(120, 220), {0, 0, 0, 0})) << "hidden";
}

}  // namespace
}  // namespace foldwick
