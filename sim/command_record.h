#pragma once

namespace foldwick {

// One player action as logged and replayed: it took effect after `tick` ticks.
struct CommandRecord {
    int tick = 0;
    int kind = 0;
    int target = -1;
    int value = 0;
    bool operator==(const CommandRecord&) const = default;
};

}  // namespace foldwick
