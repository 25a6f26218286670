#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "level_tools/job_pool.h"
#include "sim/command_record.h"
#include "sim/level_sim.h"
#include "sim/level_spec.h"
#include "sim/sim_replay.h"
#include "sim/terrain_mask.h"

namespace foldwick {

// Measures how far each command of a command log can be moved, earlier and
// later, while the level is still won. Both ways give the same windows: the
// literal one replays every shifted log from the first tick to its end; the
// fast one resumes from checkpoints of the unshifted replay, stops once the
// outcome is settled, and takes the unshifted outcome once a shifted replay
// has come back to the unshifted state. The shifted replays run as jobs on a
// pool; the windows do not depend on how many threads it has.
class CommandWindows {
public:
    // The terrain is copied for every replay and never changed; it must outlive this object.
    CommandWindows(std::shared_ptr<const LevelSpec> spec, const TerrainMask& terrain,
                   std::vector<CommandRecord> log);

    // Every shifted log replayed from tick 0 to its end.
    std::vector<int> literal(JobPool& pool);
    // Resumed replays that stop early. With more than one thread, runs of
    // neighbouring commands are measured side by side, each run with an
    // unshifted replay of its own.
    std::vector<int> fast(JobPool& pool);

    // The log with command `index` moved by `shift` ticks and sorted by tick,
    // keeping the log order among equal ticks; none when the tick would be negative.
    static std::optional<std::vector<CommandRecord>> shifted(const std::vector<CommandRecord>& log,
                                                             std::size_t index, int shift);

private:
    // The unshifted replay right after a tick and the commands due then.
    struct Checkpoint {
        int tick;
        SimReplay replay;
    };
    using WinsShifted = bool (CommandWindows::*)(std::size_t index, int shift) const;
    // Commands first up to (not including) last.
    struct Span {
        std::size_t first;
        std::size_t last;
    };

    static std::vector<Span> spans(std::size_t commands, int parts);
    std::vector<int> fast_span(Span span, JobPool& pool);

    std::vector<int> windows(std::size_t first, std::size_t count, WinsShifted wins_shifted,
                             JobPool& pool) const;
    bool wins_literal(std::size_t index, int shift) const;
    bool wins_fast(std::size_t index, int shift) const;
    bool ends_won(SimReplay replay, int last_change) const;
    bool baseline_wins() const;
    bool is_back_on_baseline(const SimReplay& replay, int last_change) const;
    LevelSim fresh_sim() const { return LevelSim(_spec, _terrain.copy()); }
    void advance_baseline_to(int tick);
    bool needs_checkpoint_at(int tick) const;
    void forget_checkpoints_before(int tick);
    const Checkpoint* checkpoint_at(int tick) const;
    const Checkpoint* latest_checkpoint_before(int tick) const;

    std::shared_ptr<const LevelSpec> _spec;
    const TerrainMask& _terrain;
    std::vector<CommandRecord> _log;
    // The commands measured with the unshifted replay below; checkpoints are taken around them.
    Span _span{0, 0};
    // The unshifted replay, run ahead of the command being measured.
    std::optional<SimReplay> _baseline;
    // Worked out when first needed, by whichever shifted replay needs it first.
    mutable std::optional<bool> _baseline_wins;
    mutable std::mutex _baseline_wins_mutex;
    // Whose _baseline_wins this object uses: its own, or that of the object whose span it measures.
    const CommandWindows* _outcome_owner = this;
    // Taken until the unshifted replay ends or fails; a shifted replay that starts
    // from the last of them meets the same failure unless its change comes first.
    std::deque<Checkpoint> _checkpoints;
};

}  // namespace foldwick
