#pragma once

#include <array>
#include <string_view>

namespace foldwick {

// What happened in the simulation, for the sound and the effects.
enum class EventType : int {
    SPAWN,
    ASSIGN,
    EXPLODE,
    FELL_OUT,
    TRAP,
    EXIT,
    SPLAT,
    DROWN,
    DROWNED,
    BURN,
    BURNED,
    STEEL,
    BASH,
    MINE,
    DIG,
    BRICK,
    BRICK_WARNING,
};

inline constexpr int EVENT_TYPE_COUNT = 17;

// The "type" words of the events, indexed by EventType.
inline constexpr std::array<std::string_view, EVENT_TYPE_COUNT> EVENT_TYPE_NAMES = {
    "spawn", "assign", "explode", "fell_out", "trap", "exit", "splat", "drown",         "drowned",
    "burn",  "burned", "steel",   "bash",     "mine", "dig",  "brick", "brick_warning",
};

// One event: a mimble's position, direction and id when it was emitted.
struct SimEvent {
    EventType type = EventType::SPAWN;
    int x = 0;
    int y = 0;
    int dir = 0;
    int id = 0;
    int value = 0;

    std::string_view type_name() const { return EVENT_TYPE_NAMES[static_cast<int>(type)]; }
    bool operator==(const SimEvent&) const = default;
};

}  // namespace foldwick
