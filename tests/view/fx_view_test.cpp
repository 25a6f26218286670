/*
 * Checks the particle bursts that simulation events throw and how the particles then move and die.
 * Events go in through handle_events, which appends particles up to a fixed limit; update ages and
 * moves them and drops the expired ones. Velocity, life and size are random, so the tests compare
 * them with ranges, while count, origin, colour and gravity have to match exactly. Seeding two
 * views alike makes even the random part comparable.
 */
#include "view/fx_view.h"

#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

SimEvent event_at(EventType type, int x = 10, int y = 50, int dir = 1) { return {type, x, y, dir, 0, 0}; }

// The velocity may differ from the given one by spread sideways and by half of it vertically. Life
// is scaled by 0.7 to 1.3 and size by 0.6 to 1.2: a dig with life 0.5 and size 0.9 gives 0.35 to
// 0.65 s and 0.54 to 1.08.
struct BurstCase {
    EventType type;
    int dir;
    int count;
    Colour colour;
    Vec2 origin;
    Vec2 velocity;
    float spread;
    float life;
    float size;
    float gravity;
};

TEST(FxViewTest, EveryEventThrowsItsOwnBurst) {
    // Events at (10, 50), so p = (10.5, 50).
    const BurstCase cases[] = {
        {EventType::DIG, 1, 3, FxView::DIRT, {10.5f, 50}, {0, -35}, 30, 0.5f, 0.9f, 1},
        {EventType::BASH, -1, 3, FxView::DIRT, {6.5f, 45}, {-25, -15}, 25, 0.5f, 0.9f, 1},
        {EventType::MINE, 1, 3, FxView::DIRT, {14.5f, 45}, {25, -15}, 25, 0.5f, 0.9f, 1},
        {EventType::EXPLODE, 1, 24, FxView::DIRT, {10.5f, 45}, {0, -40}, 70, 0.65f, 1.5f, 1},
        {EventType::BRICK, -1, 2, FxView::DUST, {8.5f, 49}, {0, -8}, 10, 0.4f, 0.6f, 0.2f},
        {EventType::BRICK_WARNING, 1, 3, FxView::SPARK, {12.5f, 49}, {0, -12}, 12, 0.4f, 0.5f, 0.2f},
        {EventType::STEEL, 1, 6, FxView::SPARK, {14.5f, 45}, {-20, -20}, 35, 0.35f, 0.5f, 1},
        {EventType::EXIT, 1, 12, FxView::MAGIC, {10.5f, 44}, {0, -18}, 18, 0.9f, 0.6f, -0.2f},
        {EventType::ASSIGN, 1, 5, FxView::DUST, {10.5f, 38}, {0, -10}, 12, 0.35f, 0.5f, 0},
    };
    for (const BurstCase& c : cases) {
        const std::string name{EVENT_TYPE_NAMES[static_cast<int>(c.type)]};
        // A fresh view for each case keeps earlier particles out of the count.
        FxView fx;
        const std::vector<SimEvent> events = {event_at(c.type, 10, 50, c.dir)};
        fx.handle_events(events);
        ASSERT_EQ(fx.particles().size(), static_cast<std::size_t>(c.count)) << "case " << name;
        for (const FxView::Particle& particle : fx.particles()) {
            EXPECT_EQ(particle.pos, c.origin) << "case " << name;
            EXPECT_EQ(particle.color, c.colour) << "case " << name;
            EXPECT_LE(std::abs(particle.vel.x - c.velocity.x), c.spread) << "case " << name;
            EXPECT_LE(std::abs(particle.vel.y - c.velocity.y), c.spread * 0.5f) << "case " << name;
            // The small tolerance absorbs float rounding at the ends of the range.
            EXPECT_GE(particle.max_life, c.life * 0.7f - 1e-6f) << "case " << name;
            EXPECT_LE(particle.max_life, c.life * 1.3f + 1e-6f) << "case " << name;
            EXPECT_EQ(particle.life, particle.max_life) << "case " << name;
            EXPECT_GE(particle.size, c.size * 0.6f - 1e-6f) << "case " << name;
            EXPECT_LE(particle.size, c.size * 1.2f + 1e-6f) << "case " << name;
            EXPECT_EQ(particle.gravity, c.gravity) << "case " << name;
        }
    }
}

TEST(FxViewTest, EventsWithoutDustThrowNothing) {
    const std::vector<SimEvent> events = {
        event_at(EventType::SPAWN),  event_at(EventType::FELL_OUT), event_at(EventType::TRAP),
        event_at(EventType::DROWN),  event_at(EventType::DROWNED),  event_at(EventType::BURN),
        event_at(EventType::BURNED),
    };
    FxView fx;
    fx.handle_events(events);
    EXPECT_TRUE(fx.particles().empty());
}

// The vertical ranges of the two groups overlap, -45 to -15 and -40 to -10, so the groups are told
// apart by their place in the list: six of one colour, then six of the other.
TEST(FxViewTest, SplatThrowsGreenThenBlueWithTheirOwnVelocities) {
    FxView fx;
    const std::vector<SimEvent> events = {event_at(EventType::SPLAT)};
    fx.handle_events(events);
    ASSERT_EQ(fx.particles().size(), 12u);
    for (std::size_t index = 0; index < 12; ++index) {
        const FxView::Particle& particle = fx.particles()[index];
        const bool first_group = index < 6;
        EXPECT_EQ(particle.color, first_group ? FxView::HAIR : FxView::ROBE) << "particle " << index;
        EXPECT_LE(std::abs(particle.vel.y - (first_group ? -30.0f : -25.0f)), 15.0f) << "particle " << index;
        EXPECT_EQ(particle.pos, (Vec2{10.5f, 49.0f})) << "particle " << index;
    }
}

// A burst that does not fit is cut short, not refused: 789 + 24 would be 813, so 11 particles are
// added. The 267 digs would make 801, so the last of them already loses one and the next dig adds
// nothing.
TEST(FxViewTest, BurstsStopAtTheParticleLimit) {
    struct LimitCase {
        const char* name;
        int digs_before;
        EventType type;
        std::size_t expected;
    };
    // Each dig adds 3, so 263 digs hold 789 and 264 hold 792.
    const LimitCase cases[] = {
        {"explosion with 789 alive adds 11", 263, EventType::EXPLODE, 800},
        {"explosion with 792 alive adds 8", 264, EventType::EXPLODE, 800},
        {"nothing beyond a full list", 267, EventType::DIG, 800},
        {"room left", 100, EventType::EXPLODE, 324},
    };
    for (const LimitCase& c : cases) {
        FxView fx;
        // All the digs go in as one batch, so the limit has to hold within a single call as well.
        const std::vector<SimEvent> digs(static_cast<std::size_t>(c.digs_before), event_at(EventType::DIG));
        fx.handle_events(digs);
        ASSERT_LE(fx.particles().size(), FxView::MAX_PARTICLES) << "case " << c.name;
        const std::vector<SimEvent> last = {event_at(c.type)};
        fx.handle_events(last);
        EXPECT_EQ(fx.particles().size(), c.expected) << "case " << c.name;
    }
}

TEST(FxViewTest, AnExplosionWith790AliveAddsOnlyTen) {
    FxView fx;
    // 262 digs and two bricks make 790.
    std::vector<SimEvent> events(262, event_at(EventType::DIG));
    events.push_back(event_at(EventType::BRICK));
    events.push_back(event_at(EventType::BRICK));
    fx.handle_events(events);
    ASSERT_EQ(fx.particles().size(), 790u);
    const std::vector<SimEvent> explosion = {event_at(EventType::EXPLODE)};
    fx.handle_events(explosion);
    ASSERT_EQ(fx.particles().size(), 800u);
    // New particles are appended, so the last ten are the explosion's. Their height of 45 sets
    // them apart from digs at 50 and bricks at 49, and shows that older particles were not
    // replaced.
    for (std::size_t index = 790; index < 800; ++index) {
        EXPECT_EQ(fx.particles()[index].pos, (Vec2{10.5f, 45.0f}))
            << "particle " << index << " should be the explosion's";
    }
}

TEST(FxViewTest, ParticlesAgeFallAndVanish) {
    FxView fx;
    // The three events cover gravity factors of 1, -0.2 and 0: falling, rising and unaffected.
    const std::vector<SimEvent> events = {event_at(EventType::DIG), event_at(EventType::EXIT),
                                          event_at(EventType::ASSIGN)};
    fx.handle_events(events);
    // This has to be a copy, because update changes the list it is compared with.
    const std::vector<FxView::Particle> before = fx.particles();
    const float delta = 0.1f;
    fx.update(delta);
    // The shortest possible life is 0.35 * 0.7 = 0.245 s for an assignment, so nothing is removed
    // and the indices of both lists still match.
    ASSERT_EQ(fx.particles().size(), before.size()) << "nobody dies within 0.1 s";
    for (std::size_t index = 0; index < before.size(); ++index) {
        const FxView::Particle& was = before[index];
        const FxView::Particle& now = fx.particles()[index];
        // Gravity changes the velocity first, and the position then moves by the new velocity.
        // Swapping the two steps would fail the height check below.
        const float vy = was.vel.y + FxView::GRAVITY * was.gravity * delta;
        EXPECT_NEAR(now.life, was.life - delta, 1e-6) << "particle " << index;
        EXPECT_NEAR(now.vel.y, vy, 1e-4) << "particle " << index;
        EXPECT_NEAR(now.pos.x, was.pos.x + was.vel.x * delta, 1e-4) << "particle " << index;
        EXPECT_NEAR(now.pos.y, was.pos.y + vy * delta, 1e-4) << "particle " << index;
    }
    // Digs live at most 0.65 s, glitter 1.17 s.
    fx.update(0.6f);
    // After 0.7 s in all the digs are gone, while glitter with a longer life may remain; whatever
    // is still listed must have life left.
    for (const FxView::Particle& particle : fx.particles()) EXPECT_GT(particle.life, 0.0f);
    // This brings the total to 1.7 s, past the longest life of any burst here.
    fx.update(1.0f);
    EXPECT_TRUE(fx.particles().empty());
}

TEST(FxViewTest, TheSameSeedThrowsTheSameDust) {
    const std::vector<SimEvent> events = {event_at(EventType::EXPLODE)};
    FxView first;
    FxView second;
    first.seed(7);
    second.seed(7);
    first.handle_events(events);
    second.handle_events(events);
    ASSERT_EQ(first.particles().size(), second.particles().size());
    for (std::size_t index = 0; index < first.particles().size(); ++index) {
        // Exact equality is wanted, since equal seeds and equal events must draw the same random
        // numbers.
        EXPECT_EQ(first.particles()[index].vel, second.particles()[index].vel) << "particle " << index;
    }
    first.clear();
    EXPECT_TRUE(first.particles().empty());
}

}  // namespace
}  // namespace foldwick
