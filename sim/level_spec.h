#pragma once

#include <string>
#include <vector>

#include "sim/geometry.h"
#include "sim/skill_stock.h"

namespace foldwick {

// One trap of a level: where it stands, what triggers it, how long it re-arms.
struct TrapSpec {
    Point at;
    Rect rect;
    int rearm = 0;
    bool operator==(const TrapSpec&) const = default;
};

// The plain description of a level that a simulation runs on. Built by the
// loader, never changed by a simulation; several simulations may share one.
struct LevelSpec {
    std::string title;
    int width = 640;
    int height = 200;
    int mimble_count = 20;
    int save_required = 10;
    int release_rate = 50;
    int time_limit_seconds = 300;
    SkillStock skills;
    std::vector<Point> hatches;
    std::vector<Point> exits;
    std::vector<TrapSpec> traps;

    bool operator==(const LevelSpec&) const = default;
};

}  // namespace foldwick
