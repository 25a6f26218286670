#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace foldwick {

// An interrupted mission that can be resumed by replaying its command log.
struct SuspendedMission {
    // The mission id.
    std::string mission;
    // The simulation's tick count when suspended; kept as stored, so an odd
    // stored value simply fails to restore.
    double tick = 0;
    // The command log as stored; examined only when the mission is restored.
    nlohmann::json commands = nlohmann::json::array();
    // The state digest at that moment.
    std::string digest;
    // Unix seconds of the suspension; written, never read.
    std::int64_t saved_at = 0;

    // The stored record, or nothing when its mission, tick, commands or digest
    // are missing or of the wrong type.
    static std::optional<SuspendedMission> from_dict(const nlohmann::json& data);
    // The stored object.
    nlohmann::json to_dict() const;

    bool operator==(const SuspendedMission&) const = default;
};

}  // namespace foldwick
