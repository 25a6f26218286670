#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "level_tools/level_difficulty.h"
#include "tools/tool_outcome.h"

namespace foldwick {

// The level tool's checking commands: validate, measure and check.
class LevelChecks {
public:
    // The validator's problems of each level file.
    static ToolOutcome validate(const std::vector<std::string>& files);
    // The difficulty record of a level, its stored solution being the plan, measured on `pool`.
    static ToolOutcome measure(const std::filesystem::path& file, LevelDifficulty::Method method,
                               JobPool& pool);
    // Whether the playground and every campaign level below `root` are ready to ship; the levels
    // are checked side by side on `pool` and listed in campaign order.
    static ToolOutcome check(const std::filesystem::path& root, JobPool& pool);
    // A difficulty record under the measure's own keys.
    static nlohmann::json record_json(const DifficultyRecord& record);
};

}  // namespace foldwick
