/*
 * Checks the animated props of a level: where plants and hatch supports stand, how trap jaws and
 * hatch doors move with time, and what is drawn. The first tests call the placement and timing
 * functions with worked numbers, or run a simulation and read the props' answers. The drawing
 * tests render into an off-screen target, mostly at four pixels per logic pixel, and probe single
 * pixels against a blue ground. Props are set up from a simulation and then follow it, so a test
 * may go on ticking it after setup.
 */
#include "view/paper_props.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/render_target.h"
#include "sim/level_sim.h"
#include "support/display.h"
#include "support/gl_window.h"
#include "support/level_fixture.h"
#include "view/terrain_view.h"

namespace foldwick {
namespace {

using test::LevelFixture;
using test::paint_rect;

constexpr double OPEN = PaperProps::TRAP_OPEN;

// The idle swing expected of an open trap, at most 0.05 either way. The 1.3 per index puts
// neighbouring traps out of step.
double sway(double now, int index) { return std::sin(0.21 * now + 1.3 * index) * 0.05; }

// The column of the trap in the walkers' way, between two plants.
constexpr int TRAP_X = 112;

// A meadow with a floor at row 80, the fixture's hatch over it and a trap on the floor in the walkers' way.
LevelFixture trap_meadow() {
    LevelFixture level;
    // The trigger area covers columns 107 to 116 and rows 70 to 79, so it ends right on top of the
    // floor, and the trap rearms after 40 ticks.
    level.spec.traps.push_back({{TRAP_X, LevelFixture::FLOOR}, {TRAP_X - 5, 70, 10, 10}, 40});
    return level;
}

// Ticks until trap 0 fires; the simulation then stands at the firing tick.
int run_until_trap_fires(LevelSim& sim) {
    // A trap that has not fired has a negative record, so a run that ends without a victim returns
    // a negative number, which callers check for first.
    test::run_until(sim, [](const LevelSim& s) { return s.trap_fired()[0] >= 0; });
    return sim.trap_fired()[0];
}

TEST(PaperPropsTest, TrapJawsSnapChewAndReopenAroundTheirRearmTime) {
    // A trap with a rearm time of 40 that fires at tick 100, so it is ready again at 140.
    struct Case {
        double now;
        double angle;
        double tolerance;
    };
    // The jaws close from half open to shut within one tick: half a tick in, OPEN * 0.25 is left.
    // Chewing adds 0.06 * sin(1.6 * elapsed) with the negative half cut to 0: at 102 the sine of
    // 3.2 is below zero and counts as 0, at 104 the sine of 6.4 is above it. From 114 the jaws
    // rest, and the last 8 ticks before 140 reopen them by a smoothstep: at 139, t is 7/8 and the
    // factor is t * t * (3 - 2 * t).
    const Case cases[] = {
        {100.0, OPEN * 0.5, 1e-9},
        {100.5, OPEN * 0.25 + 0.06 * std::sin(0.8), 1e-9},
        {101.0, 0.06 * std::sin(1.6), 1e-9},
        {102.0, 0.0, 1e-9},
        {104.0, 0.06 * std::sin(6.4), 1e-9},
        {113.9, 0.0, 1e-9},
        {114.0, 0.0, 1e-9},
        {132.0, 0.0, 1e-9},
        {136.0, OPEN * 0.5, 1e-9},
        {139.0, OPEN * 0.875 * 0.875 * (3.0 - 2.0 * 0.875), 1e-9},
        {140.0, OPEN + sway(140.0, 0), 1e-9},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PaperProps::jaw_angle(0, c.now, 100, 140), c.angle, c.tolerance) << "at tick " << c.now;
    }
}

TEST(PaperPropsTest, ATrapThatNeverFiredStandsOpenAndSways) {
    for (const double now : {0.0, 17.5, 300.0}) {
        EXPECT_DOUBLE_EQ(PaperProps::jaw_angle(2, now, -1, 0), OPEN + sway(now, 2)) << "at tick " << now;
    }
}

TEST(PaperPropsTest, TrapOpeningFollowsTheSimulationsTrapRecords) {
    LevelSim sim = trap_meadow().sim();
    PaperProps props;
    props.setup(sim);
    EXPECT_DOUBLE_EQ(props.trap_opening(0, 10.0), OPEN + sway(10.0, 0));
    const int fired = run_until_trap_fires(sim);
    ASSERT_GE(fired, 0) << "no walker reached the trap";
    // props is not set up again after the run, so these answers come from the simulation's current
    // records. The 40 is the rearm time given in trap_meadow.
    EXPECT_DOUBLE_EQ(props.trap_opening(0, fired), OPEN * 0.5);
    EXPECT_DOUBLE_EQ(props.trap_opening(0, fired + 20.0), 0.0);
    EXPECT_DOUBLE_EQ(props.trap_opening(0, fired + 40.0), OPEN + sway(fired + 40.0, 0));
}

TEST(PaperPropsTest, HatchDoorsOpenFromTick20To30BeforeTheFirstRelease) {
    // A smoothstep over the ten ticks from 20: at 22.5 a quarter has passed, and 0.25 * 0.25 * (3
    // - 2 * 0.25) = 0.15625.
    const std::pair<double, double> cases[] = {{0.0, 0.0},  {20.0, 0.0}, {22.5, 0.15625},
                                               {25.0, 0.5}, {30.0, 1.0}, {34.0, 1.0}};
    for (const auto& [now, opening] : cases) {
        EXPECT_DOUBLE_EQ(PaperProps::door_opening(now), opening) << "at tick " << now;
    }
}

TEST(PaperPropsTest, PresentationTimeMovesOnlyAtWholeTicksInStopMotion) {
    LevelSim sim = LevelFixture().sim();
    test::run_to_tick(sim, 7);
    PaperProps props;
    props.setup(sim);
    // alpha is the fraction of a tick to show on top of the whole ones. While stepped is on, as it
    // is by default, it is ignored; with it off, 7 and 0.4 make 7.4, within a tolerance because
    // alpha is a float.
    props.alpha = 0.4f;
    EXPECT_DOUBLE_EQ(props.now(), 7.0);
    props.stepped = false;
    EXPECT_NEAR(props.now(), 7.4, 1e-6);
}

TEST(PaperPropsTest, HatchSupportsReachTheGroundLeftOfTheHatchButAtMost80) {
    // The fixture's floor lies at row 80; the hatch hangs over it at the rows given.
    const std::pair<int, int> cases[] = {{78, 2}, {50, 30}, {1, 79}, {0, 80}};
    // The support is the distance down to the floor, 80 - hatch_y, and at most 80. Row 0 lands
    // exactly on that limit, and a column without ground gives the limit too.
    for (const auto& [hatch_y, support] : cases) {
        LevelFixture level(320, 200);
        level.mask = TerrainMask(320, 200);
        level.floor(80);
        EXPECT_EQ(PaperProps::support_length(level.mask, {60, hatch_y}), support)
            << "hatch at row " << hatch_y;
    }
    LevelFixture drop(320, 200, false);
    EXPECT_EQ(PaperProps::support_length(drop.mask, {60, 20}), 80) << "over a bottomless drop";
}

TEST(PaperPropsTest, PlantsStandOnlyWhereTheColumnHasOpenGroundWithHeadroom) {
    TerrainMask grid(100, 60);
    // Ground fills rows 40 to 59. The pieces above it stand in columns of their own, so each probe
    // meets one of them: a thin ledge at row 30 or 35, a pillar with its top at row 5, or water
    // resting on the ground.
    paint_rect(grid, 0, 40, 100, 20);
    paint_rect(grid, 10, 30, 5, 1);
    paint_rect(grid, 20, 35, 5, 1);
    paint_rect(grid, 30, 5, 5, 35);
    paint_rect(grid, 40, 30, 5, 10, TerrainMask::Kind::WATER);
    const std::pair<int, int> cases[] = {
        {5, 40},   // open ground
        {12, 30},  // a ledge with headroom is ground of its own
        {22, 35},  // the ledge five rows above the ground
        {32, -1},  // ground too near the top
        {42, -1},  // water ends the search
    };
    for (const auto& [x, surface] : cases)
        EXPECT_EQ(PaperProps::surface_of(grid, x), surface) << "column " << x;
    EXPECT_EQ(PaperProps::surface_of(TerrainMask(10, 10), 4), -1) << "a column without ground";
}

TEST(PaperPropsTest, PlantsKeepApartFromEachOtherAndClearOfHatchesAndExits) {
    LevelFixture level(1200, 120);
    level.exit(600, LevelFixture::FLOOR);
    const std::vector<PaperProps::Plant> plants = PaperProps::place_plants(level.spec, level.mask, 4);
    ASSERT_GE(plants.size(), 20u);
    int last = -100;
    for (const PaperProps::Plant& plant : plants) {
        // A hash of the column picks the candidates, about one in ten: column 28 gives 221745 % 97
        // = 3 and passes, column 29 gives 65 and does not. The plant's number follows from its
        // position too: column 28 at row 80 gives 948 % 4 = 0. Nothing random is involved, so a
        // level gets the same plants each time.
        EXPECT_LE((plant.x * 7919 + 13) % 97, 9) << "column " << plant.x;
        EXPECT_GE(plant.x - last, 24) << "column " << plant.x;
        EXPECT_EQ(plant.y, LevelFixture::FLOOR);
        EXPECT_EQ(plant.number, (plant.x * 31 + plant.y) % 4);
        for (const Point& prop : {level.spec.hatches[0], level.spec.exits[0]}) {
            // Only being near in both directions is refused, so a plant may stand in the column of
            // a hatch that hangs 30 or more rows above it.
            EXPECT_FALSE(std::abs(prop.x - plant.x) < 18 && std::abs(prop.y - plant.y) < 30)
                << "a plant at column " << plant.x << " by the prop at " << prop.x;
        }
        last = plant.x;
    }
}

TEST(PaperPropsTest, PlantsNeedLevelGroundThreeColumnsEitherSide) {
    LevelFixture level(1200, 120);
    const std::vector<PaperProps::Plant> flat = PaperProps::place_plants(level.spec, level.mask, 1);
    ASSERT_FALSE(flat.empty());
    const int x = flat.back().x;
    // One column, two rows high, at the very edge of the three-column reach. Only column x is
    // ruled out afterwards, as a nearby column may take the freed place.
    paint_rect(level.mask, x + 3, LevelFixture::FLOOR - 2, 1, 2);
    for (const PaperProps::Plant& plant : PaperProps::place_plants(level.spec, level.mask, 1)) {
        EXPECT_NE(plant.x, x) << "a plant beside a step of two rows";
    }
}

TEST(PaperPropsTest, APlantHidesWhileItsGroundIsDugOrBuiltOverAndShowsWhenRestored) {
    TerrainMask grid(60, 40);
    paint_rect(grid, 0, 30, 60, 10);
    const PaperProps::Plant plant{30, 30, 0};
    // The plant itself stays unchanged throughout. Whether it shows is worked out from the mask on
    // each call, so restoring the ground brings it back.
    EXPECT_TRUE(PaperProps::is_plant_shown(plant, grid));
    grid.erase_rect(31, 30, 1, 1);
    EXPECT_FALSE(PaperProps::is_plant_shown(plant, grid)) << "the pixel right of the root was dug";
    paint_rect(grid, 31, 30, 1, 1);
    EXPECT_TRUE(PaperProps::is_plant_shown(plant, grid));
    grid.add_brick_row(28, 32, 28);
    EXPECT_FALSE(PaperProps::is_plant_shown(plant, grid)) << "a brick laid two rows above the root";
    grid.erase_rect(28, 28, 5, 1);
    EXPECT_TRUE(PaperProps::is_plant_shown(plant, grid));
}

TEST(PaperPropsTest, ThePackagedPropsLoadWithPlantsForEveryTheme) {
    PaperProps props;
    EXPECT_EQ(props.error(), "");
    for (const char* theme : {"louka", "les", "sopka", "bourka", "podzemi"}) {
        EXPECT_GE(props.data().plants_of(theme).size(), 4u) << theme;
    }
    LevelSim sim = LevelFixture(1200, 120).sim();
    props.setup(sim);
    props.set_theme("les");
    ASSERT_FALSE(props.plants().empty());
    for (const PaperProps::Plant& plant : props.plants()) {
        EXPECT_EQ(plant.number,
                  (plant.x * 31 + plant.y) % static_cast<int>(props.data().plants_of("les").size()));
    }
}

TEST(PaperPropsTest, AMissingPropsFileIsReportedAndDrawsNoPlants) {
    PaperProps props("/nonexistent-folder");
    EXPECT_NE(props.error(), "");
    LevelSim sim = LevelFixture(1200, 120).sim();
    props.setup(sim);
    EXPECT_TRUE(props.plants().empty());
    // Supports depend on the level's mask and not on the props file, so they are still there: the
    // fixture's hatch hangs 6 rows above the floor.
    EXPECT_EQ(props.supports(), std::vector<int>{6});
}

// The props of a level drawn at four target pixels per logic pixel over a plain ground, read back.
class PaperPropsDrawingTest : public ::testing::Test {
protected:
    static constexpr int SCALE = 4;
    // Blue outweighs red here, so a check for red above blue cannot be met by bare ground.
    static constexpr Colour GROUND{0.2f, 0.3f, 0.6f, 1.0f};

    void SetUp() override {
        if (!test::require_display_or_skip()) return;
        _window = test::open_hidden_gl_window();
        ASSERT_TRUE(_window->has_display()) << "the display probe passed, yet no GL window opened";
        canvas = std::make_unique<Canvas>();
        props = std::make_unique<PaperProps>();
        ASSERT_EQ(props->error(), "");
    }

    // Frees the drawing objects while the window's GL context still exists. Left to the
    // destructors, _window would go first, since it is declared last.
    void TearDown() override {
        props.reset();
        target.reset();
        canvas.reset();
        _window.reset();
    }

    Image draw(const Affine& transform, int width, int height) {
        if (!target || target->width() != width) target = std::make_unique<RenderTarget>(width, height);
        canvas->begin_frame(width, height);
        canvas->begin_target(*target);
        canvas->clear(GROUND);
        props->draw(*canvas, transform);
        Image image = canvas->read_pixels();
        canvas->end_target();
        canvas->end_frame();
        return image;
    }

    Image draw(const LevelSim& sim) {
        return draw(Affine::scaling({SCALE, SCALE}), sim.spec().width * SCALE, sim.spec().height * SCALE);
    }

    // Turns a logic position into a target pixel by scaling it and cutting off the fraction:
    // (200.5, 76) reads pixel (802, 304). This fits only images drawn at SCALE.
    static Colour at(const Image& image, Vec2 logic) {
        return image.pixel(static_cast<int>(logic.x * SCALE), static_cast<int>(logic.y * SCALE));
    }

    static bool is_ground(Colour colour) {
        return std::abs(colour.r - GROUND.r) + std::abs(colour.g - GROUND.g) + std::abs(colour.b - GROUND.b) <
               0.03f;
    }

    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<PaperProps> props;

private:
    std::unique_ptr<Window> _window;
};

TEST_F(PaperPropsDrawingTest, HatchExitAndTrapAreDrawnWhereTheLevelHasThem) {
    if (!canvas) return;
    LevelFixture level = trap_meadow();
    level.spec.hatches = {{40, 40}};
    level.exit(200, LevelFixture::FLOOR);
    LevelSim sim = level.sim();
    props->setup(sim);
    const Image image = draw(sim);
    const Colour roof = at(image, {40.0f, 26.0f});
    EXPECT_FALSE(is_ground(roof)) << "no hatch";
    EXPECT_GT(roof.r, roof.b) << "the hatch is warm card";
    EXPECT_FALSE(is_ground(at(image, {30.0f, 70.0f}))) << "no post under the hatch";
    const Colour doorway = at(image, {200.5f, 76.0f});
    EXPECT_GT(doorway.r, 0.9f) << "the exit's doorway is not lit";
    EXPECT_GT(doorway.g, 0.75f) << "the exit's doorway is not lit";
    const Colour pillar = at(image, {192.0f, 74.0f});
    EXPECT_GT(pillar.r, pillar.b + 0.3f) << "the exit's gate is not warm";
    EXPECT_FALSE(is_ground(at(image, {TRAP_X + 0.5f, 78.0f}))) << "no trap stem";
    EXPECT_TRUE(is_ground(at(image, {160.0f, 20.0f}))) << "something drawn far from every prop";
}

TEST_F(PaperPropsDrawingTest, TrapJawsShutOnAVictimAndDoorsHangOpenAfterwards) {
    if (!canvas) return;
    LevelSim sim = trap_meadow().sim();
    props->setup(sim);
    // Just above the hinge, between the jaws: open there is a gap, shut the jaws meet.
    const Vec2 between{TRAP_X + 0.5f, LevelFixture::FLOOR - 5.8f - 8.0f};
    // Just under the hatch, which hangs at row 74: shut doors cover this spot, and open ones leave
    // the blue ground to be seen.
    const Vec2 under_door{29.0f, LevelFixture::FLOOR - 6.0f + 0.8f};
    const Image before = draw(sim);
    EXPECT_TRUE(is_ground(at(before, between))) << "the open trap shows no gap between its jaws";
    const Colour shut = at(before, under_door);
    EXPECT_GT(shut.r, shut.b) << "the closed doors are missing";
    ASSERT_GE(run_until_trap_fires(sim), 0);
    // Two ticks on, between two chewing movements.
    sim.tick();
    sim.tick();
    const Image after = draw(sim);
    const Colour jaw = at(after, between);
    EXPECT_FALSE(is_ground(jaw)) << "the jaws did not shut";
    EXPECT_LT(jaw.b, std::max(jaw.r, jaw.g)) << "the shut jaws are not their red and green";
    const Colour open = at(after, under_door);
    EXPECT_GT(open.b, open.r) << "the doors are still shut after the release";
}

// The props of a campaign level as the game's camera frames its start, over the plain terrain, for a
// person to look at.
TEST_F(PaperPropsDrawingTest, CampaignLevelScreenshot) {
    if (!canvas) return;
    LevelFileResult file = LevelFile::load("levels/level_hladova_kytka.json");
    ASSERT_TRUE(file.level.has_value()) << file.error;
    LevelSim sim(LevelLoader::build_spec(*file.level), LevelLoader::build_mask(*file.level));
    test::run_to_tick(sim, 400);
    props->setup(sim);
    TerrainView terrain;
    terrain.setup(sim.mask());
    constexpr int WIDTH = 1280;
    constexpr int HEIGHT = 720;
    const float zoom = 2.0f * HEIGHT / sim.spec().height * 0.7f;
    const Vec2 focus =
        Vec2{static_cast<float>(sim.spec().hatches[0].x), static_cast<float>(sim.spec().hatches[0].y)} +
        Vec2{60.0f, 26.0f};
    // Read from right to left: the focus moves to the origin, is scaled, and ends at the centre of
    // the picture, so the hatch appears 60 * zoom left of the centre and 26 * zoom above it.
    const Affine transform = Affine::translation({WIDTH / 2.0f, HEIGHT / 2.0f}) *
                             Affine::scaling({zoom, zoom}) * Affine::translation(focus * -1.0f);
    for (const auto& [name, view] :
         {std::pair{"hatch", transform},
          std::pair{"far", Affine::translation({0.0f, 80.0f}) * Affine::scaling({1.4f, 1.4f})}}) {
        target = std::make_unique<RenderTarget>(WIDTH, HEIGHT);
        canvas->begin_frame(WIDTH, HEIGHT);
        canvas->begin_target(*target);
        canvas->clear({0.78f, 0.84f, 0.86f, 1.0f});
        canvas->push();
        // The terrain draws under the canvas transform, while the props take the view as an
        // argument. The pop before them keeps the view from being applied twice.
        canvas->transform(view);
        terrain.draw(*canvas);
        canvas->pop();
        props->draw(*canvas, view);
        const Image image = canvas->read_pixels();
        canvas->end_target();
        canvas->end_frame();
        const std::string path = ::testing::TempDir() + "paper_props_" + name + ".png";
        if (image.write_png(path)) std::cout << "screenshot: " << path << "\n";
    }
}

}  // namespace
}  // namespace foldwick
