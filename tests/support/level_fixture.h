#pragma once

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sim/level_sim.h"
#include "support/terrain_paint.h"

namespace foldwick {

// Readable gtest output for the simulation's records.
inline void PrintTo(const Mimble& m, std::ostream* os) {
    *os << "{id " << m.id << " at (" << m.x << ", " << m.y << ") prev (" << m.prev_x << ", " << m.prev_y
        << ") dir " << m.dir << " state " << static_cast<int>(m.state) << " ticks " << m.state_ticks << " fall "
        << m.fall_distance << " bricks " << m.bricks_left << " climb " << m.can_climb << " float " << m.has_floater
        << " bomb " << m.bomb_ticks << " removed " << m.removed << " saved " << m.saved << "}";
}

inline void PrintTo(const CommandRecord& c, std::ostream* os) {
    *os << "{tick " << c.tick << " kind " << c.kind << " target " << c.target << " value " << c.value << "}";
}

inline void PrintTo(const SimEvent& e, std::ostream* os) {
    *os << "{" << e.type_name() << " at (" << e.x << ", " << e.y << ") dir " << e.dir << " id " << e.id << " value "
        << e.value << "}";
}

}  // namespace foldwick

namespace foldwick::test {

// A small level built in code; every sim() is a fresh simulation on its own terrain copy.
// Defaults: 320 x 120, a floor from row FLOOR down, one hatch 6 rows above it.
struct LevelFixture {
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 120;
    static constexpr int FLOOR = 80;

    LevelSpec spec;
    TerrainMask mask;

    explicit LevelFixture(int width = WIDTH, int height = HEIGHT, bool with_floor = true) : mask(width, height) {
        spec.width = width;
        spec.height = height;
        spec.hatches = {{30, FLOOR - 6}};
        if (with_floor) floor(FLOOR);
    }

    // Solid ground from row `top` to the bottom of the level.
    LevelFixture& floor(int top) {
        paint_rect(mask, 0, top, mask.width(), mask.height() - top);
        return *this;
    }
    LevelFixture& paint(int x, int y, int w, int h, TerrainMask::Kind kind = TerrainMask::Kind::DIRT) {
        paint_rect(mask, x, y, w, h, kind);
        return *this;
    }
    LevelSim sim() const { return LevelSim(spec, mask.copy()); }
};

// Ticks until `done` holds, at most `limit` ticks; returns whether it held.
inline bool run_until(LevelSim& sim, const std::function<bool(const LevelSim&)>& done, int limit = 3000) {
    for (int i = 0; i < limit && !done(sim) && !sim.finished(); ++i) sim.tick();
    return done(sim);
}

// Ticks until tick_count reaches `tick` (or the level finishes).
inline void run_to_tick(LevelSim& sim, int tick) {
    while (sim.tick_count() < tick && !sim.finished()) sim.tick();
}

// Whether mimble `id` exists, is present and is in `state`.
inline bool is_in_state(const LevelSim& sim, int id, State state) {
    const auto& mimbles = sim.mimbles();
    return id < static_cast<int>(mimbles.size()) && !mimbles[id].removed && mimbles[id].state == state;
}

// Ticks until mimble `id` is present in `state`; returns whether it got there.
inline bool run_until_state(LevelSim& sim, int id, State state, int limit = 3000) {
    return run_until(sim, [&](const LevelSim& s) { return is_in_state(s, id, state); }, limit);
}

// An event together with the tick after which it was taken.
struct TimedEvent {
    int tick;
    SimEvent event;
};

// Ticks one at a time up to `tick`, collecting every event with its tick.
inline std::vector<TimedEvent> collect_events(LevelSim& sim, int tick) {
    std::vector<TimedEvent> out;
    for (const SimEvent& e : sim.take_events()) out.push_back({sim.tick_count(), e});
    while (sim.tick_count() < tick && !sim.finished()) {
        sim.tick();
        for (const SimEvent& e : sim.take_events()) out.push_back({sim.tick_count(), e});
    }
    return out;
}

// The events of one type, in order.
inline std::vector<TimedEvent> of_type(const std::vector<TimedEvent>& events, EventType type) {
    std::vector<TimedEvent> out;
    for (const TimedEvent& e : events)
        if (e.event.type == type) out.push_back(e);
    return out;
}

// Everything a replay or a snapshot must reproduce; says what differs first.
inline ::testing::AssertionResult same_state(const LevelSim& a, const LevelSim& b) {
    const std::vector<std::pair<const char*, std::pair<long, long>>> counters = {
        {"tick_count", {a.tick_count(), b.tick_count()}}, {"release_rate", {a.release_rate(), b.release_rate()}},
        {"spawned", {a.spawned(), b.spawned()}},          {"saved", {a.saved(), b.saved()}},
        {"lost", {a.lost(), b.lost()}},                   {"finished", {a.finished(), b.finished()}},
        {"nuking", {a.nuking(), b.nuking()}},             {"mimbles", {static_cast<long>(a.mimbles().size()), static_cast<long>(b.mimbles().size())}},
        {"spawn_interval", {a.spawn_interval_ticks(), b.spawn_interval_ticks()}},
        {"mimbles_waiting", {a.mimbles_waiting(), b.mimbles_waiting()}},
    };
    for (const auto& [name, values] : counters)
        if (values.first != values.second)
            return ::testing::AssertionFailure() << name << ": " << values.first << " vs " << values.second;
    for (std::size_t i = 0; i < a.mimbles().size(); ++i)
        if (!(a.mimbles()[i] == b.mimbles()[i]))
            return ::testing::AssertionFailure() << "mimble " << i << ": " << ::testing::PrintToString(a.mimbles()[i])
                                                 << " vs " << ::testing::PrintToString(b.mimbles()[i]);
    if (!(a.skills() == b.skills())) return ::testing::AssertionFailure() << "skill stock differs";
    if (a.trap_ready() != b.trap_ready() || a.trap_fired() != b.trap_fired())
        return ::testing::AssertionFailure() << "trap timers differ";
    if (a.replay_log() != b.replay_log()) return ::testing::AssertionFailure() << "command logs differ";
    if (a.mask().data() != b.mask().data()) return ::testing::AssertionFailure() << "terrain bytes differ";
    return ::testing::AssertionSuccess();
}

}  // namespace foldwick::test
