#pragma once

#include <string>
#include <vector>

#include "sim/command_record.h"
#include "sim/level_sim.h"
#include "sim/level_spec.h"
#include "sim/terrain_mask.h"
#include "support/terrain_paint.h"

namespace foldwick::test {

// A small level built in code with a stored solution that wins it.
struct DifficultyLevel {
    std::string name;
    LevelSpec spec;
    TerrainMask terrain;
    std::vector<CommandRecord> solution;
};

inline CommandRecord assign_at(int tick, int target, Skill skill) {
    return {tick, LevelSim::ASSIGN_SKILL, target, static_cast<int>(skill)};
}

inline CommandRecord release_rate_at(int tick, int rate) { return {tick, LevelSim::RELEASE_RATE, -1, rate}; }

inline CommandRecord nuke_at(int tick) { return {tick, LevelSim::NUKE, -1, 0}; }

// 240 x 100 with a floor from row 80 down and a hatch at (30, 70); mimbles walk
// right along the floor, mimble k released at 34 + 28k, mimble 0 at x = tick - 7.
inline DifficultyLevel small_level(const std::string& name, int mimbles, int required, int seconds) {
    DifficultyLevel level{name, {}, TerrainMask(240, 100), {}};
    level.spec.title = name;
    level.spec.width = 240;
    level.spec.height = 100;
    level.spec.mimble_count = mimbles;
    level.spec.save_required = required;
    level.spec.time_limit_seconds = seconds;
    level.spec.hatches = {{30, 70}};
    level.spec.exits = {{200, 80}};
    paint_rect(level.terrain, 0, 80, 240, 20);
    return level;
}

// A narrow pit that one builder, started anywhere in a wide span, bridges for all.
inline DifficultyLevel loose_bridge_level() {
    DifficultyLevel level = small_level("loose bridge", 4, 3, 40);
    level.spec.release_rate = 1;
    level.spec.skills.set(Skill::BUILDER, 1);
    paint_rect(level.terrain, 110, 80, 4, 20, TerrainMask::Kind::ERASE);
    level.solution = {assign_at(115, 0, Skill::BUILDER)};
    return level;
}

// A pit so wide that the stair lands beyond it only when started at its very edge.
inline DifficultyLevel exact_bridge_level() {
    DifficultyLevel level = small_level("exact bridge", 1, 1, 30);
    level.spec.skills.set(Skill::BUILDER, 1);
    paint_rect(level.terrain, 110, 80, 27, 20, TerrainMask::Kind::ERASE);
    level.solution = {assign_at(116, 0, Skill::BUILDER)};
    return level;
}

// A wall before the exit that the first mimble bashes through for the others.
inline DifficultyLevel basher_level() {
    DifficultyLevel level = small_level("basher", 5, 4, 40);
    level.spec.release_rate = 30;
    level.spec.skills.set(Skill::BASHER, 1);
    paint_rect(level.terrain, 120, 50, 10, 30);
    level.solution = {assign_at(120, 0, Skill::BASHER)};
    return level;
}

// The exit lies in a cave under the ledge the mimbles land on; a nuke comes so
// late that a later one would find the level over.
inline DifficultyLevel digger_level() {
    DifficultyLevel level = small_level("digger", 6, 5, 40);
    level.spec.skills.set(Skill::DIGGER, 1);
    level.spec.hatches = {{30, 40}};
    level.spec.exits = {{100, 80}};
    paint_rect(level.terrain, 0, 50, 240, 10);
    level.solution = {assign_at(70, 0, Skill::DIGGER), nuke_at(240)};
    return level;
}

// A high wall with a drop too deep to survive behind it: each mimble climbs and floats.
inline DifficultyLevel climb_and_float_level() {
    DifficultyLevel level = small_level("climb and float", 2, 2, 40);
    level.spec.skills.set(Skill::CLIMBER, 2);
    level.spec.skills.set(Skill::FLOATER, 2);
    level.spec.exits = {{200, 95}};
    paint_rect(level.terrain, 126, 80, 114, 20, TerrainMask::Kind::ERASE);
    paint_rect(level.terrain, 120, 20, 6, 60);
    paint_rect(level.terrain, 126, 95, 114, 5);
    level.solution = {assign_at(40, 0, Skill::CLIMBER), assign_at(60, 0, Skill::FLOATER),
                      assign_at(70, 1, Skill::CLIMBER), assign_at(90, 1, Skill::FLOATER)};
    return level;
}

// A faster release, a blocker holding the crowd while a stair grows over a pool,
// a bomb to free them, a trap on the way and a nuke to end it.
inline DifficultyLevel mixed_level() {
    DifficultyLevel level = small_level("mixed", 8, 3, 40);
    level.spec.skills.set(Skill::BUILDER, 1);
    level.spec.skills.set(Skill::BLOCKER, 1);
    level.spec.skills.set(Skill::BOMBER, 1);
    level.spec.traps = {{{175, 80}, {173, 70, 5, 10}, 40}};
    paint_rect(level.terrain, 140, 80, 12, 5, TerrainMask::Kind::WATER);
    level.solution = {release_rate_at(40, 70), assign_at(143, 0, Skill::BUILDER),
                      assign_at(150, 1, Skill::BLOCKER), assign_at(280, 1, Skill::BOMBER), nuke_at(470)};
    return level;
}

// A trap that re-arms too slowly to catch the second of two close mimbles: the
// release rate must go up before the first release schedules the second.
inline DifficultyLevel release_timing_level() {
    DifficultyLevel level = small_level("release timing", 3, 2, 30);
    level.spec.release_rate = 1;
    level.spec.traps = {{{100, 80}, {98, 70, 5, 10}, 40}};
    level.solution = {release_rate_at(20, 75)};
    return level;
}

// The small levels above, from a single loose action to five of all kinds.
inline std::vector<DifficultyLevel> small_difficulty_levels() {
    std::vector<DifficultyLevel> levels;
    levels.push_back(loose_bridge_level());
    levels.push_back(exact_bridge_level());
    levels.push_back(basher_level());
    levels.push_back(digger_level());
    levels.push_back(climb_and_float_level());
    levels.push_back(release_timing_level());
    levels.push_back(mixed_level());
    return levels;
}

// A longer expedition with twelve commands: the leader bashes a wall, bridges a
// pit and a pool, builds over a steel wall and digs into the exit's cave, then
// bashes the last wall there, while a blocker holds the crowd until a bomb frees
// it and the release rate goes up twice.
inline DifficultyLevel expedition_level() {
    using Kind = TerrainMask::Kind;
    DifficultyLevel level{"expedition", {}, TerrainMask(640, 200), {}};
    LevelSpec& spec = level.spec;
    spec.title = level.name;
    spec.width = 640;
    spec.height = 200;
    spec.mimble_count = 30;
    spec.save_required = 20;
    spec.release_rate = 50;
    spec.time_limit_seconds = 150;
    spec.skills = {{Skill::CLIMBER, 2}, {Skill::FLOATER, 2}, {Skill::BOMBER, 1}, {Skill::BLOCKER, 1},
                   {Skill::BUILDER, 4}, {Skill::BASHER, 2},  {Skill::DIGGER, 1}};
    spec.hatches = {{40, 110}};
    spec.exits = {{600, 186}};
    TerrainMask& terrain = level.terrain;
    paint_rect(terrain, 0, 150, 640, 50);
    paint_rect(terrain, 150, 90, 10, 60);
    paint_rect(terrain, 250, 150, 22, 50, Kind::ERASE);
    paint_rect(terrain, 285, 150, 10, 5, Kind::WATER);
    paint_rect(terrain, 350, 130, 6, 20, Kind::STEEL);
    paint_rect(terrain, 450, 162, 190, 24, Kind::ERASE);
    paint_rect(terrain, 560, 160, 10, 26);
    level.solution = {
        release_rate_at(40, 60),           assign_at(150, 0, Skill::BASHER),
        release_rate_at(200, 75),          assign_at(250, 1, Skill::BLOCKER),
        assign_at(268, 0, Skill::BUILDER), assign_at(474, 0, Skill::BUILDER),
        assign_at(676, 0, Skill::BUILDER), assign_at(862, 0, Skill::BUILDER),
        assign_at(880, 1, Skill::BOMBER),  release_rate_at(1000, 99),
        assign_at(1176, 0, Skill::DIGGER), assign_at(1292, 0, Skill::BASHER),
    };
    return level;
}

}  // namespace foldwick::test
