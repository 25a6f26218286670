#pragma once

#include <climits>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "level_tools/level_difficulty.h"
#include "level_tools/resumed_replay.h"
#include "sim/command_record.h"
#include "sim/level_sim.h"
#include "sim/level_spec.h"
#include "sim/terrain_mask.h"

namespace foldwick {

// Measures how far each command of a winning command log can be moved, earlier
// and later, without losing the level. Both ways give the same windows: the
// literal one replays every shifted log from the start; the fast one resumes
// from snapshots of the unshifted replay and stops once the outcome is settled.
class CommandWindows {
public:
    // The terrain is copied for every replay and never changed.
    CommandWindows(std::shared_ptr<const LevelSpec> spec, const TerrainMask& terrain,
                   std::vector<CommandRecord> log);

    // Every shifted log replayed from tick 0 to its end.
    std::vector<int> literal();
    // Resumed replays that stop early.
    std::vector<int> fast();

    // The log with command `index` moved by `shift` ticks and sorted by tick,
    // keeping the log order among equal ticks; none when the tick would be negative.
    static std::optional<std::vector<CommandRecord>> shifted(const std::vector<CommandRecord>& log,
                                                             std::size_t index, int shift);

private:
    // The unshifted replay's state right after `tick` ticks, before the commands due then.
    struct Checkpoint {
        int tick;
        LevelSim sim;
        std::size_t cursor;
    };

    using WinsShifted = bool (CommandWindows::*)(std::size_t index, int shift) const;

    int window(std::size_t index, WinsShifted wins_shifted) const;
    bool wins_literal(std::size_t index, int shift) const;
    bool wins_fast(std::size_t index, int shift) const;
    LevelSim fresh_sim() const { return LevelSim(_spec, _terrain.copy()); }
    void advance_baseline_to(int tick);
    void forget_checkpoints_before(int tick);
    const Checkpoint& latest_checkpoint_at_or_before(int tick) const;

    std::shared_ptr<const LevelSpec> _spec;
    const TerrainMask& _terrain;
    std::vector<CommandRecord> _log;
    std::optional<ResumedReplay> _baseline;
    std::deque<Checkpoint> _checkpoints;
    // The last tick at which the unshifted replay was still sound; any log that
    // shares its commands up to a later tick fails the same way.
    int _sound_through = INT_MAX;
};

}  // namespace foldwick
