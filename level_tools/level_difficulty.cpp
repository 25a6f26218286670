/*
 * Plays a level with a plan, measures the run and condenses it into a weighted index and a tier.
 * In measure, the run's own command log feeds the window measurement, and the filled record then
 * feeds the index, so each stage needs the fields set before it. The runs started here each get
 * their own copy of the terrain, while measure copies the level spec once and shares it. The
 * components and the index are computed from a record alone, without playing anything.
 */
#include "level_tools/level_difficulty.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "level_tools/command_windows.h"
#include "sim/sim_const.h"
#include "sim/sim_replay.h"

namespace foldwick {
namespace {

// Ticks a plan may run past the time limit before play gives up on it.
constexpr long long PLAY_OVERRUN_TICKS = 60;
// Saving this share of all mimbles beyond the requirement leaves no margin at all.
constexpr double FULL_MARGIN_SHARE = 0.5;
// Action weight beyond the first action that makes the actions component 1.
constexpr double FULL_ACTIONS_BEYOND_FIRST = 11.0;
// Distinct skills beyond the first that make the variety component 1.
constexpr double FULL_VARIETY_BEYOND_FIRST = 4.0;
// Share of the time limit from which the time component starts to grow, and its span.
constexpr double TIME_USE_START = 0.3;
// With the start at 0.3, the component reaches 1 once 0.9 of the time limit is used.
constexpr double TIME_USE_SPAN = 0.6;
// Hazard kinds that make the hazards component 1.
constexpr double FULL_HAZARD_KINDS = 3.0;
constexpr int MIN_INDEX = 0;
constexpr int MAX_INDEX = 100;

long long time_limit_ticks(const LevelSpec& spec) {
    // Widened before the multiplication, so a large limit in seconds cannot overflow int.
    return static_cast<long long>(spec.time_limit_seconds) * SimConst::TICKS_PER_SECOND;
}

int clamped_to_int(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double unit_clamped(double value) { return std::clamp(value, 0.0, 1.0); }

int smallest_window(const std::vector<int>& windows) {
    // Without commands the result is 137, wider than EASY_WINDOW, so the precision component
    // clamps to 0.
    return windows.empty() ? LevelDifficulty::MAX_WINDOW : *std::min_element(windows.begin(), windows.end());
}

// Actions with a window of EASY_WINDOW or less count fully, wider ones proportionally less.
double action_weight(const std::vector<int>& windows) {
    double weight = 0.0;
    for (const int window : windows) {
        // A window of 68 adds 34 / 68 = 0.5 and one of 10 adds 1; the lower bound of 1 keeps a
        // zero window from dividing by zero.
        weight += std::min(1.0, static_cast<double>(LevelDifficulty::EASY_WINDOW) / std::max(window, 1));
    }
    return weight;
}

bool is_assignment(const CommandRecord& command) { return command.kind == LevelSim::ASSIGN_SKILL; }

int distinct_skills(const std::vector<CommandRecord>& log) {
    // The command's value is the skill for an assignment, so the set counts a skill once however
    // often it is given.
    std::set<int> skills;
    for (const CommandRecord& command : log) {
        if (is_assignment(command)) skills.insert(command.value);
    }
    return static_cast<int>(skills.size());
}

}  // namespace

int LevelDifficulty::tier(int value) {
    int found = 1;
    for (std::size_t i = 0; i < TIERS.size(); ++i) {
        // The last threshold reached wins, which relies on TIERS ascending: 45 passes 0, 20 and 40
        // and gives tier 3. A negative value passes none and stays in tier 1.
        if (value >= TIERS[i].from) found = static_cast<int>(i) + 1;
    }
    return found;
}

std::string_view LevelDifficulty::tier_name(int tier) {
    return TIERS[std::clamp(tier, 1, static_cast<int>(TIERS.size())) - 1].name;
}

DifficultyRecord LevelDifficulty::measure(const LevelSpec& spec, const TerrainMask& terrain, const Plan& plan,
                                          Method method, JobPool& pool) {
    const auto shared_spec = std::make_shared<const LevelSpec>(spec);
    const LevelSim run = play_shared(shared_spec, terrain, plan);
    DifficultyRecord record;
    record.mimbles = spec.mimble_count;
    record.required = spec.save_required;
    record.saved = run.saved();
    // A run cut off by the tick bound is not finished, so it does not count as won.
    record.won = run.finished() && run.is_won();
    record.ticks = run.tick_count();
    record.time_limit_ticks = clamped_to_int(time_limit_ticks(spec));
    record.log = run.replay_log();
    // Counts every logged command, whereas skills_used below counts only the skill assignments
    // among them.
    record.actions = static_cast<int>(record.log.size());
    record.skills_used = static_cast<int>(std::count_if(record.log.begin(), record.log.end(), is_assignment));
    record.skill_types = distinct_skills(record.log);
    record.skills_available = spec.skills.total();
    // The windows are measured on the commands the run logged, not on the plan, which is not
    // called again.
    CommandWindows windows(shared_spec, terrain, record.log);
    record.windows = method == Method::FAST ? windows.fast(pool) : windows.literal(pool);
    record.window_ticks = smallest_window(record.windows);
    record.hazard_kinds = hazard_kinds(spec, terrain);
    record.idle_saved = idle_saved(shared_spec, terrain);
    // Must come after windows, hazard kinds and the counts are set, because the components read
    // them from the record; the tier in turn needs the index.
    record.index = index(record);
    record.tier = tier(record.index);
    return record;
}

LevelSim LevelDifficulty::play(const LevelSpec& spec, const TerrainMask& terrain, const Plan& plan) {
    return play_shared(std::make_shared<const LevelSpec>(spec), terrain, plan);
}

LevelSim LevelDifficulty::play_shared(std::shared_ptr<const LevelSpec> spec, const TerrainMask& terrain,
                                      const Plan& plan) {
    // Read from the spec before the next line moves the pointer away. The bound ends the loop even
    // if the simulation has not finished by itself.
    const long long tick_bound = time_limit_ticks(*spec) + PLAY_OVERRUN_TICKS;
    LevelSim sim(std::move(spec), terrain.copy());
    PlanScratch scratch = PlanScratch::object();
    while (!sim.finished() && sim.tick_count() < tick_bound) {
        // The plan acts after the tick, so it first sees the level at the end of the first tick,
        // and it is called once more after the tick that finishes the run.
        sim.tick();
        plan(sim, scratch);
    }
    return sim;
}

// Gives no commands, so the result is what the level saves without any plan.
int LevelDifficulty::idle_saved(std::shared_ptr<const LevelSpec> spec, const TerrainMask& terrain) {
    LevelSim sim(std::move(spec), terrain.copy());
    while (!sim.finished()) sim.tick();
    return sim.saved();
}

LevelDifficulty::Components LevelDifficulty::components(const DifficultyRecord& record) {
    // With 100 mimbles, 50 required and 75 saved the share is 0.25, which makes the margin
    // component 1 - 0.25 / 0.5 = 0.5. Saving fewer than required makes the share negative, and the
    // component clamps to 1.
    const double surplus_share =
        static_cast<double>(record.saved - record.required) / std::max(record.mimbles, 1);
    // Linear between the two limits: a window of 34 gives 0, one of 3 gives 31 / 31 = 1.
    const double precision =
        static_cast<double>(EASY_WINDOW - smallest_window(record.windows)) / (EASY_WINDOW - TIGHT_WINDOW);
    const double time_used = static_cast<double>(record.ticks) / std::max(record.time_limit_ticks, 1);
    // Matched with WEIGHTS by position, so both lists must keep the same order and length. Raw
    // values may lie outside 0..1, such as -1 / 11 for a record without actions, until the loop
    // below clamps them.
    const double values[] = {
        1.0 - surplus_share / FULL_MARGIN_SHARE,
        precision,
        (action_weight(record.windows) - 1.0) / FULL_ACTIONS_BEYOND_FIRST,
        (record.skill_types - 1) / FULL_VARIETY_BEYOND_FIRST,
        static_cast<double>(record.skills_used) / std::max(record.skills_available, 1),
        (time_used - TIME_USE_START) / TIME_USE_SPAN,
        record.hazard_kinds / FULL_HAZARD_KINDS,
    };
    Components result;
    for (std::size_t i = 0; i < WEIGHTS.size(); ++i) {
        result.emplace_back(std::string(WEIGHTS[i].name), unit_clamped(values[i]));
    }
    return result;
}

int LevelDifficulty::index(const DifficultyRecord& record) {
    const Components parts = components(record);
    double sum = 0.0;
    // A margin of 0.5 and a precision of 1 with all else 0 sum to 12.5 + 25 = 37.5, which rounds
    // to 38.
    for (std::size_t i = 0; i < WEIGHTS.size(); ++i) sum += WEIGHTS[i].weight * parts[i].second;
    return std::clamp(static_cast<int>(std::round(sum)), MIN_INDEX, MAX_INDEX);
}

int LevelDifficulty::hazard_kinds(const LevelSpec& spec, const TerrainMask& terrain) {
    using Special = TerrainMask::Special;
    bool water = false;
    bool lava = false;
    bool one_way = false;
    for (int y = 0; y < terrain.height(); ++y) {
        for (int x = 0; x < terrain.width(); ++x) {
            const Special special = terrain.special_at(x, y);
            water |= special == Special::WATER;
            lava |= special == Special::LAVA;
            // Walls of either direction count together as one kind.
            one_way |= special == Special::ONE_WAY_LEFT || special == Special::ONE_WAY_RIGHT;
        }
    }
    return int{water} + int{lava} + int{one_way} + int{!spec.traps.empty()};
}

LevelDifficulty::Plan LevelDifficulty::solution_plan(std::vector<CommandRecord> solution) {
    // The function owns the solution and keeps its progress in the scratch, not in itself, so the
    // same plan can start afresh in another run.
    return [solution = std::move(solution)](LevelSim& sim, PlanScratch& scratch) {
        // On the first call the scratch is an empty object and the cursor starts at 0; later calls
        // resume behind the commands already tried.
        const std::size_t tried = scratch.value("tried", std::size_t{0});
        scratch["tried"] = SimReplay::apply_due(sim, solution, tried, SimReplay::Rules::LENIENT).cursor;
    };
}

}  // namespace foldwick
