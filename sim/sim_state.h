#pragma once

#include <cstdint>
#include <vector>

#include "sim/mimble.h"
#include "sim/skill_stock.h"
#include "sim/terrain_mask.h"

namespace foldwick {

// Everything of a running level that changes and decides how it plays on,
// hidden schedules included; the command log and pending events are kept
// apart. Equal states with the same commands from now on play out alike.
// Counters come first so that a comparison reaches the terrain bytes last.
struct SimState {
    int tick_count = 0;
    int release_rate = 0;
    // The level's clamped initial rate: the player can never go below it.
    int min_release_rate = 0;
    int spawned = 0;
    int saved = 0;
    int lost = 0;
    bool finished = false;
    bool nuking = false;
    int next_release_tick = 0;
    // Releases made so far; picks the hatch.
    int release_count = 0;
    int next_nuke_tick = 0;
    SkillStock skills;
    // Per trap: the first tick at which it can fire.
    std::vector<std::int32_t> trap_ready;
    // Per trap: the tick at which it last fired, -1 if never.
    std::vector<std::int32_t> trap_fired;
    // Every mimble released so far, in release order; index = id.
    std::vector<Mimble> mimbles;
    // Ids of present blockers in ascending order, so walkers need not scan
    // every mimble; it follows from `mimbles`.
    std::vector<int> blocker_ids;
    TerrainMask mask;

    bool operator==(const SimState&) const = default;
};

}  // namespace foldwick
