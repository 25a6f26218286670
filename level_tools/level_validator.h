#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level_tools/level_definition.h"
#include "sim/level_spec.h"
#include "sim/terrain_mask.h"

namespace foldwick {

// Lists an authored level's problems as Czech sentences for its author. It
// never blocks loading or play; the level editor shows them as warnings.
class LevelValidator {
public:
    // The id problem, if any, then the problems of the level's freshly built spec and terrain.
    static std::vector<std::string> problems_for(const LevelDefinition& level);
    // Groups of lower-case ASCII letters and digits joined by single hyphens.
    static bool is_valid_id(std::string_view id);
    // Every problem found, in the order of the checks; empty for a sound level.
    static std::vector<std::string> problems(const LevelSpec& spec, const TerrainMask& terrain);

private:
    static void check_basics(const LevelSpec& spec, std::vector<std::string>& found);
    static void check_hatch(const LevelSpec& spec, const TerrainMask& terrain, Point hatch,
                            std::vector<std::string>& found);
    static void check_exit(const LevelSpec& spec, const TerrainMask& terrain, Point exit,
                           std::vector<std::string>& found);
    static void check_trap(const LevelSpec& spec, const TerrainMask& terrain, const TrapSpec& trap,
                           std::vector<std::string>& found);
};

}  // namespace foldwick
