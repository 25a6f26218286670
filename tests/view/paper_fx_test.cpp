/*
 * Checks the scraps, puffs and unfolding strips that PaperFx makes from simulation events and from
 * the state of a running simulation. handle_events() adds effects at once; advance() moves and
 * ages them by its delta and also runs a step tied to the simulation's tick, which makes weather
 * and the bubbles, smoke and embers of drowning or burning mimbles. Tests pass a delta of zero to
 * reach the tick step alone, or many frames without a tick to let effects move and expire.
 */
#include "view/paper_fx.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "sim/level_sim.h"
#include "support/level_fixture.h"

namespace foldwick {
namespace {

using Kind = PaperFx::PuffKind;

constexpr float FRAME = 1.0f / 60.0f;

SimEvent event(EventType type, int x = 100, int y = 60, int dir = 1) { return {type, x, y, dir, 0, 0}; }

int count_kind(const PaperFx& fx, Kind kind) {
    return static_cast<int>(std::count_if(fx.puffs().begin(), fx.puffs().end(),
                                          [kind](const PaperFx::Puff& puff) { return puff.kind == kind; }));
}

TEST(PaperFxTest, EachEventStartsItsScrapsAndPuffs) {
    struct Case {
        EventType type;
        int scraps;
        int smoke;
        int ripples;
        int hats;
    };
    // No simulation is attached here, so the events alone must suffice. The zeros count as well:
    // SPAWN and FELL_OUT leave nothing, and DROWNED gives a hat without scraps.
    const Case cases[] = {
        {EventType::DIG, 3, 0, 0, 0},      {EventType::BASH, 2, 0, 0, 0},
        {EventType::MINE, 4, 0, 0, 0},     {EventType::EXPLODE, 30, 0, 0, 0},
        {EventType::BRICK, 2, 0, 0, 0},    {EventType::BRICK_WARNING, 2, 0, 0, 0},
        {EventType::STEEL, 5, 0, 0, 0},    {EventType::SPLAT, 10, 0, 0, 0},
        {EventType::EXIT, 10, 0, 0, 0},    {EventType::ASSIGN, 6, 0, 0, 0},
        {EventType::DROWN, 14, 0, 2, 0},   {EventType::DROWNED, 0, 0, 1, 1},
        {EventType::BURN, 14, 0, 0, 0},    {EventType::BURNED, 14, 3, 0, 0},
        {EventType::TRAP, 12, 0, 0, 0},    {EventType::SPAWN, 0, 0, 0, 0},
        {EventType::FELL_OUT, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PaperFx fx;
        const SimEvent events[] = {event(c.type)};
        fx.handle_events(events);
        SCOPED_TRACE(std::string(events[0].type_name()));
        EXPECT_EQ(static_cast<int>(fx.scraps().size()), c.scraps);
        EXPECT_EQ(count_kind(fx, Kind::SMOKE), c.smoke);
        EXPECT_EQ(count_kind(fx, Kind::RIPPLE), c.ripples);
        EXPECT_EQ(count_kind(fx, Kind::HAT), c.hats);
    }
}

TEST(PaperFxTest, AnExplosionMixesThemeAndWorkerColoursAndTheLimitEvictsTheOldest) {
    PaperFx fx;
    // 3 scraps from the dig and 90 from the blasts make 93, so the oldest 13 go: the three near x
    // 10 and ten of the first blast. The front scrap then comes from a blast at x 100.
    fx.max_scraps = 80;
    const SimEvent first[] = {event(EventType::DIG, 10, 10)};
    fx.handle_events(first);
    const SimEvent blasts[] = {event(EventType::EXPLODE), event(EventType::EXPLODE),
                               event(EventType::EXPLODE)};
    fx.handle_events(blasts);
    ASSERT_EQ(fx.scraps().size(), 80u);
    EXPECT_GT(fx.scraps().front().pos.x, 90.0f) << "the dig's scraps were the oldest and gave way";
    const Colour worker = Colour::from_rgba8(0x2a, 0x7b, 0x7c);
    EXPECT_TRUE(std::any_of(fx.scraps().begin(), fx.scraps().end(),
                            [&](const PaperFx::Scrap& scrap) { return scrap.color == worker; }));
    EXPECT_TRUE(std::any_of(fx.scraps().begin(), fx.scraps().end(), [&](const PaperFx::Scrap& scrap) {
        return scrap.color == fx.terra_colors.front();
    }));
}

TEST(PaperFxTest, ALoweredLimitAppliesAtTheNextInsertion) {
    PaperFx fx;
    const SimEvent blast[] = {event(EventType::EXPLODE)};
    for (int index = 0; index < 6; ++index) fx.handle_events(blast);
    ASSERT_EQ(fx.scraps().size(), 180u);
    // Lowering the limit removes nothing by itself, not even in advance(); the next dig would
    // bring the count to 183, and it is trimmed to 80.
    fx.max_scraps = 80;
    fx.advance(0.0f);
    EXPECT_EQ(fx.scraps().size(), 180u);
    const SimEvent dig[] = {event(EventType::DIG)};
    fx.handle_events(dig);
    EXPECT_EQ(fx.scraps().size(), 80u);
}

TEST(PaperFxTest, TwoEqualEventsGiveDifferentScrapsAndClearStartsTheSequenceOver) {
    PaperFx fx;
    const SimEvent twice[] = {event(EventType::DIG), event(EventType::DIG)};
    fx.handle_events(twice);
    const float first = fx.scraps()[0].pos.x;
    // A dig gives 3 scraps, so index 3 is the first of the second event and must differ from index
    // 0 although the events are equal. After clear() the same events must repeat the first value
    // exactly, hence the exact comparison of floats.
    EXPECT_NE(first, fx.scraps()[3].pos.x);
    fx.clear();
    EXPECT_TRUE(fx.scraps().empty());
    fx.handle_events(twice);
    EXPECT_EQ(fx.scraps()[0].pos.x, first);
}

class PaperFxOnLevelTest : public ::testing::Test {
protected:
    void SetUp() override { fx.sim = &sim; }

    void run(float seconds) {
        // Only the effects' time runs here; the simulation is not ticked. Adding up frames may
        // overshoot the wanted time by up to about one frame.
        for (float time = 0.0f; time < seconds; time += FRAME) fx.advance(FRAME);
    }

    test::LevelFixture level;
    LevelSim sim = level.sim();
    PaperFx fx;
};

TEST_F(PaperFxOnLevelTest, FallingScrapsSettleOnTheFloorOnAMultipleOfSixtyDegrees) {
    const SimEvent dig[] = {event(EventType::DIG, 100, test::LevelFixture::FLOOR - 2),
                            event(EventType::DIG, 120, test::LevelFixture::FLOOR - 2)};
    fx.handle_events(dig);
    run(0.6f);
    ASSERT_TRUE(std::any_of(fx.scraps().begin(), fx.scraps().end(),
                            [](const PaperFx::Scrap& scrap) { return scrap.resting; }));
    for (const PaperFx::Scrap& scrap : fx.scraps()) {
        if (!scrap.resting) continue;
        // A resting life starts at 3.5 and about 0.6 s have passed at most, so 2.9 is the least to
        // expect; 2.8 leaves room for frame rounding.
        EXPECT_GE(scrap.life, 2.8f);
        EXPECT_LT(scrap.pos.y, test::LevelFixture::FLOOR + 1.0f);
        const float steps = scrap.angle / (std::numbers::pi_v<float> / 3.0f);
        EXPECT_NEAR(steps, std::round(steps), 1e-4f);
    }
    run(4.0f);
    EXPECT_TRUE(fx.scraps().empty()) << "a resting scrap lasts 3.5 seconds";
}

TEST_F(PaperFxOnLevelTest, OnlyFullGravityScrapsLand) {
    // These scraps start 3 pixels above the floor and still must not come to rest, unlike those of
    // a dig.
    const SimEvent light[] = {event(EventType::BRICK, 100, test::LevelFixture::FLOOR - 3),
                              event(EventType::ASSIGN, 100, test::LevelFixture::FLOOR - 3)};
    fx.handle_events(light);
    run(0.3f);
    EXPECT_TRUE(std::none_of(fx.scraps().begin(), fx.scraps().end(),
                             [](const PaperFx::Scrap& scrap) { return scrap.resting; }));
}

TEST_F(PaperFxOnLevelTest, TheSecondRippleOfADrowningStartsAQuarterSecondLater) {
    const SimEvent drown[] = {event(EventType::DROWN)};
    fx.handle_events(drown);
    std::vector<PaperFx::Puff> ripples;
    for (const PaperFx::Puff& puff : fx.puffs())
        if (puff.kind == Kind::RIPPLE) ripples.push_back(puff);
    ASSERT_EQ(ripples.size(), 2u);
    EXPECT_FLOAT_EQ(ripples[0].phase, 0.0f);
    EXPECT_FLOAT_EQ(ripples[0].max_life, 0.9f);
    EXPECT_FLOAT_EQ(ripples[1].phase, 0.25f);
    EXPECT_FLOAT_EQ(ripples[1].max_life, 1.15f);
    // The second ripple's life contains its delay: 0.25 + 0.9 = 1.15. After one second the first,
    // with 0.9, is gone and the second remains.
    run(1.0f);
    EXPECT_EQ(count_kind(fx, Kind::RIPPLE), 1);
}

TEST_F(PaperFxOnLevelTest, AnUnfoldingStripLivesFiveTicks) {
    const SimEvent brick[] = {event(EventType::BRICK_WARNING)};
    fx.handle_events(brick);
    ASSERT_EQ(fx.unfolding().size(), 1u);
    // The strip's age is counted in simulation ticks with alpha as the fraction, not in seconds,
    // which is why an advance of zero can end it. At tick 5 with alpha 0 it is still there; with
    // alpha 0.5 it is gone.
    test::run_to_tick(sim, 5);
    fx.alpha = 0.0f;
    fx.advance(0.0f);
    EXPECT_EQ(fx.unfolding().size(), 1u);
    fx.alpha = 0.5f;
    fx.advance(0.0f);
    EXPECT_TRUE(fx.unfolding().empty());
}

TEST_F(PaperFxOnLevelTest, WeatherSpawnsByKindAndLevel) {
    struct Case {
        const char* weather;
        int level;
        Kind kind;
        int ticks;
        int expected;
    };
    // Rain makes 6 drops a tick at level 2 and 3 at level 1; embers come every tick or every
    // second tick; motes every second or every fourth tick, so that case needs 8 ticks to show
    // two. Level 0 stops the rain, and fog makes no sparks.
    const Case cases[] = {
        {"rain", 2, Kind::RAIN, 4, 24},   {"rain", 1, Kind::RAIN, 4, 12},   {"rain", 0, Kind::RAIN, 4, 0},
        {"embers", 2, Kind::SPARK, 4, 4}, {"embers", 1, Kind::SPARK, 4, 2}, {"motes", 2, Kind::SPARK, 4, 2},
        {"motes", 1, Kind::SPARK, 8, 2},  {"fog", 2, Kind::SPARK, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weather) + " " + std::to_string(c.level));
        LevelSim fresh = level.sim();
        fx.sim = &fresh;
        fx.clear();
        fx.weather = c.weather;
        fx.weather_level = c.level;
        fx.view_rect = {40.0f, 10.0f, 100.0f, 50.0f};
        for (int tick = 1; tick <= c.ticks; ++tick) {
            fresh.tick();
            fx.advance(0.0f);
        }
        EXPECT_EQ(count_kind(fx, c.kind), c.expected);
        // With a delta of zero the puffs have not moved, so these are spawn limits around the view
        // of x 40 to 140 and y 10 to 60: 20 beyond it on the left, 30 on the right and 6 above.
        for (const PaperFx::Puff& puff : fx.puffs()) {
            EXPECT_GE(puff.pos.x, 40.0f - 20.0f - 0.01f);
            EXPECT_LE(puff.pos.x, 140.0f + 30.0f + 0.01f);
            EXPECT_GE(puff.pos.y, 4.0f - 0.01f);
            EXPECT_LE(puff.pos.y, 60.0f + 0.01f);
        }
    }
}

TEST_F(PaperFxOnLevelTest, TheTickStepRunsOncePerShownTick) {
    fx.weather = "rain";
    fx.view_rect = {40.0f, 10.0f, 100.0f, 50.0f};
    sim.tick();
    fx.advance(0.0f);
    // A second call on the same tick adds nothing, and two ticks followed by one call add 6 and
    // not 12: missed ticks are not made up.
    fx.advance(0.0f);
    EXPECT_EQ(count_kind(fx, Kind::RAIN), 6);
    sim.tick();
    sim.tick();
    fx.advance(0.0f);
    EXPECT_EQ(count_kind(fx, Kind::RAIN), 12);
}

TEST_F(PaperFxOnLevelTest, RainVanishesSidewaysAndOnTheGround) {
    fx.weather = "rain";
    fx.view_rect = {-30.0f, 10.0f, 20.0f, 20.0f};
    sim.tick();
    fx.advance(0.0f);
    ASSERT_EQ(count_kind(fx, Kind::RAIN), 6);
    // With the weather off nothing can replace the six drops, so a count of zero shows that they
    // all ended within the 1.5 s.
    fx.weather = "none";
    run(1.5f);
    EXPECT_EQ(count_kind(fx, Kind::RAIN), 0);
}

// Effects of one mimble walking into a puddle of `liquid`, with the tick step run on every tick of its
// hazard state; the puff and scrap counts after it.
struct HazardRun {
    int bubbles = 0;
    int smoke = 0;
    int ripples = 0;
    int embers = 0;
    float deepest = 0.0f;
};

HazardRun run_hazard(TerrainMask::Kind liquid, State state, int quality) {
    test::LevelFixture level;
    level.spec.mimble_count = 1;
    level.paint(60, test::LevelFixture::FLOOR - 1, 10, 1, liquid);
    LevelSim sim = level.sim();
    // EXPECT rather than ASSERT, as a fatal assertion needs a function returning void.
    EXPECT_TRUE(test::run_until_state(sim, 0, state, 200));
    PaperFx fx;
    fx.sim = &sim;
    fx.weather_level = quality;
    fx.view_rect = {0.0f, 0.0f, 320.0f, 120.0f};
    HazardRun run;
    // Stops early if the mimble leaves the state. advance() comes before tick(), so each tick of
    // the state, the first included, is seen once.
    for (int tick = 0; tick < 6 && sim.mimbles()[0].state == state; ++tick) {
        // With no time passing no puff expires, so what lies past the old size is new from this
        // tick.
        const std::size_t before = fx.puffs().size();
        fx.advance(0.0f);
        for (std::size_t index = before; index < fx.puffs().size(); ++index) {
            const PaperFx::Puff& puff = fx.puffs()[index];
            run.bubbles += puff.kind == Kind::BUBBLE;
            run.smoke += puff.kind == Kind::SMOKE;
            run.ripples += puff.kind == Kind::RIPPLE;
            if (puff.kind == Kind::BUBBLE)
                run.deepest = std::max(run.deepest, puff.pos.y - sim.mimbles()[0].y);
        }
        sim.tick();
    }
    run.embers = static_cast<int>(fx.scraps().size());
    return run;
}

TEST(PaperFxHazardTest, DrowningBubblesAndBurningSmokeFollowTheTicksAtEveryQuality) {
    // Level 0 turns rain off, but these effects must come out the same at 0 and 2. Six ticks give
    // 3 bubbles or smoke puffs at one every second tick, and 6 embers at one a tick.
    for (const int quality : {0, 2}) {
        SCOPED_TRACE(quality);
        const HazardRun water = run_hazard(TerrainMask::Kind::WATER, State::DROWNING, quality);
        EXPECT_EQ(water.bubbles, 3) << "every second tick";
        EXPECT_GE(water.ripples, 1);
        EXPECT_LE(water.deepest, 0.6f + 2.5f + 0.01f);
        const HazardRun lava = run_hazard(TerrainMask::Kind::LAVA, State::BURNING, quality);
        EXPECT_EQ(lava.smoke, 3) << "every second tick";
        EXPECT_EQ(lava.embers, 6) << "one ember every tick";
    }
}

}  // namespace
}  // namespace foldwick
