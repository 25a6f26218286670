#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "sim/command_record.h"

namespace foldwick {

class LevelSim;

// A level's stored solution played into a live simulation: each command is applied once the
// simulation's tick reaches it, late ones too, and those it refuses are passed over in silence. The
// mimble that last got a skill stays in focus for a second so the player sees who it was.
class DemoPlayback {
public:
    // Ticks the focus stays on a mimble after the demo gave it a skill.
    static constexpr int FOCUS_TICKS = 17;

    // Plays `commands` from the first one on.
    void start(std::vector<CommandRecord> commands);
    // Ends the playback.
    void stop();
    // Whether a playback runs.
    bool running() const { return _running; }

    // Applies every command due at `sim`'s tick; the last skill assignment it accepted, if any.
    std::optional<CommandRecord> apply_due(LevelSim& sim);
    // The id of the mimble in focus in `sim`, or -1 once the focus has passed or the mimble has gone.
    int focus(const LevelSim& sim) const;

private:
    bool _running = false;
    std::vector<CommandRecord> _commands;
    std::size_t _cursor = 0;
    int _focus = -1;
    int _focus_until = 0;
};

}  // namespace foldwick
