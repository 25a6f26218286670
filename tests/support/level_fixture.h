#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sim/level_sim.h"
#include "sim/sim_const.h"
#include "support/terrain_paint.h"

namespace foldwick {

// Readable gtest output for the simulation's records.
inline void PrintTo(const Mimble& m, std::ostream* os) {
    *os << "{id " << m.id << " at (" << m.x << ", " << m.y << ") prev (" << m.prev_x << ", " << m.prev_y
        << ") dir " << m.dir << " state " << static_cast<int>(m.state) << " ticks " << m.state_ticks
        << " fall " << m.fall_distance << " bricks " << m.bricks_left << " climb " << m.can_climb << " float "
        << m.has_floater << " bomb " << m.bomb_ticks << " removed " << m.removed << " saved " << m.saved
        << "}";
}

inline void PrintTo(const CommandRecord& c, std::ostream* os) {
    *os << "{tick " << c.tick << " kind " << c.kind << " target " << c.target << " value " << c.value << "}";
}

inline void PrintTo(const SimEvent& e, std::ostream* os) {
    *os << "{" << e.type_name() << " at (" << e.x << ", " << e.y << ") dir " << e.dir << " id " << e.id
        << " value " << e.value << "}";
}

}  // namespace foldwick

namespace foldwick::test {

// Ticks until tick_count reaches `tick` (or the level finishes).
inline void run_to_tick(LevelSim& sim, int tick) {
    while (sim.tick_count() < tick && !sim.finished()) sim.tick();
}

// A small level built in code; every sim() is a fresh simulation on its own terrain copy.
// Defaults: 320 x 120, a floor from row FLOOR down, one hatch 6 rows above it.
// bare() starts from nothing instead, for watching one behaviour.
struct LevelFixture {
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 120;
    static constexpr int FLOOR = 80;

    LevelSpec spec;
    TerrainMask mask;

    explicit LevelFixture(int width = WIDTH, int height = HEIGHT, bool with_floor = true)
        : mask(width, height) {
        spec.width = width;
        spec.height = height;
        spec.hatches = {{30, FLOOR - 6}};
        if (with_floor) floor(FLOOR);
    }

    // Empty terrain and no hatch; `mimble_count` mimbles at the fastest release (4 ticks
    // apart), one of them to save, and time that never runs out.
    static LevelFixture bare(int width, int height, int mimble_count = 1) {
        LevelFixture level(width, height, false);
        level.spec.hatches.clear();
        level.spec.mimble_count = mimble_count;
        level.spec.save_required = 1;
        level.spec.release_rate = SimConst::MAX_RELEASE_RATE;
        level.spec.time_limit_seconds = 3600;
        return level;
    }

    // Solid ground from row `top` to the bottom of the level.
    LevelFixture& floor(int top) {
        paint_rect(mask, 0, top, mask.width(), mask.height() - top);
        return *this;
    }
    // Paints columns x .. x + w - 1 of rows y .. y + h - 1.
    LevelFixture& paint(int x, int y, int w, int h, TerrainMask::Kind kind = TerrainMask::Kind::DIRT) {
        paint_rect(mask, x, y, w, h, kind);
        return *this;
    }
    // Adds a hatch; hatches take turns in the order added.
    LevelFixture& hatch(int x, int y) {
        spec.hatches.push_back({x, y});
        return *this;
    }
    // Adds an exit cell.
    LevelFixture& exit(int x, int y) {
        spec.exits.push_back({x, y});
        return *this;
    }
    // Puts `count` of a skill in stock.
    LevelFixture& grant(Skill skill, int count = 1) {
        spec.skills.set(skill, count);
        return *this;
    }
    LevelSim sim() const { return LevelSim(spec, mask.copy()); }
    // A simulation run through the tick of the first release. A hatch placed on
    // a ground cell lands its mimble as a walker in that same tick, unmoved.
    LevelSim start() const {
        LevelSim started = sim();
        run_to_tick(started, SimConst::HATCH_OPEN_TICKS);
        return started;
    }
};

// Ticks until `done` holds, at most `limit` ticks; returns whether it held.
inline bool run_until(LevelSim& sim, const std::function<bool(const LevelSim&)>& done, int limit = 3000) {
    for (int i = 0; i < limit && !done(sim) && !sim.finished(); ++i) sim.tick();
    return done(sim);
}

// Whether mimble `id` exists, is present and is in `state`.
inline bool is_in_state(const LevelSim& sim, int id, State state) {
    const auto& mimbles = sim.mimbles();
    return id < static_cast<int>(mimbles.size()) && !mimbles[id].removed && mimbles[id].state == state;
}

// Ticks until mimble `id` is present in `state`; returns whether it got there.
inline bool run_until_state(LevelSim& sim, int id, State state, int limit = 3000) {
    return run_until(
        sim, [&](const LevelSim& s) { return is_in_state(s, id, state); }, limit);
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

// The counters, stock, schedules and blockers of a state as one line, for failure messages.
inline std::string describe_counters(const SimState& s) {
    std::ostringstream out;
    out << "tick " << s.tick_count << " rate " << s.release_rate << " min rate " << s.min_release_rate
        << " spawned " << s.spawned << " saved " << s.saved << " lost " << s.lost << " finished "
        << s.finished << " nuking " << s.nuking << " next release " << s.next_release_tick << " releases "
        << s.release_count << " next nuke " << s.next_nuke_tick << " stock";
    for (const auto& [skill, count] : s.skills.entries())
        out << " " << static_cast<int>(skill) << ":" << count;
    out << " traps ready";
    for (const int tick : s.trap_ready) out << " " << tick;
    out << " fired";
    for (const int tick : s.trap_fired) out << " " << tick;
    out << " blockers";
    for (const int id : s.blocker_ids) out << " " << id;
    return out.str();
}

// The first differing item of two lists as text; empty when they agree.
template <typename T>
std::string first_item_difference(const char* name, const std::vector<T>& expected,
                                  const std::vector<T>& actual) {
    if (expected.size() != actual.size()) {
        return std::string(name) + " count expected " + std::to_string(expected.size()) + " got " +
               std::to_string(actual.size()) + "; ";
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        return std::string(name) + " " + std::to_string(i) + " expected " +
               ::testing::PrintToString(expected[i]) + " got " + ::testing::PrintToString(actual[i]) + "; ";
    }
    return "";
}

// The first differing terrain byte as text; empty when the terrains agree.
inline std::string first_terrain_difference(const TerrainMask& expected, const TerrainMask& actual) {
    if (expected == actual) return "";
    if (expected.width() != actual.width() || expected.height() != actual.height()) return "terrain size; ";
    const std::vector<std::uint8_t> want = expected.bytes();
    const std::vector<std::uint8_t> got = actual.bytes();
    std::size_t i = 0;
    while (want[i] == got[i]) ++i;
    const std::size_t cell = i / TerrainMask::BYTES_PER_PIXEL;
    return "terrain cell (" + std::to_string(cell % expected.width()) + ", " +
           std::to_string(cell / expected.width()) + ") byte " +
           std::to_string(i % TerrainMask::BYTES_PER_PIXEL) + " expected " + std::to_string(want[i]) +
           " got " + std::to_string(got[i]) + "; ";
}

// Empty when both simulations hold the same state and command log, otherwise what differs first.
inline std::string state_difference(const LevelSim& expected, const LevelSim& actual) {
    const SimState& want = expected.state();
    const SimState& got = actual.state();
    if (want == got && expected.command_log() == actual.command_log()) return "";
    std::string text = first_item_difference("mimble", want.mimbles, got.mimbles) +
                       first_item_difference("command", expected.command_log(), actual.command_log()) +
                       first_terrain_difference(want.mask, got.mask);
    const std::string counters = describe_counters(want);
    if (counters != describe_counters(got)) text += "expected " + counters + " got " + describe_counters(got);
    return text;
}

// Everything a replay or a snapshot must reproduce; says what differs first.
inline ::testing::AssertionResult same_state(const LevelSim& a, const LevelSim& b) {
    const std::string difference = state_difference(a, b);
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference;
}

// Ticks at most `limit` times until `done(sim)` holds; whether it came true.
template <typename Done>
bool tick_until(LevelSim& sim, Done done, int limit = 2000) {
    for (int i = 0; i < limit && !sim.finished(); ++i) {
        sim.tick();
        if (done(sim)) return true;
    }
    return false;
}

// The floor most state tests stand on: its top row and the column the mimble lands on.
inline constexpr int GROUND = 40;
inline constexpr int START_X = 20;

// A floor `width` wide whose top row is GROUND; the mimble lands on (START_X, GROUND) facing right.
inline LevelFixture flat_floor(int width) {
    LevelFixture scenario = LevelFixture::bare(width, 60);
    scenario.paint(0, GROUND, width, 20).hatch(START_X, GROUND);
    return scenario;
}

// The first mimble released.
inline const Mimble& first(const LevelSim& sim) { return sim.mimbles().at(0); }

// The enum name of a state, for readable failures.
inline std::string_view state_name(State state) {
    static constexpr std::array<std::string_view, STATE_COUNT> NAMES = {
        "FALLER", "WALKER", "SPLATTING", "EXITING", "BLOCKER", "BUILDER",  "SHRUGGING",
        "BASHER", "DIGGER", "CLIMBER",   "FLOATER", "MINER",   "DROWNING", "BURNING",
    };
    return NAMES[static_cast<int>(state)];
}

// State, ground cell and direction as one text, so a mismatch shows all three.
inline std::string pose(State state, int x, int y, int dir) {
    return std::string(state_name(state)) + " (" + std::to_string(x) + ", " + std::to_string(y) + ") dir " +
           std::to_string(dir);
}

// The pose of a mimble now.
inline std::string pose(const Mimble& mimble) { return pose(mimble.state, mimble.x, mimble.y, mimble.dir); }

// An event as text: "type (x, y) dir d id i value v".
inline std::string describe(EventType type, int x, int y, int dir, int id = 0, int value = 0) {
    return std::string(EVENT_TYPE_NAMES[static_cast<int>(type)]) + " (" + std::to_string(x) + ", " +
           std::to_string(y) + ") dir " + std::to_string(dir) + " id " + std::to_string(id) + " value " +
           std::to_string(value);
}

// One emitted event as text.
inline std::string describe(const SimEvent& event) {
    return describe(event.type, event.x, event.y, event.dir, event.id, event.value);
}

// The pending events, taken from the simulation and written as text.
inline std::vector<std::string> take_described_events(LevelSim& sim) {
    std::vector<std::string> texts;
    for (const SimEvent& event : sim.take_events()) texts.push_back(describe(event));
    return texts;
}

// Whether a builder laid the cell.
inline bool is_brick(const TerrainMask& mask, int x, int y) { return mask.is_brick(x, y); }

// The first cell whose solid, steel or brick byte differs, as text; empty when
// the ground is the same. Special codes are left out: cutting keeps them.
inline std::string first_ground_difference(const TerrainMask& actual, const TerrainMask& expected) {
    if (actual.width() != expected.width() || actual.height() != expected.height()) return "different sizes";
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const std::size_t index = static_cast<std::size_t>(x) * TerrainMask::BYTES_PER_PIXEL;
            for (int byte = 0; byte < 3; ++byte) {
                const int got = actual.row(y)[index + byte];
                const int want = expected.row(y)[index + byte];
                if (got != want) {
                    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") byte " +
                           std::to_string(byte) + ": expected " + std::to_string(want) + ", got " +
                           std::to_string(got);
                }
            }
        }
    }
    return "";
}

}  // namespace foldwick::test
