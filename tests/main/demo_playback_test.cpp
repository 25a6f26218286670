/*
 * Checks that a recorded demo is fed into a simulation at the right ticks and that the mimble
 * given a skill is reported as the focus for a while. The caller moves the simulation; apply_due
 * then hands over the commands whose tick has come, so late calls catch up.
 */
#include "main/demo_playback.h"

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "sim/level_sim.h"

namespace foldwick {
namespace {

// Five mimbles walk about the pen from tick 200; it has builders in stock.
LevelSim pen() {
    const LevelFileResult file = LevelFile::load("tests/fixtures/levels/pen.json");
    return LevelSim(LevelLoader::build_spec(*file.level), LevelLoader::build_mask(*file.level));
}

void run_to(LevelSim& sim, int tick) {
    while (sim.tick_count() < tick) sim.tick();
}

constexpr int BUILDER = static_cast<int>(Skill::BUILDER);

TEST(DemoPlaybackTest, AppliesDueCommandsLateOnesTooAndPassesOverRefusals) {
    LevelSim sim = pen();
    DemoPlayback demo;
    demo.start({{50, LevelSim::RELEASE_RATE, -1, 60},
                {230, LevelSim::ASSIGN_SKILL, 99, BUILDER},
                {230, LevelSim::ASSIGN_SKILL, 0, BUILDER},
                {400, LevelSim::ASSIGN_SKILL, 1, BUILDER}});
    // First asked at tick 240, after the commands for 50 and 230 fell due and before the one for
    // 400; no mimble 99 exists among the five.
    run_to(sim, 240);
    const std::optional<CommandRecord> shown = demo.apply_due(sim);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->target, 0) << "the assignment is shown, the refused one passed over";
    ASSERT_EQ(sim.command_log().size(), 2u) << "the late rate change and the builder; not the one at 400";
    EXPECT_EQ(sim.command_log()[0].tick, 240) << "applied when the playback came to it";
    EXPECT_FALSE(demo.apply_due(sim).has_value()) << "each command once";
}

TEST(DemoPlaybackTest, TheMimbleGivenASkillStaysInFocusForASecond) {
    LevelSim sim = pen();
    DemoPlayback demo;
    EXPECT_EQ(demo.focus(sim), -1);
    demo.start({{230, LevelSim::ASSIGN_SKILL, 0, BUILDER}});
    run_to(sim, 230);
    demo.apply_due(sim);
    // A second is 17 ticks, so a skill given at 230 keeps the focus through 246 and loses it at
    // 247.
    for (const auto& [tick, focus] : std::vector<std::pair<int, int>>{{230, 0}, {246, 0}, {247, -1}}) {
        run_to(sim, tick);
        EXPECT_EQ(demo.focus(sim), focus) << "at tick " << tick;
    }
    demo.stop();
    EXPECT_FALSE(demo.running());
}

}  // namespace
}  // namespace foldwick
