/*
 * Loads level files and turns what the validator, the strict replay and the difficulty measure say
 * about them into JSON outcomes with an exit code. Validating and measuring stop at a file that
 * cannot be loaded, while the full check records it as a failed level and goes on. The full check
 * runs one job per level on the pool and counts the results once all jobs are done.
 */
#include "tools/level_checks.h"

#include <algorithm>
#include <chrono>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "level_tools/level_validator.h"
#include "main/campaign.h"
#include "sim/sim_replay.h"
#include "tools/sim_json.h"

namespace foldwick {
namespace {

// Shipped solutions start after the first tick, as a player's would.
constexpr const char* TICK_ZERO_COMMAND = "Řešení obsahuje příkaz v tiku 0.";

// `saved` is filled in even when the replay does not win, so the report can show how far the
// solution fell short.
struct SolutionRun {
    bool wins = false;
    int saved = 0;
};

// The stored solution replayed strictly to the end of the level.
SolutionRun replay_solution(const LevelDefinition& level) {
    // Spec and mask are built afresh from the definition, so the replay leaves the level untouched
    // for the measurement that follows.
    SimReplay replay(LevelSim(LevelLoader::build_spec(level), LevelLoader::build_mask(level)),
                     level.solution_commands());
    // The body is empty because `step` does the work; the loop ends when it returns false.
    while (replay.step()) {
    }
    const LevelSim& sim = replay.sim();
    // A won level is not enough: a replay that reported an error counts as no win, whatever the
    // simulation's final state.
    return {replay.error().empty() && sim.finished() && sim.is_won(), sim.saved()};
}

bool has_tick_zero_command(const LevelDefinition& level) {
    const std::vector<CommandRecord> solution = level.solution_commands();
    return std::any_of(solution.begin(), solution.end(), [](const CommandRecord& c) { return c.tick == 0; });
}

// Shared by the single measurement and the full check, so both take the stored solution as the
// plan in the same way.
DifficultyRecord measure_level(const LevelDefinition& level, LevelDifficulty::Method method, JobPool& pool) {
    return LevelDifficulty::measure(LevelLoader::build_spec(level), LevelLoader::build_mask(level),
                                    LevelDifficulty::solution_plan(level.solution_commands()), method, pool);
}

// Runs as a pool job and returns its findings as a value, sharing no result object with the other
// levels.
nlohmann::json check_level(const std::filesystem::path& root, std::string_view scene, JobPool& pool) {
    const std::string file = std::string(scene) + ".json";
    const LevelFileResult loaded = LevelFile::load(root / file);
    // Every key is set from the start, so a level that cannot be loaded yields an entry of the
    // same shape, with `ok` already false.
    nlohmann::json entry = {{"file", file},
                            {"id", ""},
                            {"problems", nlohmann::json::array()},
                            {"solution_wins", false},
                            {"saved", 0},
                            {"master_saved", 0},
                            {"stored_index", 0},
                            {"measured_index", 0},
                            {"ok", false}};
    if (!loaded.level) {
        entry["problems"].push_back(loaded.error);
        return entry;
    }
    const LevelDefinition& level = *loaded.level;
    nlohmann::json problems = LevelValidator::problems_for(level);
    if (has_tick_zero_command(level)) problems.push_back(TICK_ZERO_COMMAND);
    const SolutionRun solution = replay_solution(level);
    const int measured = measure_level(level, LevelDifficulty::Method::FAST, pool).index;
    const int stored = level.properties.difficulty_index;
    entry["id"] = level.properties.level_id;
    entry["solution_wins"] = solution.wins;
    entry["saved"] = solution.saved;
    entry["master_saved"] = level.properties.master_saved;
    entry["stored_index"] = stored;
    entry["measured_index"] = measured;
    // The stored index must match the fast measurement exactly: 41 stored against 42 measured
    // fails. A lost solution or a differing index adds no text to `problems`, so `ok` can be false
    // while that list is empty.
    entry["ok"] = problems.empty() && solution.wins && measured == stored;
    // Must come after `ok` is worked out, since the move empties `problems`.
    entry["problems"] = std::move(problems);
    return entry;
}

}  // namespace

ToolOutcome LevelChecks::validate(const std::vector<std::string>& files) {
    nlohmann::json levels = nlohmann::json::array();
    bool any_problem = false;
    for (const std::string& file : files) {
        const LevelFileResult loaded = LevelFile::load(file);
        // Leaves at once, so the findings for files before this one are not reported. A level with
        // problems, by contrast, only changes the exit code and the loop goes on.
        if (!loaded.level) return {ToolOutcome::EXIT_USAGE, {}, loaded.error};
        const std::vector<std::string> problems = LevelValidator::problems_for(*loaded.level);
        any_problem |= !problems.empty();
        levels.push_back({{"file", file}, {"problems", problems}});
    }
    return {any_problem ? ToolOutcome::EXIT_PROBLEMS : ToolOutcome::EXIT_OK, {{"levels", levels}}, ""};
}

ToolOutcome LevelChecks::measure(const std::filesystem::path& file, LevelDifficulty::Method method,
                                 JobPool& pool) {
    const LevelFileResult loaded = LevelFile::load(file);
    if (!loaded.level) return {ToolOutcome::EXIT_USAGE, {}, loaded.error};
    return {ToolOutcome::EXIT_OK, record_json(measure_level(*loaded.level, method, pool)), ""};
}

// The outcome's error text stays empty even when levels fail; the reasons are in the entries and
// the failure shows in the exit code.
ToolOutcome LevelChecks::check(const std::filesystem::path& root, JobPool& pool) {
    const auto start = std::chrono::steady_clock::now();
    // The playground comes first and counts like any campaign level in `passed` and `failed`.
    std::vector<std::string_view> scenes = {Campaign::PLAYGROUND};
    scenes.insert(scenes.end(), Campaign::SCENES.begin(), Campaign::SCENES.end());
    // The same pool goes on to each level's measurement, so it has to accept work from inside its
    // own jobs. The captured references stay valid because the results are complete before this
    // function goes on.
    const std::vector<nlohmann::json> entries = pool.map<nlohmann::json>(
        scenes.size(), [&](std::size_t i) { return check_level(root, scenes[i], pool); });
    nlohmann::json levels = nlohmann::json::array();
    int passed = 0;
    for (const nlohmann::json& entry : entries) {
        levels.push_back(entry);
        passed += entry["ok"].get<bool>() ? 1 : 0;
    }
    // Whatever did not pass has failed, so the two counts always add up to the number of scenes.
    const int failed = static_cast<int>(scenes.size()) - passed;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    nlohmann::json output = {
        {"levels", levels}, {"passed", passed}, {"failed", failed}, {"seconds", seconds.count()}};
    return {failed > 0 ? ToolOutcome::EXIT_PROBLEMS : ToolOutcome::EXIT_OK, std::move(output), ""};
}

nlohmann::json LevelChecks::record_json(const DifficultyRecord& record) {
    return {
        {"mimbles", record.mimbles},
        {"required", record.required},
        {"saved", record.saved},
        {"won", record.won},
        {"ticks", record.ticks},
        {"time_limit_ticks", record.time_limit_ticks},
        {"actions", record.actions},
        {"skills_used", record.skills_used},
        {"skill_types", record.skill_types},
        {"skills_available", record.skills_available},
        {"window_ticks", record.window_ticks},
        {"windows", record.windows},
        {"hazard_kinds", record.hazard_kinds},
        {"idle_saved", record.idle_saved},
        {"log", SimJson::commands(record.log)},
        {"index", record.index},
        {"tier", record.tier},
    };
}

}  // namespace foldwick
