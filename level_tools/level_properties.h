#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/geometry.h"

namespace foldwick {

// The properties a level's root carries: what the simulation, the briefing and
// the campaign read. Defaults are those of a fresh level in the editor.
struct LevelProperties {
    std::string title = "Nový level";
    std::string level_id;
    Point size{640, 200};
    int mimble_count = 20;
    int save_required = 10;
    int release_rate = 50;
    int time_limit_seconds = 300;
    int climbers = 0;
    int floaters = 0;
    int bombers = 0;
    int blockers = 0;
    int builders = 0;
    int bashers = 0;
    int miners = 0;
    int diggers = 0;
    int master_saved = 0;
    int difficulty_index = 0;
    std::string introduces;
    std::string briefing;
    std::vector<std::string> hints;
    // Four integers per command: tick, kind, target, value.
    std::vector<std::int32_t> solution;
    std::string scenery;

    bool operator==(const LevelProperties&) const = default;
};

}  // namespace foldwick
