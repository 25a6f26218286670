#include "main/suspended_mission.h"

#include <cmath>

namespace foldwick {
namespace {

// A whole tick is written as an integer so that a store reads back byte for byte.
nlohmann::json tick_value(double tick) {
    constexpr double WHOLE_LIMIT = 9007199254740992.0;  // 2^53: every whole double below is exact
    if (std::trunc(tick) == tick && std::fabs(tick) < WHOLE_LIMIT) return static_cast<std::int64_t>(tick);
    return tick;
}

// Whether `key` is present and its value is of the kind `is_kind` asks for.
bool holds(const nlohmann::json& data, const char* key, bool (nlohmann::json::*is_kind)() const noexcept) {
    const auto found = data.find(key);
    return found != data.end() && ((*found).*is_kind)();
}

}  // namespace

std::optional<SuspendedMission> SuspendedMission::from_dict(const nlohmann::json& data) {
    using json = nlohmann::json;
    if (!data.is_object() || !holds(data, "mission", &json::is_string) ||
        !holds(data, "tick", &json::is_number) || !holds(data, "commands", &json::is_array) ||
        !holds(data, "digest", &json::is_string)) {
        return std::nullopt;
    }
    const auto saved_at = data.find("saved_at");
    const bool has_time = saved_at != data.end() && saved_at->is_number_integer();
    return SuspendedMission{
        .mission = data.at("mission").get<std::string>(),
        .tick = data.at("tick").get<double>(),
        .commands = data.at("commands"),
        .digest = data.at("digest").get<std::string>(),
        .saved_at = has_time ? saved_at->get<std::int64_t>() : 0,
    };
}

nlohmann::json SuspendedMission::to_dict() const {
    return {{"mission", mission},
            {"tick", tick_value(tick)},
            {"commands", commands},
            {"digest", digest},
            {"saved_at", saved_at}};
}

}  // namespace foldwick
