#include "level_tools/command_windows.h"

#include <algorithm>

#include "sim/sim_replay.h"

namespace foldwick {
namespace {

// Snapshots of the unshifted replay are kept this many ticks apart, plus one at
// each command's own tick, which every later shift of that command starts from.
constexpr int CHECKPOINT_INTERVAL = 8;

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
    _checkpoints.clear();
    _sound_through = INT_MAX;
    _baseline.emplace(fresh_sim(), _log, 0);
    _checkpoints.push_back({0, _baseline->sim().snapshot(), 0});
    if (!_baseline->apply_due_commands()) _sound_through = 0;
    std::vector<int> windows;
    for (std::size_t i = 0; i < _log.size(); ++i) {
        advance_baseline_to(_log[i].tick);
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
// shifted replay is in the unshifted one's state up to that tick.
bool CommandWindows::wins_fast(std::size_t index, int shift) const {
    const std::optional<std::vector<CommandRecord>> commands = shifted(_log, index, shift);
    if (!commands) return false;
    const int first_change = std::min(_log[index].tick, _log[index].tick + shift);
    if (first_change > _sound_through) return false;
    const Checkpoint& start = latest_checkpoint_at_or_before(first_change);
    ResumedReplay replay(start.sim.snapshot(), *commands, start.cursor);
    return replay.ends_won();
}

void CommandWindows::advance_baseline_to(int tick) {
    while (_sound_through == INT_MAX && _baseline->sim().tick_count() < tick) {
        _baseline->run_tick();
        const int now = _baseline->sim().tick_count();
        if (now % CHECKPOINT_INTERVAL == 0 || now == tick) {
            _checkpoints.push_back({now, _baseline->sim().snapshot(), _baseline->cursor()});
        }
        if (!_baseline->apply_due_commands()) _sound_through = now;
    }
}

void CommandWindows::forget_checkpoints_before(int tick) {
    while (_checkpoints.size() >= 2 && _checkpoints[1].tick <= tick) _checkpoints.pop_front();
}

const CommandWindows::Checkpoint& CommandWindows::latest_checkpoint_at_or_before(int tick) const {
    auto found = std::find_if(_checkpoints.rbegin(), _checkpoints.rend(),
                              [tick](const Checkpoint& checkpoint) { return checkpoint.tick <= tick; });
    return *found;
}

}  // namespace foldwick
