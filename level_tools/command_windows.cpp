#include "level_tools/command_windows.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "level_tools/level_difficulty.h"
#include "sim/sim_replay.h"

namespace foldwick {
namespace {

// Each command has a checkpoint just before its own tick, from which every later
// shift starts, and one MAX_SHIFT ticks earlier, from which every earlier shift
// starts: a checkpoint copies the terrain, which costs more than simulating a
// shift's way to its change. After the command, checkpoints this many ticks apart
// are where shifted replays are compared with the unshifted one.
constexpr int CHECKPOINT_INTERVAL = 64;
// How long after its last changed tick a shifted replay is compared with the
// unshifted one. States that are equal then (a release rate changed between two
// releases, a climber given on flat ground) are so at the first checkpoints;
// later, the records of mimbles that went their own way stay different.
constexpr int COMPARE_TICKS = 2 * CHECKPOINT_INTERVAL;
// Earlier, then later.
constexpr int DIRECTIONS[] = {-1, 1};

void lower_to(std::atomic<int>& value, int bound) {
    int current = value.load();
    while (bound < current && !value.compare_exchange_weak(current, bound)) {
    }
}

}  // namespace

CommandWindows::CommandWindows(std::shared_ptr<const LevelSpec> spec, const TerrainMask& terrain,
                               std::vector<CommandRecord> log)
    : _spec(std::move(spec)), _terrain(terrain), _log(std::move(log)) {}

std::vector<int> CommandWindows::literal(JobPool& pool) {
    return windows(0, _log.size(), &CommandWindows::wins_literal, pool);
}

std::vector<int> CommandWindows::fast(JobPool& pool) {
    _baseline_wins.reset();
    const std::vector<Span> parts = spans(_log.size(), pool.threads());
    if (parts.size() <= 1) return fast_span({0, _log.size()}, pool);
    const std::vector<std::vector<int>> windows =
        pool.map<std::vector<int>>(parts.size(), [&](std::size_t i) {
            CommandWindows part(_spec, _terrain, _log);
            part._outcome_owner = this;
            return part.fast_span(parts[i], pool);
        });
    std::vector<int> result;
    for (const std::vector<int>& part : windows) result.insert(result.end(), part.begin(), part.end());
    return result;
}

// Up to `parts` runs of neighbouring commands, as even in length as they can be.
std::vector<CommandWindows::Span> CommandWindows::spans(std::size_t commands, int parts) {
    const std::size_t count = std::min(commands, static_cast<std::size_t>(std::max(parts, 1)));
    std::vector<Span> result;
    for (std::size_t i = 0; i < count; ++i)
        result.push_back({commands * i / count, commands * (i + 1) / count});
    return result;
}

std::vector<int> CommandWindows::fast_span(Span span, JobPool& pool) {
    _span = span;
    _baseline.emplace(fresh_sim(), _log);
    _checkpoints.clear();
    std::vector<int> result;
    for (std::size_t i = span.first; i < span.last; ++i) {
        advance_baseline_to(_log[i].tick + LevelDifficulty::MAX_SHIFT + COMPARE_TICKS);
        forget_checkpoints_before(_log[i].tick - LevelDifficulty::MAX_SHIFT - 1);
        result.push_back(windows(i, 1, &CommandWindows::wins_fast, pool).front());
    }
    return result;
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

// The windows of `count` commands from `first` on. Each direction of a command
// reaches up to its first losing shift; the shifts are jobs, nearest first, and
// one beyond a loss already found is skipped. Every shift before the first loss
// still runs, so the windows do not depend on the order in which jobs finish.
std::vector<int> CommandWindows::windows(std::size_t first, std::size_t count, WinsShifted wins_shifted,
                                         JobPool& pool) const {
    const std::size_t reaches = count * std::size(DIRECTIONS);
    std::vector<std::atomic<int>> first_loss(reaches);
    for (std::atomic<int>& loss : first_loss) loss = LevelDifficulty::MAX_SHIFT + 1;
    pool.run(reaches * LevelDifficulty::MAX_SHIFT, [&](std::size_t job) {
        const int shift = static_cast<int>(job / reaches) + 1;
        const std::size_t reach = job % reaches;
        if (shift >= first_loss[reach].load()) return;
        const std::size_t index = first + reach / std::size(DIRECTIONS);
        if (!(this->*wins_shifted)(index, shift * DIRECTIONS[reach % std::size(DIRECTIONS)])) {
            lower_to(first_loss[reach], shift);
        }
    });
    std::vector<int> widths;
    for (std::size_t i = 0; i < reaches; i += std::size(DIRECTIONS)) {
        // Shifts 1 up to the first loss (exclusive) each way, and the planned tick.
        widths.push_back(first_loss[i] + first_loss[i + 1] - 1);
    }
    return widths;
}

bool CommandWindows::wins_literal(std::size_t index, int shift) const {
    std::optional<std::vector<CommandRecord>> commands = shifted(_log, index, shift);
    if (!commands) return false;
    SimReplay replay(fresh_sim(), std::move(*commands));
    while (replay.step()) {
    }
    return replay.error().empty() && replay.sim().finished() && replay.sim().saved() >= _spec->save_required;
}

// Up to and including the tick before the earlier of the old and the new tick,
// the shifted log and the log hold the same commands in the same order
// (accepted commands always pass the replay's checks of kind and payload, and
// the sorted list is in order), so the shifted replay is in the unshifted one's
// state there. Where the unshifted replay failed earlier, the shifted one
// carries on from its last checkpoint into the same failure.
bool CommandWindows::wins_fast(std::size_t index, int shift) const {
    std::optional<std::vector<CommandRecord>> commands = shifted(_log, index, shift);
    if (!commands) return false;
    const int old_tick = _log[index].tick;
    const int new_tick = old_tick + shift;
    const Checkpoint* start = latest_checkpoint_before(std::min(old_tick, new_tick));
    SimReplay replay = start != nullptr ? start->replay.resumed_with(std::move(*commands))
                                        : SimReplay(fresh_sim(), std::move(*commands));
    return ends_won(std::move(replay), std::max(old_tick, new_tick));
}

// Steps until the outcome is settled. After `last_change`, the shifted and the
// unshifted log have the same commands left.
bool CommandWindows::ends_won(SimReplay replay, int last_change) const {
    for (;;) {
        if (const std::optional<bool> outcome = replay.settled_outcome()) return *outcome;
        replay.step();
        if (is_back_on_baseline(replay, last_change)) return baseline_wins();
    }
}

bool CommandWindows::baseline_wins() const {
    if (_outcome_owner != this) return _outcome_owner->baseline_wins();
    const std::lock_guard<std::mutex> lock(_baseline_wins_mutex);
    if (!_baseline_wins) _baseline_wins = ends_won(SimReplay(fresh_sim(), _log), INT_MAX);
    return *_baseline_wins;
}

bool CommandWindows::is_back_on_baseline(const SimReplay& replay, int last_change) const {
    const int tick = replay.sim().tick_count();
    if (tick <= last_change || tick - last_change > COMPARE_TICKS) return false;
    const Checkpoint* checkpoint = checkpoint_at(tick);
    return checkpoint != nullptr && replay.same_state_as(checkpoint->replay);
}

void CommandWindows::advance_baseline_to(int tick) {
    while (_baseline->sim().tick_count() < tick && _baseline->step()) {
        const int now = _baseline->sim().tick_count();
        if (needs_checkpoint_at(now)) _checkpoints.push_back({now, _baseline->resumed_with(_log)});
    }
}

// Shifts start from the last checkpoint before the earlier of their two ticks: the
// tick before a command, or MAX_SHIFT ticks before that. They are compared with the
// unshifted replay up to COMPARE_TICKS after their latest shift.
bool CommandWindows::needs_checkpoint_at(int tick) const {
    const auto first = _log.begin() + static_cast<std::ptrdiff_t>(_span.first);
    const auto last = _log.begin() + static_cast<std::ptrdiff_t>(_span.last);
    return std::any_of(first, last, [tick](const CommandRecord& command) {
        const bool compared = tick > command.tick &&
                              tick <= command.tick + LevelDifficulty::MAX_SHIFT + COMPARE_TICKS &&
                              tick % CHECKPOINT_INTERVAL == 0;
        return tick == command.tick - 1 || tick == command.tick - LevelDifficulty::MAX_SHIFT - 1 || compared;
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

const CommandWindows::Checkpoint* CommandWindows::latest_checkpoint_before(int tick) const {
    const auto found = std::find_if(_checkpoints.rbegin(), _checkpoints.rend(),
                                    [tick](const Checkpoint& checkpoint) { return checkpoint.tick < tick; });
    return found == _checkpoints.rend() ? nullptr : &*found;
}

}  // namespace foldwick
