/*
 * Drives a PaperWorld against a real GL canvas and judges it by its public state and by the pixels
 * it draws. The fixture builds a new world for each test; a test sets theme, quality or a
 * simulated level, then calls frame() to update, draw and read back an image. Image checks use
 * thresholds on colour distance or mean brightness, so small rendering differences do not fail
 * them. Tests with a level keep their LevelSim alive beside the world after handing it to setup.
 */
#include "view/paper_world.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "sim/level_sim.h"
#include "support/gl_fixture.h"
#include "support/level_fixture.h"
#include "support/recording_log.h"
#include "view/paper_theme.h"

namespace foldwick {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

// The largest difference in a single channel, with alpha ignored: (0.5, 0.2, 0.1) against (0.4,
// 0.2, 0.3) gives 0.2. A result below a limit therefore means red, green and blue each stay below
// it.
float distance(Colour a, Colour b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

float brightness(Colour c) { return (c.r + c.g + c.b) / 3.0f; }

// The mean brightness of a band of rows.
float band_brightness(const Image& image, int top, int bottom) {
    // Samples every second pixel both ways, so rows 100 to 200 at width 640 give 50 * 320 = 16000
    // samples. The bottom row is excluded, and top must be less than bottom or the division has a
    // count of zero.
    double sum = 0.0;
    int count = 0;
    for (int y = top; y < bottom; y += 2) {
        for (int x = 0; x < image.width(); x += 2, ++count) sum += brightness(image.pixel(x, y));
    }
    return static_cast<float>(sum / count);
}

class PaperWorldTest : public test::GlFixture<WIDTH, HEIGHT> {
protected:
    void SetUp() override {
        test::GlFixture<WIDTH, HEIGHT>::SetUp();
        // The base set-up may skip or fail; then no world is built and the pointer stays null.
        if (IsSkipped() || HasFatalFailure()) return;
        world = std::make_unique<PaperWorld>(log);
        world->set_viewport({WIDTH, HEIGHT});
        world->set_paddings(0.0f, 0.0f);
    }

    void TearDown() override {
        // The world goes first, while the base fixture it was built on still stands. After a
        // skipped set-up the pointer is null and reset does nothing.
        world.reset();
        test::GlFixture<WIDTH, HEIGHT>::TearDown();
    }

    Image frame() {
        // Zero times keep animation out of the comparison, so two frames differ by the settings
        // changed between them.
        world->update_frame(0.0f, 0.0f);
        begin();
        world->draw(*canvas);
        // The pixels are read before end_target, while the drawn target is still the current one.
        Image image = pixels();
        canvas->end_target();
        canvas->end_frame();
        return image;
    }

    // Declared before world, which is constructed with it, so that it is also destroyed after it.
    test::RecordingLog log;
    std::unique_ptr<PaperWorld> world;
};

TEST_F(PaperWorldTest, TheQualityLevelsSwitchTheOverlaysByTheTable) {
    struct Case {
        const char* theme;
        int level;
        bool grain;
        bool light;
    };
    // Levels outside the table are clamped: -3 acts as 0 and 9 as 2. bourka shows its light even
    // at level 0, where louka has none.
    const Case cases[] = {
        {"louka", 0, false, false}, {"louka", 1, true, false}, {"louka", 2, true, true},
        {"bourka", 0, false, true}, {"bourka", 1, true, true}, {"les", -3, false, false},
        {"les", 9, true, true},
    };
    for (const Case& c : cases) {
        world->set_theme(c.theme);
        world->set_quality(c.level);
        EXPECT_EQ(world->grain_visible(), c.grain) << c.theme << " " << c.level;
        EXPECT_EQ(world->light_visible(), c.light) << c.theme << " " << c.level;
        // Indexes with the stored quality, not c.level, because -3 and 9 would fall outside the
        // table.
        EXPECT_EQ(world->foreground.visible, PaperWorld::QUALITY[world->quality].foreground);
        EXPECT_EQ(world->layers[1].haze(), world->quality == 0 ? 0.0f : PaperWorld::LAYERS[1].haze);
    }
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
}

TEST_F(PaperWorldTest, TheLightBrightensTheTopAndTheGrainDarkensTheMiddle) {
    world->set_quality(0);
    const Image plain = frame();
    world->set_quality(1);
    const Image grained = frame();
    world->set_quality(2);
    const Image lit = frame();
    // Neighbouring levels are compared so that grain and light are judged apart. The margin of
    // 0.003 is less than one 8-bit step, about 0.0039, and shows up only because thousands of
    // samples are averaged.
    EXPECT_LT(band_brightness(grained, 100, 200), band_brightness(plain, 100, 200) - 0.003f);
    EXPECT_GT(band_brightness(lit, 0, 60), band_brightness(grained, 0, 60) + 0.01f);
}

TEST_F(PaperWorldTest, TheSkyGradientFillsTheTopInTheThemesColours) {
    world->set_quality(0);
    // A pixel near the top edge should still have the gradient's first colour; 0.04 allows about
    // 10 of 255 steps per channel.
    EXPECT_LT(distance(frame().pixel(3, 2), PaperWorld::SKY[0]), 0.04f);
    world->set_theme("sopka");
    const Image sopka = frame();
    EXPECT_LT(distance(sopka.pixel(3, 2), PaperTheme::data("sopka").sky[0]), 0.04f);
}

TEST_F(PaperWorldTest, ASwitchedThemeLoadsItsLayersAndSkyLife) {
    world->set_quality(0);
    const Image louka = frame();
    // Taken before the switch, since set_theme changes what the layers hold.
    const std::size_t louka_drifters = world->layers.front().drifters.size();
    world->set_theme("les");
    const Image les = frame();
    const std::optional<Image> near =
        Image::load((PackagedData::root() / PaperTheme::layer_dir("les") / "near.png").string());
    ASSERT_TRUE(near.has_value());
    // Matching the size of the file on disk shows that the layer took its image from the new
    // theme's folder.
    EXPECT_EQ(world->layers[3].image_size(), Vec2(near->width(), near->height()));
    EXPECT_GT(world->layers.front().drifters.size(), 0u);
    EXPECT_GT(louka_drifters, 0u);
    int changed = 0;
    for (int y = HEIGHT / 3; y < HEIGHT; y += 4) {
        for (int x = 0; x < WIDTH; x += 4) changed += distance(louka.pixel(x, y), les.pixel(x, y)) > 0.05f;
    }
    // The loops take 60 rows of 160 samples from the lower two thirds, 9600 in all, and more than
    // 4800 must differ.
    EXPECT_GT(changed, (WIDTH / 4) * (HEIGHT / 6) / 2) << "the backdrop hardly changed with the theme";
    world->set_theme("no such theme");
    // Unlike PaperTheme::data, which falls back to louka, the world keeps its current theme when
    // the name is unknown.
    EXPECT_EQ(world->theme, "les");
}

// Accepts pinkish reds. The blue minimum keeps out earth tones such as louka's TERRA, whose blue
// is 0.192.
bool is_cap_colour(Colour c) { return c.r > 0.6f && c.g < 0.45f && c.b > 0.3f && c.r > c.b; }

TEST_F(PaperWorldTest, AMimbleIsDrawnWhereTheSimulationHasIt) {
    test::LevelFixture level = test::LevelFixture::bare(320, 120, 2);
    level.floor(80).hatch(40, 74);
    LevelSim sim = level.sim();
    test::run_to_tick(sim, 70);
    world->setup(sim);
    EXPECT_FLOAT_EQ(world->camera.focus.x, 40.0f + PaperWorld::HATCH_FOCUS_OFFSET.x);
    world->set_quality(0);
    const Image image = frame();
    ASSERT_TRUE(world->actors.has_value());
    int live = 0;
    for (const Mimble& mimble : sim.mimbles()) {
        if (mimble.removed) continue;
        ++live;
        const Vec2 feet = world->logic_to_screen(world->actors->actor_position(mimble));
        const Vec2 head = world->logic_to_screen(world->actors->actor_position(mimble) - Vec2{0.0f, 9.0f});
        // The search box scales with the zoom: if the 9 units from feet to head cover 30 pixels,
        // it reaches 18 pixels to each side of the head.
        const float reach = (feet.y - head.y) * 0.6f;
        int cap = 0;
        for (int y = static_cast<int>(head.y - reach); y < head.y + reach; ++y) {
            for (int x = static_cast<int>(head.x - reach); x < head.x + reach; ++x) {
                if (x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT) cap += is_cap_colour(image.pixel(x, y));
            }
        }
        EXPECT_GT(cap, 10) << "no cap above mimble " << mimble.id << " at " << feet.x << ", " << feet.y;
    }
    // Without a live mimble the loop above would check nothing and still pass.
    EXPECT_GE(live, 1);
}

TEST_F(PaperWorldTest, ALevelWithoutHatchesStartsAtItsMiddle) {
    test::LevelFixture level = test::LevelFixture::bare(320, 120, 0);
    LevelSim sim = level.sim();
    world->setup(sim);
    // The x of 160 is half of 320; the y of 54 lies a little above half of 120.
    EXPECT_EQ(world->camera_focus(), Vec2(160.0f, 54.0f));
    EXPECT_FLOAT_EQ(world->camera_zoom(), PaperCamera::START_ZOOM);
}

TEST_F(PaperWorldTest, TheQualityAndTheThemeSetTheEffects) {
    struct Case {
        int level;
        int limit;
        bool petals;
    };
    // Petals need level 2, while the scrap limit grows with each level.
    for (const Case c : {Case{0, 80, false}, Case{1, 160, false}, Case{2, 260, true}}) {
        world->set_quality(c.level);
        EXPECT_EQ(world->fx.max_scraps, c.limit);
        EXPECT_EQ(world->fx.weather_level, c.level);
        EXPECT_EQ(world->fx.petals, c.petals);
    }
    world->set_theme("bourka");
    EXPECT_EQ(world->fx.weather, PaperTheme::data("bourka").weather);
    EXPECT_EQ(world->fx.terra_colors.front(), PaperTheme::data("bourka").scraps.front());
}

TEST_F(PaperWorldTest, TheFlyoverOpensOnTheFirstExitWithItsTagsAndEndsOnThePlayView) {
    test::LevelFixture level = test::LevelFixture::bare(1200, 120, 0);
    level.floor(80).hatch(40, 74).exit(1000, 80);
    LevelSim sim = level.sim();
    world->setup(sim);
    // Saved before the flyover moves the camera, to compare with the view it must restore.
    const Vec2 play = world->camera.focus;
    const float zoom = world->camera.zoom_factor;
    ASSERT_TRUE(world->start_flyover());
    EXPECT_NEAR(world->camera.focus.x, 1000.0f, 0.01f);
    // Ten calls of 1.0 count as at most 0.1 s each, so about one second of flight passes and it is
    // still running.
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_TRUE(world->advance_flyover(1.0f)) << "steps of 0.1 s at most";
    const Image image = frame();
    EXPECT_FLOAT_EQ(world->guide.exit_tag, 1.0f);
    EXPECT_FALSE(world->guide.edge_arrow);
    const Vec2 tag = world->logic_to_screen(Vec2{1000.0f, 80.0f} + PaperGuide::TAG_POINT);
    int paper = 0;
    // Searches a box about 60 by 30 pixels, 40 to 70 pixels above the projected tag point; 200
    // paper-coloured pixels out of some 1800 are enough.
    for (int y = static_cast<int>(tag.y) - 70; y < tag.y - 40; ++y) {
        for (int x = static_cast<int>(tag.x) - 30; x < tag.x + 30; ++x)
            paper += distance(image.pixel(x, y), PaperGuide::PAPER) < 0.12f;
    }
    EXPECT_GT(paper, 200) << "the paper tag over the exit";
    world->finish_flyover();
    EXPECT_FALSE(world->flyover.has_value());
    EXPECT_EQ(world->camera.focus, play);
    EXPECT_FLOAT_EQ(world->camera.zoom_factor, zoom);
    EXPECT_FALSE(world->advance_flyover(0.1f));
    world->update_frame(0.0f, 0.0f);
    EXPECT_TRUE(world->guide.edge_arrow);
    EXPECT_TRUE(world->guide.arrow_position().has_value()) << "the exit is off screen";
}

TEST_F(PaperWorldTest, NoFlyoverWithoutAnExit) {
    // Asked before setup as well, so a world without a level must also refuse.
    EXPECT_FALSE(world->start_flyover());
    test::LevelFixture level = test::LevelFixture::bare(320, 120, 0);
    LevelSim sim = level.sim();
    world->setup(sim);
    EXPECT_FALSE(world->start_flyover());
    EXPECT_FALSE(world->flyover.has_value());
}

TEST_F(PaperWorldTest, TheEffectsFreezeWhileTheShownTimeStands) {
    test::LevelFixture level = test::LevelFixture::bare(320, 120, 0);
    level.floor(80);
    LevelSim sim = level.sim();
    world->setup(sim);
    const SimEvent blast[] = {{EventType::EXPLODE, 100, 60, 1, 0, 0}};
    world->update_frame(blast, 0.2f, 0.1f);
    // A copy, so later updates cannot change the position compared against.
    const Vec2 started = world->fx.scraps().front().pos;
    // The last argument stays 0.1 while the shown time repeats 0.2, so the scraps must follow the
    // shown time; the step to 0.4 moves them again.
    world->update_frame({}, 0.2f, 0.1f);
    EXPECT_EQ(world->fx.scraps().front().pos, started) << "paused";
    world->update_frame({}, 0.4f, 0.1f);
    EXPECT_NE(world->fx.scraps().front().pos, started);
}

}  // namespace
}  // namespace foldwick
