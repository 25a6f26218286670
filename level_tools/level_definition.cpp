/*
 * Derives a skill stock, a command list and an outline drawing from the stored properties, without
 * changing the level.
 */
#include "level_tools/level_definition.h"

#include <array>

namespace foldwick {

SkillStock LevelDefinition::skill_counts() const {
    const LevelProperties& p = properties;
    // Indexed by the numeric value of Skill, so this order must match the enum's; a swapped pair
    // would give one skill's stock to another.
    const std::array<int, SKILL_COUNT> counts = {p.climbers, p.floaters, p.bombers, p.blockers,
                                                 p.builders, p.bashers,  p.miners,  p.diggers};
    SkillStock stock;
    for (Skill skill : SKILL_ORDER) stock.set(skill, counts[static_cast<std::size_t>(skill)]);
    return stock;
}

std::vector<CommandRecord> LevelDefinition::solution_commands() const {
    const std::vector<std::int32_t>& numbers = properties.solution;
    std::vector<CommandRecord> commands;
    // An incomplete last group is dropped: ten integers give two commands, starting at 0 and 4,
    // and the last two are ignored.
    for (std::size_t i = 0; i + 4 <= numbers.size(); i += 4) {
        commands.push_back({numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]});
    }
    return commands;
}

MarkerDrawing LevelDefinition::editor_drawing() const {
    MarkerDrawing drawing;
    const MarkerDrawing::Box outline = {0.0f, 0.0f, static_cast<float>(properties.size.x),
                                        static_cast<float>(properties.size.y)};
    drawing.outlines = {{outline, {1.0f, 1.0f, 1.0f, 0.7f}, 1.0f}};
    return drawing;
}

}  // namespace foldwick
