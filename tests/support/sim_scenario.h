#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sim/level_sim.h"
#include "sim/sim_const.h"
#include "support/terrain_paint.h"

namespace foldwick::test {

// Ticks until `tick_count` reaches `tick` (or the level is over).
inline void run_to_tick(LevelSim& sim, int tick) {
    while (sim.tick_count() < tick && !sim.finished()) sim.tick();
}

// A hand-made level for watching one behaviour: terrain painted rectangle by
// rectangle, hatches on the cells where the mimbles should appear, a skill
// stock, the fastest release (4 ticks apart) and time that never runs out.
struct SimScenario {
    LevelSpec spec;
    TerrainMask mask;

    SimScenario(int width, int height, int mimble_count = 1) : mask(width, height) {
        spec.width = width;
        spec.height = height;
        spec.mimble_count = mimble_count;
        spec.save_required = 1;
        spec.release_rate = SimConst::MAX_RELEASE_RATE;
        spec.time_limit_seconds = 3600;
    }

    // Paints columns x .. x + w - 1 of rows y .. y + h - 1.
    SimScenario& paint(int x, int y, int w, int h, TerrainMask::Kind kind = TerrainMask::Kind::DIRT) {
        paint_rect(mask, x, y, w, h, kind);
        return *this;
    }
    // Adds a hatch; hatches take turns in the order added.
    SimScenario& hatch(int x, int y) {
        spec.hatches.push_back({x, y});
        return *this;
    }
    // Adds an exit cell.
    SimScenario& exit(int x, int y) {
        spec.exits.push_back({x, y});
        return *this;
    }
    // Puts `count` of a skill in stock.
    SimScenario& grant(Skill skill, int count = 1) {
        spec.skills.set(skill, count);
        return *this;
    }

    // A simulation run through the tick of the first release. A hatch placed on
    // a ground cell lands its mimble as a walker in that same tick, unmoved.
    LevelSim start() const {
        LevelSim sim(spec, mask.copy());
        run_to_tick(sim, SimConst::HATCH_OPEN_TICKS);
        return sim;
    }
};

// Ticks at most `limit` times until `done(sim)` holds; whether it came true.
template <typename Done>
bool tick_until(LevelSim& sim, Done done, int limit = 2000) {
    for (int i = 0; i < limit && !sim.finished(); ++i) {
        sim.tick();
        if (done(sim)) return true;
    }
    return false;
}

// The enum name of a state, for readable failures.
// The floor most state tests stand on: its top row and the column the mimble lands on.
inline constexpr int GROUND = 40;
inline constexpr int START_X = 20;

// A floor `width` wide whose top row is GROUND; the mimble lands on (START_X, GROUND) facing right.
inline SimScenario flat_floor(int width) {
    SimScenario scenario(width, 60);
    scenario.paint(0, GROUND, width, 20).hatch(START_X, GROUND);
    return scenario;
}

// The first mimble released.
inline const Mimble& first(const LevelSim& sim) { return sim.mimbles().at(0); }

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
inline bool is_brick(const TerrainMask& mask, int x, int y) {
    const std::size_t index = (static_cast<std::size_t>(y) * mask.width() + x) * TerrainMask::BYTES_PER_PIXEL;
    return mask.data()[index + 2] != 0;
}

// The first cell whose solid, steel or brick byte differs, as text; empty when
// the ground is the same. Special codes are left out: cutting keeps them.
inline std::string first_ground_difference(const TerrainMask& actual, const TerrainMask& expected) {
    if (actual.width() != expected.width() || actual.height() != expected.height()) return "different sizes";
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const std::size_t index =
                (static_cast<std::size_t>(y) * actual.width() + x) * TerrainMask::BYTES_PER_PIXEL;
            for (int byte = 0; byte < 3; ++byte) {
                const int got = actual.data()[index + byte];
                const int want = expected.data()[index + byte];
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
