#pragma once

#include <vector>

#include "sim/command_record.h"

namespace foldwick {

// What the difficulty measure found out about a level and its plan, and the
// index computed from it. Plain data; the level tool writes it out by key.
struct DifficultyRecord {
    int mimbles = 0;                 // the level's mimble count
    int required = 0;                // mimbles the level asks to save
    int saved = 0;                   // mimbles the plan saved
    bool won = false;                // the plan's run finished and was won
    int ticks = 0;                   // ticks the plan's run took
    int time_limit_ticks = 0;        // the time limit in ticks
    int actions = 0;                 // commands in the plan's log
    int skills_used = 0;             // assignment commands in the log
    int skill_types = 0;             // distinct skills assigned
    int skills_available = 0;        // sum of the level's skill stocks
    int window_ticks = 0;            // the smallest window, or the widest possible without commands
    std::vector<int> windows;        // the window of each command, in log order
    int hazard_kinds = 0;            // kinds of hazard in the level
    int idle_saved = 0;              // mimbles saved when nobody does anything
    std::vector<CommandRecord> log;  // the plan's command log
    int index = 0;                   // the difficulty index 0..100
    int tier = 0;                    // the tier of the index

    bool operator==(const DifficultyRecord&) const = default;
};

}  // namespace foldwick
