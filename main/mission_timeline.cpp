#include "main/mission_timeline.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "main/interfaces/log.h"
#include "sim/sim_replay.h"

namespace foldwick {

namespace {

std::string formatted_warning(const char* format, int value) {
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

MissionTimeline::MissionTimeline(Log& log, FreshSim fresh_sim)
    : _log(log), _fresh_sim(std::move(fresh_sim)) {}

void MissionTimeline::start(const LevelSim& sim) {
    _snapshots.clear();
    _snapshots.push_back(sim.snapshot());
}

void MissionTimeline::record_tick(const LevelSim& sim) {
    if (sim.tick_count() % REWIND_TICKS != 0) return;
    _snapshots.push_back(sim.snapshot());
    if (static_cast<int>(_snapshots.size()) > MAX_SNAPSHOTS) _snapshots.erase(_snapshots.begin());
}

std::unique_ptr<LevelSim> MissionTimeline::rewind(const LevelSim& current) {
    const int target = std::max(current.tick_count() - REWIND_TICKS, 0);
    std::unique_ptr<LevelSim> rewound = replay_to(start_for(target), current.replay_log(), target);
    if (rewound == nullptr) return nullptr;
    // The replayed ticks were heard and seen the first time.
    rewound->take_events();
    std::erase_if(_snapshots, [target](const LevelSim& snapshot) { return snapshot.tick_count() > target; });
    return rewound;
}

// A copy of the newest snapshot at or before `target`, so that the stored one stays as it was.
std::unique_ptr<LevelSim> MissionTimeline::start_for(int target) const {
    for (auto snapshot = _snapshots.rbegin(); snapshot != _snapshots.rend(); ++snapshot) {
        if (snapshot->tick_count() <= target) return std::make_unique<LevelSim>(snapshot->snapshot());
    }
    return _fresh_sim();
}

// Goes on with `log` where the start's own log ends; commands of the target tick are part of the result.
std::unique_ptr<LevelSim> MissionTimeline::replay_to(std::unique_ptr<LevelSim> sim,
                                                     const std::vector<CommandRecord>& log, int target) {
    SimReplay replay = SimReplay::resumed(std::move(*sim), log);
    if (replay.run_to(target)) return std::make_unique<LevelSim>(std::move(replay.sim()));
    const SimReplay::Failure& failure = replay.failure();
    if (failure.kind == SimReplay::Failure::Kind::REFUSED) {
        _log.warning(formatted_warning("Přetočení se nepodařilo: příkaz %d nelze provést.",
                                       static_cast<int>(failure.command)));
    } else {
        _log.warning("Přetočení se nepodařilo: mise skončila dřív.");
    }
    return nullptr;
}

std::vector<int> MissionTimeline::snapshot_ticks() const {
    std::vector<int> ticks;
    for (const LevelSim& snapshot : _snapshots) ticks.push_back(snapshot.tick_count());
    return ticks;
}

}  // namespace foldwick
