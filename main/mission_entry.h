#pragma once

#include <nlohmann/json.hpp>

namespace foldwick {

// One mission's results in the progress store. A mission without an entry
// behaves as this default: not completed, every count 0.
struct MissionEntry {
    // Won at least once.
    bool completed = false;
    // Saved count of the best winning attempt.
    int best_saved = 0;
    // Simulation ticks of that best attempt.
    int best_ticks = 0;
    // Fresh starts.
    int plays = 0;
    // Winning attempts.
    int wins = 0;
    // Lost attempts.
    int fails = 0;

    // A cleaned reading of a stored entry: wrong types fall back value by value.
    static MissionEntry from_dict(const nlohmann::json& data);
    // The stored object with exactly the six keys.
    nlohmann::json to_dict() const;

    bool operator==(const MissionEntry&) const = default;
};

}  // namespace foldwick
