// Feeds arbitrary bytes to the level reader as a level file. A level it accepts is
// loaded, validated and played for a few hundred ticks under commands drawn from the
// bytes, and must then play again alike from its own command log. Any crash, hang,
// sanitizer report or differing replay is a finding.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "level_tools/level_validator.h"
#include "sim/level_sim.h"
#include "sim/mimble.h"
#include "sim/sim_replay.h"

namespace foldwick {
namespace {

// Ticks played per input, enough for the first mimbles to fall, walk and take skills.
constexpr int TICKS = 400;
// Levels above this many cells are only read: building and copying their terrain would
// take most of the time of an input. Every shipped level is far smaller.
constexpr std::int64_t MOST_CELLS_PLAYED = std::int64_t{2048} * 2048;

// Numbers drawn from the input's bytes, so that an input always plays the same commands.
class InputDice {
public:
    explicit InputDice(std::string_view bytes) {
        for (const char byte : bytes) _state = (_state ^ static_cast<std::uint8_t>(byte)) * 0x100000001b3ULL;
    }

    // A number in [0, bound).
    int below(int bound) {
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((_state >> 33) % static_cast<std::uint64_t>(bound));
    }

    // Usually a number in [0, bound); now and then one a careless caller never expects.
    int mostly_below(int bound) {
        constexpr int ODD_VALUES[] = {-1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
        return below(16) == 0 ? ODD_VALUES[below(3)] : below(bound);
    }

private:
    std::uint64_t _state = 0xcbf29ce484222325ULL;
};

// One command now and then: mostly skills for mimbles that exist, a few release rate
// changes, rarely the nuke, and now and then values out of every range.
void give_command(LevelSim& sim, InputDice& dice) {
    if (dice.below(6) != 0) return;
    // The nuke ends the run early, so it comes seldom: in about one run in four.
    const int roll = dice.below(1000);
    if (roll < 850) {
        sim.apply_command(LevelSim::ASSIGN_SKILL,
                          dice.mostly_below(static_cast<int>(sim.mimbles().size()) + 1),
                          dice.mostly_below(SKILL_COUNT));
    } else if (roll < 995) {
        sim.apply_command(LevelSim::RELEASE_RATE, -1, dice.mostly_below(120));
    } else {
        sim.start_nuke();
    }
}

void play(const LevelDefinition& level, std::string_view bytes) {
    LevelSim sim(LevelLoader::build_spec(level), LevelLoader::build_mask(level));
    const LevelSim fresh = sim.snapshot();
    InputDice dice(bytes);
    while (sim.tick_count() < TICKS && !sim.finished()) {
        sim.tick();
        sim.take_events();
        give_command(sim, dice);
    }
    // The same level and log must give the same run.
    SimReplay replay(fresh, sim.replay_log());
    if (!replay.run_to(sim.tick_count()) || !replay.sim().plays_on_like(sim)) std::abort();
}

void check(std::string_view bytes) {
    LevelFile::parse_properties(bytes, "fuzz.json");
    const LevelFileResult read = LevelFile::parse(bytes, "fuzz.json");
    if (!read.level) return;
    const LevelProperties& properties = read.level->properties;
    if (std::int64_t{properties.size.x} * properties.size.y > MOST_CELLS_PLAYED) return;
    LevelValidator::problems_for(*read.level);
    play(*read.level, bytes);
}

}  // namespace
}  // namespace foldwick

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    foldwick::check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
