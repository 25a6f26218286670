#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "sim/command_record.h"
#include "sim/level_sim.h"

namespace foldwick {

class Log;

// The way back through a running mission: a snapshot of the simulation every REWIND_TICKS ticks (the
// newest MAX_SNAPSHOTS of them, besides the one taken at a load) and the rewind that replays the
// command log from the newest snapshot at or before its target. A failed rewind warns in the log.
class MissionTimeline {
public:
    // How far one rewind goes back, and the spacing of snapshots.
    static constexpr int REWIND_TICKS = 85;
    // Snapshots held at most.
    static constexpr int MAX_SNAPSHOTS = 12;
    // Makes the level's simulation at its first tick, for rewinds that no snapshot reaches.
    using FreshSim = std::function<std::unique_ptr<LevelSim>()>;

    // A timeline starting its replays with `fresh_sim` when it must and warning in `log`.
    MissionTimeline(Log& log, FreshSim fresh_sim);

    // Starts over with `sim` as it is now (a load or a resume): its snapshot is the only one.
    void start(const LevelSim& sim);
    // Follows a tick of `sim`: keeps a snapshot at each multiple of REWIND_TICKS, dropping the oldest.
    void record_tick(const LevelSim& sim);
    // The state REWIND_TICKS ticks before `current` (tick 0 at the earliest) with no events pending;
    // the snapshots after it are dropped. Null, with a warning and nothing changed, when it fails.
    std::unique_ptr<LevelSim> rewind(const LevelSim& current);
    // The ticks of the snapshots held, oldest first.
    std::vector<int> snapshot_ticks() const;

private:
    std::unique_ptr<LevelSim> start_for(int target) const;
    std::unique_ptr<LevelSim> replay_to(std::unique_ptr<LevelSim> sim, const std::vector<CommandRecord>& log,
                                        int target);

    Log& _log;
    FreshSim _fresh_sim;
    std::vector<LevelSim> _snapshots;
};

}  // namespace foldwick
