#include "level_tools/command_windows.h"

#include <algorithm>
#include <climits>

#include "level_tools/level_difficulty.h"
#include "sim/sim_replay.h"

namespace foldwick {
namespace {

// Checkpoints of the unshifted replay are kept this many ticks apart around each
// command, plus one at each command's own tick, from which every later shift of
// that command starts. Each one copies the terrain, which costs as much as
// simulating many ticks.
constexpr int CHECKPOINT_INTERVAL = 16;
// How long after its last changed tick a shifted replay is compared with the
// unshifted one. States that are equal then (a release rate changed between two
// releases, a climber given on flat ground) are so at the first checkpoints;
// later, the records of mimbles that went their own way stay different.
constexpr int COMPARE_TICKS = 2 * CHECKPOINT_INTERVAL;

}  // namespace

CommandWindows::CommandWindows(std::shared_ptr<const LevelSpec> spec, const TerrainMask& terrain,
                               std::vector<CommandRecord> log)
    : _spec(std::move(spec)), _terrain(terrain), _log(std::move(log)) {}

std::vector<int> CommandWindows::literal() {
    std::vector<int> windows;
    for (std::size_t i = 0; i < _log.size(); ++i) windows.push_back(window(i, &CommandWindows::wins_literal));
    return windows;
}

std::vector<int> CommandWindows::fast() {
    _baseline_wins.reset();
    _baseline.emplace(fresh_sim(), _log);
    _checkpoints.clear();
    _checkpoints.push_back({0, _baseline->resumed_with(_log)});
    _baseline->apply_due_commands();
    std::vector<int> windows;
    for (std::size_t i = 0; i < _log.size(); ++i) {
        advance_baseline_to(_log[i].tick + LevelDifficulty::MAX_SHIFT + COMPARE_TICKS);
        forget_checkpoints_before(_log[i].tick - LevelDifficulty::MAX_SHIFT);
        windows.push_back(window(i, &CommandWindows::wins_fast));
    }
    return windows;
}

std::optional<std::vector<CommandRecord>> CommandWindows::shifted(const std::vector<CommandRecord>& log,
                                                                  std::size_t index, int shift) {
    std::vector<CommandRecord> commands = log;
    commands[index].tick += shift;
    if (commands[index].tick < 0) return std::nullopt;
    std::stable_sort(commands.begin(), commands.end(),
                     [](const CommandRecord& a, const CommandRecord& b) { return a.tick < b.tick; });
    return commands;
}

int CommandWindows::window(std::size_t index, WinsShifted wins_shifted) const {
    int width = 1;
    for (const int direction : {-1, 1}) {
        for (int shift = 1;
             shift <= LevelDifficulty::MAX_SHIFT && (this->*wins_shifted)(index, shift * direction);
             ++shift) {
            ++width;
        }
    }
    return width;
}

bool CommandWindows::wins_literal(std::size_t index, int shift) const {
    std::optional<std::vector<CommandRecord>> commands = shifted(_log, index, shift);
    if (!commands) return false;
    SimReplay replay(fresh_sim(), std::move(*commands));
    while (replay.step()) {
    }
    return replay.error().empty() && replay.sim().finished() && replay.sim().saved() >= _spec->save_required;
}

// Before the earlier of the old and the new tick, the shifted log and the log
// hold the same commands in the same order (accepted commands always pass the
// replay's checks of kind and payload, and the sorted list is in order), so the
// shifted replay is in the unshifted one's state up to that tick. Where the
// unshifted replay failed earlier, the shifted one carries on from its last
// checkpoint into the same failure.
bool CommandWindows::wins_fast(std::size_t index, int shift) const {
    const std::optional<std::vector<CommandRecord>> commands = shifted(_log, index, shift);
    if (!commands) return false;
    const int old_tick = _log[index].tick;
    const int new_tick = old_tick + shift;
    const Checkpoint& start = latest_checkpoint_at_or_before(std::min(old_tick, new_tick));
    return ends_won(start.replay.resumed_with(*commands), std::max(old_tick, new_tick));
}

// Steps like SimReplay until the outcome is settled. After `last_change`, the
// shifted and the unshifted log have the same commands left.
bool CommandWindows::ends_won(ResumedReplay replay, int last_change) const {
    if (!replay.apply_due_commands()) return false;
    for (;;) {
        if (const std::optional<bool> outcome = replay.settled_outcome()) return *outcome;
        replay.run_tick();
        if (is_back_on_baseline(replay, last_change)) return baseline_wins();
        if (!replay.apply_due_commands()) return false;
    }
}

bool CommandWindows::baseline_wins() const {
    if (!_baseline_wins) _baseline_wins = ends_won(ResumedReplay(fresh_sim(), _log), INT_MAX);
    return *_baseline_wins;
}

bool CommandWindows::is_back_on_baseline(const ResumedReplay& replay, int last_change) const {
    const int tick = replay.sim().tick_count();
    if (tick <= last_change || tick - last_change > COMPARE_TICKS) return false;
    const Checkpoint* checkpoint = checkpoint_at(tick);
    return checkpoint != nullptr && replay.same_state_as(checkpoint->replay);
}

void CommandWindows::advance_baseline_to(int tick) {
    while (!_baseline->has_error() && !_baseline->sim().finished() && _baseline->sim().tick_count() < tick) {
        _baseline->run_tick();
        const int now = _baseline->sim().tick_count();
        if (needs_checkpoint_at(now)) {
            _checkpoints.push_back({now, _baseline->resumed_with(_log)});
        }
        _baseline->apply_due_commands();
    }
}

// Shifts start up to MAX_SHIFT ticks before a command, and are compared with the
// unshifted replay up to COMPARE_TICKS after its latest shift.
bool CommandWindows::needs_checkpoint_at(int tick) const {
    return std::any_of(_log.begin(), _log.end(), [tick](const CommandRecord& command) {
        const bool near = tick >= command.tick - LevelDifficulty::MAX_SHIFT - CHECKPOINT_INTERVAL &&
                          tick <= command.tick + LevelDifficulty::MAX_SHIFT + COMPARE_TICKS;
        return tick == command.tick || (near && tick % CHECKPOINT_INTERVAL == 0);
    });
}

void CommandWindows::forget_checkpoints_before(int tick) {
    while (_checkpoints.size() >= 2 && _checkpoints[1].tick <= tick) _checkpoints.pop_front();
}

const CommandWindows::Checkpoint* CommandWindows::checkpoint_at(int tick) const {
    for (auto it = _checkpoints.rbegin(); it != _checkpoints.rend() && it->tick >= tick; ++it) {
        if (it->tick == tick) return &*it;
    }
    return nullptr;
}

const CommandWindows::Checkpoint& CommandWindows::latest_checkpoint_at_or_before(int tick) const {
    return *std::find_if(_checkpoints.rbegin(), _checkpoints.rend(),
                         [tick](const Checkpoint& checkpoint) { return checkpoint.tick <= tick; });
}

}  // namespace foldwick
