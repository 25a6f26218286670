#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "level_tools/resumed_replay.h"
#include "sim/command_record.h"
#include "sim/level_sim.h"
#include "sim/level_spec.h"
#include "sim/terrain_mask.h"

namespace foldwick {

// Measures how far each command of a command log can be moved, earlier and
// later, while the level is still won. Both ways give the same windows: the
// literal one replays every shifted log from the first tick to its end; the
// fast one resumes from checkpoints of the unshifted replay, stops once the
// outcome is settled, and takes the unshifted outcome once a shifted replay
// has come back to the unshifted state.
class CommandWindows {
public:
    // The terrain is copied for every replay and never changed; it must outlive this object.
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
    // The unshifted replay right after a tick (or fresh), before the commands due then.
    struct Checkpoint {
        int tick;
        ResumedReplay replay;
    };
    using WinsShifted = bool (CommandWindows::*)(std::size_t index, int shift) const;

    int window(std::size_t index, WinsShifted wins_shifted) const;
    bool wins_literal(std::size_t index, int shift) const;
    bool wins_fast(std::size_t index, int shift) const;
    bool ends_won(ResumedReplay replay, int last_change) const;
    bool baseline_wins() const;
    bool is_back_on_baseline(const ResumedReplay& replay, int last_change) const;
    LevelSim fresh_sim() const { return LevelSim(_spec, _terrain.copy()); }
    void advance_baseline_to(int tick);
    bool needs_checkpoint_at(int tick) const;
    void forget_checkpoints_before(int tick);
    const Checkpoint* checkpoint_at(int tick) const;
    const Checkpoint& latest_checkpoint_at_or_before(int tick) const;

    std::shared_ptr<const LevelSpec> _spec;
    const TerrainMask& _terrain;
    std::vector<CommandRecord> _log;
    // The unshifted replay, run ahead of the command being measured.
    std::optional<ResumedReplay> _baseline;
    // Worked out when first needed.
    mutable std::optional<bool> _baseline_wins;
    // Taken until the unshifted replay ends or fails; a shifted replay that starts
    // from the last of them meets the same failure unless its change comes first.
    std::deque<Checkpoint> _checkpoints;
};

}  // namespace foldwick
