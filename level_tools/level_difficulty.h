#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_tools/difficulty_record.h"
#include "level_tools/job_pool.h"
#include "sim/command_record.h"
#include "sim/level_sim.h"
#include "sim/level_spec.h"
#include "sim/terrain_mask.h"

namespace foldwick {

// Rates how hard a level is, 0 to 100, by playing it with a plan and testing
// how much timing slack each of the plan's actions has; and names the tiers
// that the game shows instead of the number.
class LevelDifficulty {
public:
    // A tier: the lowest index that reaches it and its Czech name.
    struct Tier {
        int from;
        std::string_view name;
    };
    // The five tiers in ascending order; tier n is TIERS[n - 1].
    static constexpr std::array<Tier, 5> TIERS = {{
        {0, "Seznámení"},
        {20, "Lehká"},
        {40, "Střední"},
        {60, "Těžká"},
        {80, "Mistrovská"},
    }};

    // An action with this much slack (ticks) counts as easy.
    static constexpr int EASY_WINDOW = 34;
    // An action with this little slack counts as fully precise.
    static constexpr int TIGHT_WINDOW = 3;
    // How far an action is shifted each way when its window is measured.
    static constexpr int MAX_SHIFT = 68;
    // The widest window, also used when there are no commands.
    static constexpr int MAX_WINDOW = 2 * MAX_SHIFT + 1;

    // A component of the index and its weight.
    struct Weight {
        std::string_view name;
        int weight;
    };
    // The weights, adding up to 100, in the order of summation.
    static constexpr std::array<Weight, 7> WEIGHTS = {{
        {"margin", 25},
        {"precision", 25},
        {"actions", 15},
        {"variety", 10},
        {"supply", 10},
        {"time", 10},
        {"hazards", 5},
    }};

    // The seven components by name, each 0..1, in the order of WEIGHTS.
    using Components = std::vector<std::pair<std::string, double>>;
    // Whatever a plan wants to remember between its calls; starts as an empty object.
    using PlanScratch = nlohmann::json;
    // Called after every tick; plays the level by giving the simulation commands.
    using Plan = std::function<void(LevelSim& sim, PlanScratch& scratch)>;

    // How the windows are measured: both give identical records.
    enum class Method {
        FAST,     // resumes from snapshots of the plan's replay and stops once the outcome is settled
        LITERAL,  // replays every shifted log from the first tick to its end
    };

    // The tier 1..5 of an index.
    static int tier(int value);
    // A tier's Czech name; a tier outside 1..5 is clamped into that range first.
    static std::string_view tier_name(int tier);

    // Plays the level with the plan and measures it; the terrain is never changed.
    // The shifted replays run on `pool`, which leaves the record as it is.
    static DifficultyRecord measure(const LevelSpec& spec, const TerrainMask& terrain, const Plan& plan,
                                    Method method = Method::FAST, JobPool& pool = JobPool::caller_only());
    // The plan's run on a copy of the terrain.
    static LevelSim play(const LevelSpec& spec, const TerrainMask& terrain, const Plan& plan);
    // The seven components of a record.
    static Components components(const DifficultyRecord& record);
    // The weighted sum of the components, rounded half away from zero, clamped to 0..100.
    static int index(const DifficultyRecord& record);
    // Kinds of hazard in the level: water, lava, one-way walls, traps (0..4).
    static int hazard_kinds(const LevelSpec& spec, const TerrainMask& terrain);

    // The plan of a stored solution under SimReplay's LENIENT rules: after each
    // tick it gives, in order, every command not yet tried whose tick is at or
    // below the tick count; the simulation's refusals are dropped.
    static Plan solution_plan(std::vector<CommandRecord> solution);

private:
    static LevelSim play_shared(std::shared_ptr<const LevelSpec> spec, const TerrainMask& terrain,
                                const Plan& plan);
    static int idle_saved(std::shared_ptr<const LevelSpec> spec, const TerrainMask& terrain);
};

}  // namespace foldwick
