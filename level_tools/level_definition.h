#pragma once

#include <string>
#include <vector>

#include "level_tools/level_node.h"
#include "level_tools/level_properties.h"
#include "level_tools/marker_drawing.h"
#include "sim/command_record.h"
#include "sim/skill_stock.h"

namespace foldwick {

// The root of a level tree: the level's properties and its top-level nodes.
// The root's own transform, if it had one, never moves its content.
class LevelDefinition {
public:
    std::string name;
    LevelProperties properties;
    std::vector<LevelNode> children;

    // All eight skills in SKILL_ORDER with their stock, zeros included.
    SkillStock skill_counts() const;
    // The stored solution, one command per complete group of four integers.
    std::vector<CommandRecord> solution_commands() const;
    // The level's outline as the editor shows it.
    MarkerDrawing editor_drawing() const;

    bool operator==(const LevelDefinition&) const = default;
};

}  // namespace foldwick
