#pragma once

#include <nlohmann/json.hpp>

namespace foldwick {

// What one finished attempt changed, as recording its result reports it.
struct ResultInfo {
    // Won, and the mission had not been completed before.
    bool first_win = false;
    // Won, completed before, and better than the stored best.
    bool new_best = false;
    // This win opened the next mission of the list.
    bool unlocked_next = false;
    // The mission's stars before the attempt, 0 to 3.
    int stars_before = 0;
    // The mission's stars after it, 0 to 3.
    int stars = 0;
    // The mission's fail count after the attempt.
    int fails = 0;

    // The record with its keys in the order above, for mission play to extend.
    nlohmann::ordered_json to_dict() const;

    bool operator==(const ResultInfo&) const = default;
};

}  // namespace foldwick
