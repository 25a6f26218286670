#include "main/mission_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace foldwick {
namespace {

constexpr int COUNT_LIMIT = std::numeric_limits<int>::max();

// A stored count as a whole number from 0 up; anything that is not a finite
// number counts as 0, and a count too large for the game is held at the limit.
int clean_count(const nlohmann::json& data, const char* key) {
    const auto found = data.find(key);
    if (found == data.end() || !found->is_number()) return 0;
    if (found->is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(found->get<std::uint64_t>(), COUNT_LIMIT));
    }
    if (found->is_number_integer()) {
        return static_cast<int>(std::clamp<std::int64_t>(found->get<std::int64_t>(), 0, COUNT_LIMIT));
    }
    const double number = std::trunc(found->get<double>());
    if (!std::isfinite(number)) return 0;
    return static_cast<int>(std::clamp(number, 0.0, static_cast<double>(COUNT_LIMIT)));
}

}  // namespace

MissionEntry MissionEntry::from_dict(const nlohmann::json& data) {
    MissionEntry entry;
    const auto completed = data.find("completed");
    entry.completed = completed != data.end() && completed->is_boolean() && completed->get<bool>();
    entry.best_saved = clean_count(data, "best_saved");
    entry.best_ticks = clean_count(data, "best_ticks");
    entry.plays = clean_count(data, "plays");
    entry.wins = clean_count(data, "wins");
    entry.fails = clean_count(data, "fails");
    return entry;
}

nlohmann::json MissionEntry::to_dict() const {
    return {{"completed", completed},
            {"best_saved", best_saved},
            {"best_ticks", best_ticks},
            {"plays", plays},
            {"wins", wins},
            {"fails", fails}};
}

}  // namespace foldwick
