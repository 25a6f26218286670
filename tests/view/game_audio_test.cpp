#include "view/game_audio.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/audio_buses.h"
#include "support/level_fixture.h"
#include "support/recording_log.h"

namespace foldwick {
namespace {

using Names = std::vector<std::string>;

using test::RecordingLog;

class CountingBuses : public AudioBuses {
public:
    void ensure_buses() override { ++ensured; }
    void set_bus_gain_db(std::string_view, double) override {}
    void set_bus_mute(std::string_view, bool) override {}
    int ensured = 0;
};

SimEvent event_of(EventType type) { return {type, 40, 70, 1, 0, 0}; }

// A mission player bound to a small level with one hatch.
class GameAudioTest : public ::testing::Test {
protected:
    void SetUp() override { audio.setup(sim, {}); }

    RecordingLog log;
    GameAudio audio{log};
    test::LevelFixture level;
    LevelSim sim = level.sim();
};

TEST(GameAudioEvents, EveryEventTypePlaysTheSoundOfItsName) {
    for (int value = 0; value < EVENT_TYPE_COUNT; ++value) {
        const auto type = static_cast<EventType>(value);
        EXPECT_EQ(GameAudio::event_sound(type), EVENT_TYPE_NAMES[value]) << "event " << value;
        EXPECT_TRUE(GameAudio::is_known(GameAudio::event_sound(type))) << "event " << value;
    }
}

TEST_F(GameAudioTest, EventsPlayInTheirOrder) {
    audio.update({event_of(EventType::ASSIGN), event_of(EventType::BRICK), event_of(EventType::SPLAT)}, 0.02);
    EXPECT_EQ(audio.played, (Names{"assign", "brick", "splat"}));
}

TEST_F(GameAudioTest, AtMostSixSoundsStartBetweenTwoUpdates) {
    audio.update(std::vector<SimEvent>(10, event_of(EventType::DIG)), 0.02);
    EXPECT_EQ(audio.played, Names(GameAudio::MAX_PER_FRAME, "dig"));
    EXPECT_FALSE(audio.play_ui("click")) << "the frame's starts are used up";
    audio.update({}, 0.02);
    EXPECT_TRUE(audio.play_ui("click")) << "the next frame starts afresh";
    EXPECT_EQ(audio.played.back(), "click");
}

TEST_F(GameAudioTest, UnknownSoundWarnsAndPlaysNothing) {
    EXPECT_FALSE(audio.play_ui("trumpet"));
    EXPECT_TRUE(audio.played.empty());
    EXPECT_EQ(log.warnings, (Names{"Neznámý zvuk: trumpet"}));
    for (std::string_view name : GameAudio::OTHER_SOUNDS) {
        audio.update({}, 0.02);
        EXPECT_TRUE(audio.play_ui(name)) << "sound " << name;
    }
}

TEST_F(GameAudioTest, HatchSoundsOnceAtTickTwenty) {
    struct Step {
        int tick;
        Names played;
    };
    const Step steps[] = {{0, {}}, {19, {}}, {20, {"hatch"}}, {60, {"hatch"}}};
    for (const Step& step : steps) {
        test::run_to_tick(sim, step.tick);
        sim.take_events();
        audio.update({}, 0.02);
        EXPECT_EQ(audio.played, step.played) << "at tick " << step.tick;
    }
}

TEST_F(GameAudioTest, SetupClearsTheRecordAndAllowsTheHatchAgain) {
    test::run_to_tick(sim, 40);
    audio.update({}, 0.02);
    audio.setup(sim, {});
    EXPECT_TRUE(audio.played.empty());
    audio.update({}, 0.02);
    EXPECT_EQ(audio.played, (Names{"hatch"})) << "a mission bound beyond tick 20 hears the hatch once";
}

TEST_F(GameAudioTest, LevelWithoutHatchNeverPlaysTheHatch) {
    level.spec.hatches.clear();
    LevelSim bare = level.sim();
    test::run_to_tick(bare, 40);
    audio.setup(bare, {});
    audio.update({}, 0.02);
    EXPECT_TRUE(audio.played.empty());
}

TEST_F(GameAudioTest, NukePlaysWhenItStartsAndAgainAfterARewind) {
    test::run_to_tick(sim, 30);
    const LevelSim before = sim.snapshot();
    audio.update({}, 0.02);
    ASSERT_TRUE(sim.start_nuke());
    audio.update({}, 0.02);
    audio.update({}, 0.02);
    EXPECT_EQ(audio.played, (Names{"hatch", "nuke"})) << "once while the nuke runs";

    LevelSim rewound = before.snapshot();
    audio.setup(rewound, {});
    audio.update({}, 0.02);
    ASSERT_TRUE(rewound.start_nuke());
    audio.update({}, 0.02);
    EXPECT_EQ(audio.played, (Names{"hatch", "nuke"}));
}

TEST_F(GameAudioTest, UnboundPlayerPlaysOnlyWhatItIsAskedTo) {
    RecordingLog menu_log;
    GameAudio menus(menu_log);
    menus.update({event_of(EventType::SPAWN)}, 0.02);
    EXPECT_TRUE(menus.played.empty()) << "no simulation, no event sounds";
    for (int click = 0; click < 10; ++click) {
        menus.update({}, 0.02);
        EXPECT_TRUE(menus.play_ui("click")) << "click " << click;
    }
    EXPECT_EQ(menus.played.size(), 10u);
}

TEST(GameAudioBuses, EnsureBusesAsksTheMixer) {
    CountingBuses buses;
    GameAudio::ensure_buses(buses);
    GameAudio::ensure_buses(buses);
    EXPECT_EQ(buses.ensured, 2);
}

}  // namespace
}  // namespace foldwick
