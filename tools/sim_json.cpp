/*
 * Builds JSON values from simulation records, reading its inputs and keeping nothing between
 * calls. The list and state builders pass each element to the single-record builders, so a record
 * has one shape wherever it appears.
 */
#include "tools/sim_json.h"

#include "main/sha256.h"

namespace foldwick {

nlohmann::json SimJson::mimble(const Mimble& mimble) {
    // The state goes out as the enumerator's number, so reordering that enum changes the output.
    return {
        {"id", mimble.id},
        {"x", mimble.x},
        {"y", mimble.y},
        {"prev_x", mimble.prev_x},
        {"prev_y", mimble.prev_y},
        {"dir", mimble.dir},
        {"state", static_cast<int>(mimble.state)},
        {"state_ticks", mimble.state_ticks},
        {"fall_distance", mimble.fall_distance},
        {"bricks_left", mimble.bricks_left},
        {"can_climb", mimble.can_climb},
        {"has_floater", mimble.has_floater},
        {"bomb_ticks", mimble.bomb_ticks},
        {"removed", mimble.removed},
        {"saved", mimble.saved},
    };
}

nlohmann::json SimJson::event(const SimEvent& event, int tick) {
    return {
        {"type", event.type_name()}, {"x", event.x}, {"y", event.y}, {"dir", event.dir}, {"id", event.id},
        {"value", event.value},      {"tick", tick},
    };
}

nlohmann::json SimJson::command(const CommandRecord& command) {
    return {
        {"tick", command.tick}, {"kind", command.kind}, {"target", command.target}, {"value", command.value}};
}

nlohmann::json SimJson::commands(const std::vector<CommandRecord>& commands) {
    // Starting from `array()` makes an empty command list come out as `[]`; a default-constructed
    // value would stay `null`.
    nlohmann::json list = nlohmann::json::array();
    for (const CommandRecord& record : commands) list.push_back(command(record));
    return list;
}

nlohmann::json SimJson::state(const LevelSim& sim) {
    // Counts are stored without skill names: a count's position in `SKILL_ORDER` is what ties it
    // to its skill.
    nlohmann::json skills = nlohmann::json::array();
    for (const Skill skill : SKILL_ORDER) skills.push_back(sim.skills().count(skill));
    nlohmann::json mimbles = nlohmann::json::array();
    for (const Mimble& one : sim.mimbles()) mimbles.push_back(mimble(one));
    // The terrain mask is represented by a digest of its bytes, which keeps the record short yet
    // shows up a changed byte.
    return {
        {"tick_count", sim.tick_count()},
        {"finished", sim.finished()},
        {"won", sim.is_won()},
        {"spawned", sim.spawned()},
        {"saved", sim.saved()},
        {"lost", sim.lost()},
        {"release_rate", sim.release_rate()},
        {"nuking", sim.nuking()},
        {"skills", skills},
        {"terrain_sha256", Sha256::hex_digest(sim.mask().bytes())},
        {"mimbles", mimbles},
    };
}

}  // namespace foldwick
