/*
 * Tests the jointed paper figures in two ways. PaperActorsTest poses mimbles by hand on a small
 * test rig and feeds them to the actors one tick at a time, then reads back angles, facing, root
 * scale and sprite placements; what is shown depends on what the same actors saw before, so most
 * tests call forget() between cases. PaperActorsDrawingTest loads the packaged figures, runs real
 * levels and draws them into an off-screen target, which needs a display. There the actors must be
 * given the simulation with setup() before draw_frame().
 */
#include "view/paper_actors.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/canvas.h"
#include "platform/gfx/render_target.h"
#include "sim/level_sim.h"
#include "sim/sim_const.h"
#include "support/display.h"
#include "support/gl_window.h"
#include "support/level_fixture.h"
#include "support/test_rig.h"

namespace foldwick {
namespace {

// Eases 0 to 1 with no slope at either end. It does not clamp, so callers limit x to that range
// first.
float smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

// A mimble of the test rig's world, posed by hand.
Mimble mimble_at(State state, int state_ticks, int dir = 1, int id = 0) {
    // Ids are set ten columns apart, at 40 and 50 for 0 and 1. The previous cell is the same as
    // the current one, so alpha does not move the figure.
    Mimble mimble;
    mimble.id = id;
    mimble.x = mimble.prev_x = 40 + 10 * id;
    mimble.y = mimble.prev_y = 50;
    mimble.state = state;
    mimble.state_ticks = state_ticks;
    mimble.dir = dir;
    return mimble;
}

// Actors of the test rig, shown one mimble at a time at chosen ticks; smooth mode shows each tick's start.
class PaperActorsTest : public ::testing::Test {
protected:
    // Held by pointer so that forget() can replace the whole object, and with it every view it has
    // built up.
    std::unique_ptr<PaperActors> actors = std::make_unique<PaperActors>(test::test_rig());

    void SetUp() override { smooth(); }

    void smooth() {
        actors->stop_motion = false;
        actors->alpha = 0.0f;
    }

    void stop_motion() { actors->stop_motion = true; }

    // Starts over with actors that have seen nothing, in the same mode.
    void forget() {
        // The mode is read before the old actors are destroyed, as the new ones would not know it.
        const bool stepped = actors->stop_motion;
        actors = std::make_unique<PaperActors>(test::test_rig());
        actors->stop_motion = stepped;
        actors->alpha = 0.0f;
    }

    // Feeds one mimble for one tick and returns its view. Use the reference before the next show()
    // or forget(), which change or replace the actors it came from. A missing view is reported
    // with EXPECT, since ASSERT cannot be used in a function that returns a value, and _none is
    // handed back instead.
    const PaperActors::ActorView& show(const Mimble& mimble, int tick) {
        actors->update_views_of(std::vector<Mimble>{mimble}, tick);
        const PaperActors::ActorView* view = actors->view_of(mimble.id);
        EXPECT_NE(view, nullptr);
        return view != nullptr ? *view : _none;
    }

    // A bone with no angle in the pose gives NAN, which fails every EXPECT_NEAR and
    // EXPECT_FLOAT_EQ it is passed to.
    float angle(const PaperActors::ActorView& view, const char* bone) const {
        const float* degrees = view.pose.angle_of(actors->rig().bone_index(bone));
        return degrees != nullptr ? *degrees : NAN;
    }

private:
    PaperActors::ActorView _none;
};

TEST_F(PaperActorsTest, TheFirstAnimationShowsAtOnceAndLaterOnesCrossFadeOverTheNewStatesTicks) {
    const PaperActors::ActorView& first = show(mimble_at(State::WALKER, 0), 10);
    EXPECT_FALSE(first.blending);
    EXPECT_FLOAT_EQ(angle(first, "arm"), 40.0f);
    // From the walk's arm 40 to the hold's -90, by the smoothstep of the hold's ticks over 4.
    for (const int ticks : {0, 1, 2, 4, 6}) {
        // Each step of the fade starts from fresh actors that have seen only the walk, so the
        // result must follow from the hold's own ticks. The tick passed to show() is 11 every time
        // and cannot be what drives the fade.
        forget();
        show(mimble_at(State::WALKER, 0), 10);
        const PaperActors::ActorView& view = show(mimble_at(State::BLOCKER, ticks), 11);
        // At hold tick 1, x is 0.25 and k is 0.0625 * 2.5 = 0.15625, so the arm is at 40 - 20.3 =
        // 19.7 degrees; at tick 2 it is half way, at -25. The min keeps tick 6 at the end pose.
        const float k = smoothstep(std::min(ticks / 4.0f, 1.0f));
        EXPECT_NEAR(angle(view, "arm"), 40.0f - 130.0f * k, 1e-3) << "hold tick " << ticks;
        EXPECT_EQ(view.blending, ticks < 4) << "hold tick " << ticks;
        // The view already carries the new animation's name while the fade is still running.
        EXPECT_EQ(view.anim, "hold");
    }
}

TEST_F(PaperActorsTest, AFloaterGivenInMidFallSwitchesToTheUmbrellaFall) {
    for (const int ticks : {2, 5}) {
        forget();
        show(mimble_at(State::FALLER, ticks - 1), 20);
        // The state stays FALLER on both ticks; only has_floater changes, so the switch of
        // animation cannot come from a change of state.
        Mimble floater = mimble_at(State::FALLER, ticks);
        floater.has_floater = true;
        const PaperActors::ActorView& view = show(floater, 21);
        EXPECT_EQ(view.anim, "fall_umbrella");
        // The cross-fade is timed by the fall's own ticks: done at once after 4 of them.
        EXPECT_EQ(view.blending, ticks < 4) << "fall tick " << ticks;
        // The pose names its tool by its index in the rig's parts.
        EXPECT_EQ(actors->rig().parts()[view.pose.tool].name, "cap");
    }
}

TEST_F(PaperActorsTest, ATurnPassesThroughEdgeOnInSmoothModeAndStepsInStopMotion) {
    struct Case {
        bool stepped;
        int tick;
        float facing;
    };
    // The turn starts at tick 11.
    const Case cases[] = {{false, 11, 1.0f},  {false, 12, 0.0f}, {false, 13, -1.0f}, {true, 11, 0.45f},
                          {true, 12, -0.45f}, {true, 13, -1.0f}, {true, 14, -1.0f}};
    for (const Case& c : cases) {
        forget();
        actors->stop_motion = c.stepped;
        show(mimble_at(State::WALKER, 0, 1), 10);
        // The turn begins here. In the cases for tick 11 the next line shows the same tick a
        // second time, which must neither restart the turn nor move it on.
        show(mimble_at(State::WALKER, 1, -1), 11);
        const PaperActors::ActorView& view = show(mimble_at(State::WALKER, c.tick - 10, -1), c.tick);
        EXPECT_NEAR(view.facing, c.facing, 1e-4)
            << (c.stepped ? "stop-motion" : "smooth") << " tick " << c.tick;
    }
}

TEST_F(PaperActorsTest, ALandingSquashesTheFigureAndEasesBackOverThreeTicks) {
    show(mimble_at(State::FALLER, 8), 30);
    for (int after = 0; after <= 4; ++after) {
        // No forget() in this loop: one set of actors follows the landing from tick to tick. The
        // walker's state ticks begin at 4 and the squash is still full, so it is timed from the
        // tick on which the fall was seen to end.
        const PaperActors::ActorView& view = show(mimble_at(State::WALKER, 4 + after), 31 + after);
        // Runs 1, 2/3, 1/3, 0, 0. One tick after landing the figure is 1 + 0.14 * 2/3 = 1.093
        // times as wide and 1 - 0.22 * 2/3 = 0.853 times as high.
        const float land = std::max(1.0f - after / 3.0f, 0.0f);
        EXPECT_NEAR(view.root[3], 1.0f + 0.14f * land, 1e-4) << after << " ticks after landing";
        EXPECT_NEAR(view.root[4], 1.0f - 0.22f * land, 1e-4) << after << " ticks after landing";
    }
}

TEST_F(PaperActorsTest, NoSquashIntoASplatOrBetweenTheFallingAnimations) {
    struct Case {
        State from;
        State to;
        float scale_y;
    };
    // The splat's own root is squat (0.5); the fall and the float stand at 1.
    const Case cases[] = {{State::FALLER, State::SPLATTING, 0.5f},
                          {State::FALLER, State::FLOATER, 1.0f},
                          {State::FLOATER, State::FALLER, 1.0f}};
    for (const Case& c : cases) {
        forget();
        show(mimble_at(c.from, 8), 30);
        // This is the first tick after the change, when a squash would be at its strongest: a root
        // of 1 would read 0.78 here.
        EXPECT_NEAR(show(mimble_at(c.to, 5), 31).root[4], c.scale_y, 1e-4)
            << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
    }
}

TEST_F(PaperActorsTest, TheJitterHoldsForTwoTicksAndRepeatsExactly) {
    stop_motion();
    // New actors for every reading, so an angle can depend only on the id and the tick and not on
    // what was shown before.
    const auto arm_at = [&](int id, int tick) {
        forget();
        return angle(show(mimble_at(State::BLOCKER, 8, 1, id), tick), "arm");
    };
    // The hold stands still from its tick 6 on, so only the jitter moves the arm.
    for (const int id : {0, 1}) {
        // The two-tick steps are shifted by the id, so that neighbours do not twitch together: id
        // 0 holds over ticks 20 and 21, id 1 over 21 and 22.
        const int first = id % 2 == 0 ? 20 : 21;
        EXPECT_EQ(arm_at(id, first), arm_at(id, first + 1)) << "id " << id;
        EXPECT_NE(arm_at(id, first + 1), arm_at(id, first + 2)) << "id " << id;
        EXPECT_EQ(arm_at(id, first + 2), arm_at(id, first + 2)) << "id " << id;
        // The hold's own arm angle is -90, so adding 90 leaves the jitter alone.
        EXPECT_LE(std::abs(arm_at(id, first) + 90.0f), PaperActors::BOIL_DEGREES) << "id " << id;
    }
}

TEST_F(PaperActorsTest, TheJitterNoiseSpreadsEvenlyOverZeroToOne) {
    int buckets[10] = {};
    for (int step = 0; step < 5000; ++step) {
        const float value = PaperActors::noise(7, step, 3);
        ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << value;
        // A value of exactly 1 is allowed and would give bucket 10, one past the end; the min puts
        // it into the last one.
        ++buckets[std::min(static_cast<int>(value * 10), 9)];
    }
    // 5000 values in ten buckets make 500 each on average, and a fifth more or less is accepted.
    for (const int count : buckets) EXPECT_NEAR(count, 500, 100);
    EXPECT_EQ(PaperActors::noise(3, 4, 5), PaperActors::noise(3, 4, 5));
}

TEST_F(PaperActorsTest, ViewsOfRemovedMimblesAreDropped) {
    show(mimble_at(State::WALKER, 0), 10);
    Mimble gone = mimble_at(State::WALKER, 1);
    gone.removed = true;
    // The mimble is still in the list, only marked as removed, and that alone has to drop the view
    // made one tick earlier.
    actors->update_views_of(std::vector<Mimble>{gone}, 11);
    EXPECT_EQ(actors->view_of(0), nullptr);
}

TEST_F(PaperActorsTest, FiguresFadeAsTheyLeaveDrownOrBurn) {
    struct Case {
        State state;
        int ticks;
        float fade;
    };
    // Each fade is a straight line between two ticks of the state: 4 to 10 for leaving, 18 to 24
    // for drowning, 16 to 20 for burning. Leaving at tick 7 gives 1 - (7 - 4) / 6 = 0.5. The
    // walker at tick 99 shows that a high tick count by itself fades nothing.
    const Case cases[] = {
        {State::EXITING, 0, 1.0f},   {State::EXITING, 4, 1.0f},   {State::EXITING, 7, 0.5f},
        {State::EXITING, 10, 0.0f},  {State::DROWNING, 18, 1.0f}, {State::DROWNING, 21, 0.5f},
        {State::DROWNING, 24, 0.0f}, {State::BURNING, 16, 1.0f},  {State::BURNING, 18, 0.5f},
        {State::BURNING, 20, 0.0f},  {State::WALKER, 99, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(actors->actor_fade(mimble_at(c.state, c.ticks)), c.fade, 1e-4)
            << "state " << static_cast<int>(c.state) << " tick " << c.ticks;
    }
}

TEST_F(PaperActorsTest, TheBadgeCountsWholeSecondsUp) {
    // The same 17 ticks to a second, rounded up, as in the countdown of the simple figures: 69
    // still shows 5, 68 shows 4.
    const int cases[][2] = {{85, 5}, {69, 5}, {68, 4}, {1, 1}};
    for (const auto& [ticks, seconds] : cases) EXPECT_EQ(PaperActors::badge_seconds(ticks), seconds) << ticks;
}

TEST_F(PaperActorsTest, PlacementsStandOnTheFeetAndMirrorWithTheFacing) {
    actors->alpha = 0.5f;
    Mimble walker = mimble_at(State::WALKER, 0, 1);
    walker.prev_x = 38;
    // Half way from 38 to 40 is 39, plus half a cell to the middle of the column.
    EXPECT_EQ(actors->actor_position(walker), (Vec2{39.5f, 50.0f}));
    actors->stop_motion = true;
    // Stop motion ignores alpha and puts the figure on its current cell, 40 + 0.5.
    EXPECT_EQ(actors->actor_position(walker), (Vec2{40.5f, 50.0f}));
    smooth();
    // smooth() has set alpha back to 0, which shows the previous cell. Without this line the
    // figure would stand at 38.5 and the mirror check around 40.5 below would fail.
    walker.prev_x = walker.x;
    show(walker, 10);
    const std::vector<PaperActors::SpriteDraw> right = actors->placements(walker);
    // Without this the change of dir would start a turn, and the sprites would still be facing
    // right.
    forget();
    walker.dir = -1;
    show(walker, 10);
    const std::vector<PaperActors::SpriteDraw> left = actors->placements(walker);
    // The walk has no tool: body, arm and hat; each sprite sized by the atlas scale of 10.
    ASSERT_EQ(right.size(), 3u);
    // The loop below runs over right and indexes left with the same i.
    ASSERT_EQ(left.size(), 3u);
    // Sprites are sized in logic pixels and centred on their joint: 0.4 wide from -0.2. The hat's
    // region of 10 by 10 texels would cover 1 by 1.
    EXPECT_EQ(right[0].dest, (FloatRect{-0.2f, 0.0f, 0.4f, 2.0f}));
    EXPECT_EQ(right[2].region, (FloatRect{0, 0, 10, 10}));
    for (std::size_t i = 0; i < right.size(); ++i) {
        // A point away from the middle of the sprite is used, because one on the mirror axis would
        // match even if nothing were flipped. Its distances from column 40.5 must be equal and
        // opposite.
        const Vec2 a = right[i].frame.apply({0.3f, 0.7f});
        const Vec2 b = left[i].frame.apply({0.3f, 0.7f});
        EXPECT_NEAR(a.x - 40.5f, 40.5f - b.x, 1e-4) << "sprite " << i;
        EXPECT_NEAR(a.y, b.y, 1e-4) << "sprite " << i;
    }
    // The body's joint stands 2 above the feet.
    EXPECT_NEAR(right[0].frame.apply({0.0f, 0.0f}).y, 48.0f, 1e-4);
}

TEST_F(PaperActorsTest, AnUnfoldingToolOpensOverItsTicks) {
    const PaperRig::Animation& hold = *actors->rig().animation("hold");
    struct Case {
        float ticks;
        float open;
    };
    // The width opens with ticks / 4: 2 ticks give 0.5, and from 4 on it stays at 1. At tick 0 it
    // is 0.15, so the tool is already visible as a narrow strip.
    for (const Case& c : {Case{0.0f, 0.15f}, Case{2.0f, 0.5f}, Case{4.0f, 1.0f}, Case{9.0f, 1.0f}}) {
        // Applying the scale to (1, 1) gives both factors at once. The height changes less than
        // the width: at tick 2 it is 0.6 + 0.4 * 0.5 = 0.8.
        const Vec2 corner = PaperActors::unfold_scale(c.ticks, hold).apply({1.0f, 1.0f});
        EXPECT_NEAR(corner.x, c.open, 1e-5) << c.ticks;
        EXPECT_NEAR(corner.y, 0.6f + 0.4f * c.open, 1e-5) << c.ticks;
    }
    // The walk has nothing to unfold, so its scale is the identity even at an early tick.
    EXPECT_EQ(PaperActors::unfold_scale(1.0f, *actors->rig().animation("walk")), Affine());
}

// The packaged figures drawn over a plain sky and ground into a target under a hidden window.
class PaperActorsDrawingTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;
    // Screen pixels per logic pixel: about the default zoom on a 1280 x 720 window.
    static constexpr float SCALE = 4.0f;
    static constexpr Colour SKY{0.62f, 0.78f, 0.92f, 1.0f};
    static constexpr Colour GROUND{0.42f, 0.6f, 0.3f, 1.0f};

    void SetUp() override {
        // When there is no display the test is skipped and the members stay null; TearDown() still
        // runs then, and resetting a null pointer does nothing.
        if (!test::require_display_or_skip()) return;
        // The window comes first because the canvas and the target need its GL context.
        _window = test::open_hidden_gl_window();
        ASSERT_TRUE(_window->has_display());
        canvas = std::make_unique<Canvas>();
        target = std::make_unique<RenderTarget>(WIDTH, HEIGHT);
        std::string error;
        std::optional<PaperActors> loaded = PaperActors::load(error);
        ASSERT_TRUE(loaded.has_value()) << error;
        actors = std::make_unique<PaperActors>(std::move(*loaded));
    }

    // Releases everything that draws before the window and its context. The order has to be
    // written out: _window is declared last, so the default destruction would take it away first.
    void TearDown() override {
        actors.reset();
        target.reset();
        canvas.reset();
        _window.reset();
    }

    // The level's logic point (0, 0) sits at the screen's top-left.
    Affine plane() const { return Affine::scaling({SCALE, SCALE}); }

    // Draws one frame and returns its pixels. The sim passed in supplies only the ground; the
    // figures come from the one given to actors->setup(), so tests must pass the same sim to both.
    // The views are brought up to date before drawing, and the pixels are read before
    // end_target(), while the target is still the one in use.
    Image draw_frame(const LevelSim& sim) {
        actors->update_views();
        canvas->begin_frame(WIDTH, HEIGHT);
        canvas->begin_target(*target);
        canvas->clear(SKY);
        for (int x = 0; x < sim.mask().width(); ++x) {
            for (int y = 0; y < sim.mask().height(); ++y) {
                // Each solid cell becomes a square of 4 by 4 screen pixels. A level of 320 by 120
                // thus fills the full width and the upper 480 rows, and the rest stays sky.
                if (sim.mask().is_solid(x, y))
                    canvas->fill_rect({x * SCALE, y * SCALE, SCALE, SCALE}, GROUND);
            }
        }
        actors->draw(*canvas, plane());
        Image image = canvas->read_pixels();
        canvas->end_target();
        canvas->end_frame();
        return image;
    }

    // The picture is only an aid for looking at the result: if it cannot be written, no path is
    // printed and the test goes on.
    static void save(const Image& image, const std::string& name) {
        const std::string path = ::testing::TempDir() + name;
        if (image.write_png(path)) std::cout << "screenshot: " << path << "\n";
    }

    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<PaperActors> actors;

private:
    std::unique_ptr<Window> _window;
};

// Chosen so that the background cannot match: the sky fails on green (0.78) and on having more
// blue than red, the ground on red (0.42).
bool is_cap_colour(Colour c) { return c.r > 0.6f && c.g < 0.45f && c.b > 0.3f && c.r > c.b; }

TEST_F(PaperActorsDrawingTest, EachMimbleIsDrawnWhereTheSimulationHasIt) {
    test::LevelFixture level = test::LevelFixture::bare(320, 120, 3);
    level.floor(80).hatch(40, 74);
    LevelSim sim = level.sim();
    test::run_to_tick(sim, 70);
    actors->setup(sim);
    const Image image = draw_frame(sim);
    save(image, "paper_actors_walkers.png");
    int live = 0;
    for (const Mimble& mimble : sim.mimbles()) {
        if (mimble.removed) continue;
        ++live;
        const Vec2 feet = actors->actor_position(mimble);
        int cap = 0;
        // Looks for the cap between 12 and 6 logic pixels above the feet and up to 4 to either
        // side. With the feet at 80 that is screen rows 272 to 295, a patch of 24 by 32 = 768
        // pixels, of which more than 40 must have the cap's colour.
        for (int y = static_cast<int>((feet.y - 12) * SCALE); y < (feet.y - 6) * SCALE; ++y) {
            for (int x = static_cast<int>((feet.x - 4) * SCALE); x < (feet.x + 4) * SCALE; ++x)
                cap += is_cap_colour(image.pixel(x, y)) ? 1 : 0;
        }
        EXPECT_GT(cap, 40) << "no cap above mimble " << mimble.id << " at " << feet.x << ", " << feet.y;
    }
    // Keeps the loop above from passing because there was nobody to check.
    EXPECT_GE(live, 2);
    int stray = 0;
    // The hatch is at height 74, so the top 40 logic rows, 160 on screen, should show no figure.
    // Every third pixel in both directions is enough to notice one drawn in the wrong place.
    for (int y = 0; y < 40 * SCALE; y += 3) {
        for (int x = 0; x < WIDTH; x += 3) stray += is_cap_colour(image.pixel(x, y)) ? 1 : 0;
    }
    EXPECT_EQ(stray, 0) << "figure colours far above every mimble";
}

// A crowd doing every skill, for a person to look at; checks only that every working state is on show.
TEST_F(PaperActorsDrawingTest, ACrowdDoingEverySkill) {
    test::LevelFixture level = test::LevelFixture::bare(320, 120, 14);
    level.floor(80).hatch(30, 24).paint(215, 40, 14, 40);
    for (const Skill skill : SKILL_ORDER) level.grant(skill, 2);
    LevelSim sim = level.sim();
    struct Order {
        Skill skill;
        // The state a mimble must be in to be given the skill, not the one the skill leads to.
        State state;
        // The order waits for a mimble past this column (or this low, for a faller) from this tick on.
        int column;
        int from_tick;
        bool done = false;
    };
    // The blocker waits until the leaders are past it, the diggers and the bomber until late, so that the
    // crowd keeps its floor and the countdown still shows.
    Order orders[] = {{Skill::DIGGER, State::WALKER, 60, 235},   {Skill::BUILDER, State::WALKER, 85, 0},
                      {Skill::MINER, State::WALKER, 110, 215},   {Skill::BASHER, State::WALKER, 130, 0},
                      {Skill::CLIMBER, State::WALKER, 120, 0},   {Skill::FLOATER, State::FALLER, 40, 0},
                      {Skill::BLOCKER, State::WALKER, 150, 190}, {Skill::BOMBER, State::WALKER, 40, 200}};
    const auto pending = [&] {
        return std::count_if(std::begin(orders), std::end(orders), [](const Order& o) { return !o.done; });
    };
    // Ends as soon as every order is done; the limit of 260 ticks keeps an order that can never be
    // met from looping for ever.
    while (sim.tick_count() < 260 && pending() > 0) {
        sim.tick();
        for (Order& order : orders) {
            for (const Mimble& mimble : sim.mimbles()) {
                // Fallers are judged by their height, since a fall changes y, and the others by
                // the column they have walked to.
                const int place = order.state == State::FALLER ? mimble.y : mimble.x;
                // done is tested for every mimble, so one order is given to one mimble only and
                // the rest of the crowd is passed over.
                if (order.done || mimble.removed || mimble.state != order.state || place <= order.column ||
                    sim.tick_count() < order.from_tick)
                    continue;
                // If the simulation refuses the skill the order stays open, and the next mimble or
                // a later tick tries again.
                order.done = sim.assign_skill(mimble, order.skill);
            }
        }
    }
    EXPECT_EQ(pending(), 0) << "not every skill was handed out";
    // Eight more ticks, so that the picture is not taken on the very tick of the last assignment.
    test::run_to_tick(sim, sim.tick_count() + 8);
    // The actors first see the crowd here, after the run, so each figure appears straight in its
    // present pose with no cross-fade from an earlier one.
    actors->setup(sim);
    actors->hovered = 0;
    const Image image = draw_frame(sim);
    save(image, "paper_actors_crowd.png");
    std::set<State> shown;
    for (const Mimble& mimble : sim.mimbles()) {
        if (!mimble.removed) shown.insert(mimble.state);
    }
    // The set holds only the states at the final tick. A skill whose work is over by then is
    // missing from it, so just these four are required.
    for (const State state : {State::BUILDER, State::DIGGER, State::MINER, State::BLOCKER})
        EXPECT_TRUE(shown.count(state)) << "no mimble in state " << static_cast<int>(state);
}

}  // namespace
}  // namespace foldwick
