/*
 * Checks the game's sound player at two levels. Without a mixer, tests read the list of names it
 * has played, which is enough for event order, the limit per update, the hatch and the nuke. With
 * a silent mixer and a small sound table, they look at the voices themselves: reuse, intervals,
 * pitch, placement and loops. In both, setup binds the player to a simulation, and update takes
 * the frame's events and elapsed time and frees the starts used since the last update. The last
 * tests load the shipped table and check the bus request.
 */
#include "view/game_audio.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/interfaces/audio_buses.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/positional_voice.h"
#include "platform/audio/wav_bytes.h"
#include "platform/core/packaged_data.h"
#include "support/level_fixture.h"
#include "support/recording_log.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

using Names = std::vector<std::string>;

using test::RecordingLog;

// Stands in for the real buses and counts the requests to create them; gain and mute calls are
// ignored.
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
    // No mixer is entered here and the converter is empty, so these tests see sounds only through
    // the played list.
    void SetUp() override { audio.setup(sim, {}); }

    RecordingLog log;
    GameAudio audio{log};
    test::LevelFixture level;
    LevelSim sim = level.sim();
};

TEST(GameAudioEvents, EveryEventTypePlaysTheSoundOfItsName) {
    // The casts rely on the event types running from 0 without gaps and on the name table having
    // the same order.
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

// Ten digs are offered and only the first MAX_PER_FRAME are recorded. Interface sounds draw on the
// same allowance, so a click is refused until the next update.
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
        // An update before each sound renews the allowance; without it a long list would run into
        // the limit per frame.
        audio.update({}, 0.02);
        EXPECT_TRUE(audio.play_ui(name)) << "sound " << name;
    }
}

TEST_F(GameAudioTest, HatchSoundsOnceAtTickTwenty) {
    struct Step {
        int tick;
        Names played;
    };
    // The record is not cleared between steps, so the single "hatch" at tick 60 also proves that
    // it did not sound a second time.
    const Step steps[] = {{0, {}}, {19, {}}, {20, {"hatch"}}, {60, {"hatch"}}};
    for (const Step& step : steps) {
        test::run_to_tick(sim, step.tick);
        // The simulation's own events are thrown away and update gets none, so the hatch must come
        // from the tick the player reads in the simulation it is bound to.
        sim.take_events();
        audio.update({}, 0.02);
        EXPECT_EQ(audio.played, step.played) << "at tick " << step.tick;
    }
}

// The hatch sounds on the first update that finds tick 20 reached, even if that tick was passed
// before binding. A second setup forgets that it has sounded.
TEST_F(GameAudioTest, SetupClearsTheRecordAndAllowsTheHatchAgain) {
    test::run_to_tick(sim, 40);
    audio.update({}, 0.02);
    audio.setup(sim, {});
    EXPECT_TRUE(audio.played.empty());
    audio.update({}, 0.02);
    EXPECT_EQ(audio.played, (Names{"hatch"})) << "a mission bound beyond tick 20 hears the hatch once";
}

TEST_F(GameAudioTest, LevelWithoutHatchNeverPlaysTheHatch) {
    // The fixture's simulation was built with the hatch, so the level is changed first and a new
    // simulation made from it, which then replaces the bound one.
    level.spec.hatches.clear();
    LevelSim bare = level.sim();
    test::run_to_tick(bare, 40);
    audio.setup(bare, {});
    audio.update({}, 0.02);
    EXPECT_TRUE(audio.played.empty());
}

TEST_F(GameAudioTest, NukePlaysWhenItStartsAndAgainAfterARewind) {
    test::run_to_tick(sim, 30);
    // Taken before the nuke starts, so the copy can start one of its own later.
    const LevelSim before = sim.snapshot();
    audio.update({}, 0.02);
    ASSERT_TRUE(sim.start_nuke());
    audio.update({}, 0.02);
    audio.update({}, 0.02);
    EXPECT_EQ(audio.played, (Names{"hatch", "nuke"})) << "once while the nuke runs";

    // Rewinding means binding the player to another copy. Setup empties the record and forgets
    // both sounds, which is why hatch and nuke are heard once more.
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
    // Ten clicks are more than one frame allows; they all play because each has its own update.
    for (int click = 0; click < 10; ++click) {
        menus.update({}, 0.02);
        EXPECT_TRUE(menus.play_ui("click")) << "click " << click;
    }
    EXPECT_EQ(menus.played.size(), 10u);
}

// A player entered on a silent mixer with a small table of its own: "pool" has two voices and no
// interval, "dig" an interval, "wobble" a pitch spread; wind, water and lava loop.
class GameAudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sample is written before the table that names it, and both before enter reads them.
        write_file("beep.wav", test::WavBytes::make(
                                   {.frames = std::vector<std::int16_t>(48000, 1000), .sampler_loop = {}}));
        const std::string table = R"({
            "sounds": {
                "pool": {"files": ["beep.wav"], "voices": 2, "positional": true, "volume_db": -3,
                         "bus": "SFX", "pitch_spread": 0, "min_interval": 0},
                "dig": {"files": ["beep.wav"], "voices": 4, "positional": true, "volume_db": 0,
                        "bus": "SFX", "pitch_spread": 0, "min_interval": 0.12},
                "wobble": {"files": ["beep.wav"], "voices": 1, "positional": false, "volume_db": 0,
                           "bus": "UI", "pitch_spread": 0.1, "min_interval": 0}
            },
            "loops": {
                "wind": {"file": "beep.wav", "volume_db": -10, "bus": "Ambient"},
                "water": {"file": "beep.wav", "volume_db": -4, "bus": "Ambient"},
                "lava": {"file": "beep.wav", "volume_db": -4, "bus": "Ambient"}
            }
        })";
        write_file("sfx.json", std::vector<std::uint8_t>(table.begin(), table.end()));
        ASSERT_TRUE(audio.enter(mixer, folder.path() / "sfx.json"));
        // The converter reads scroll when it is called, so a test can move the camera by changing
        // that field, without another setup.
        audio.setup(sim, [this](RealPoint at) {
            return Vec2{static_cast<float>(at.x * 2.0 - scroll), static_cast<float>(at.y * 2.0)};
        });
    }

    void write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when it is read. Binary mode keeps bytes that look like line ends unchanged.
        std::ofstream(folder.path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The cast is unchecked: pass only voices of sounds that have a place on screen, such as
    // "pool" or the water loop, not "wobble".
    const PositionalVoice& placed(const SampleVoice* voice) {
        return static_cast<const PositionalVoice&>(*voice);
    }

    test::TempFolder folder;
    // Declared before the player, so the mixer is still there when the player is destroyed.
    AudioMixer mixer{false};
    RecordingLog log;
    GameAudio audio{log};
    // The pool covers columns 100 to 119 and rows 60 to 69.
    test::LevelFixture level =
        std::move(test::LevelFixture().paint(100, 60, 20, 10, TerrainMask::Kind::WATER));
    LevelSim sim = level.sim();
    double scroll = 0.0;
};

TEST_F(GameAudioMixerTest, ThirdStartOfATwoVoiceSoundReusesTheFirstVoice) {
    const auto voices = audio.voices("pool");
    ASSERT_EQ(voices.size(), 2u);
    for (int start = 0; start < 3; ++start) {
        audio.update({}, 0.05);
        ASSERT_TRUE(audio.play("pool"));
        mixer.update(0.05);
    }
    EXPECT_TRUE(voices[0]->is_playing() && voices[1]->is_playing());
    // The starts use voices 0, 1 and 0 again, with 0.05 s mixed after each. The first voice
    // therefore stands at 0.05 s and the second at 0.10 s; without a restart the first would be at
    // 0.15 s.
    EXPECT_LT(voices[0]->position_seconds(), voices[1]->position_seconds())
        << "the first voice started again";
    EXPECT_DOUBLE_EQ(voices[0]->volume_db(), -3.0);
    EXPECT_EQ(voices[0]->bus(), "SFX");
}

TEST_F(GameAudioMixerTest, MinimumIntervalDropsStartsThatComeTooSoon) {
    struct Case {
        double delta;
        int frames;
        int started;
    };
    // Ten digs a frame: one start per frame at most, and none until the interval has passed.
    const Case cases[] = {{0.02, 1, 1}, {0.05, 4, 2}, {0.13, 3, 3}};
    for (const Case& entry : cases) {
        audio.setup(sim, {});
        // A full second passes first, so that a dig from the previous case cannot block this one.
        audio.update({}, 1.0);
        for (int frame = 0; frame < entry.frames; ++frame) {
            audio.update(std::vector<SimEvent>(10, event_of(EventType::DIG)), frame == 0 ? 0.0 : entry.delta);
        }
        EXPECT_EQ(audio.played, Names(entry.started, "dig"))
            << entry.frames << " frames of " << entry.delta << " s";
    }
}

TEST_F(GameAudioMixerTest, PitchSpreadsOnlyAsFarAsTheTableSays) {
    struct Case {
        const char* sound;
        double spread;
    };
    for (const Case& entry : {Case{"pool", 0.0}, Case{"wobble", 0.1}}) {
        // Both start outside the range allowed for pitch, so the first voice read replaces them.
        double lowest = 2.0;
        double highest = 0.0;
        for (int start = 0; start < 40; ++start) {
            audio.update({}, 0.02);
            ASSERT_TRUE(audio.play(entry.sound));
            for (const SampleVoice* voice : audio.voices(entry.sound)) {
                lowest = std::min(lowest, voice->pitch());
                highest = std::max(highest, voice->pitch());
            }
        }
        EXPECT_GE(lowest, 1.0 - entry.spread) << entry.sound;
        EXPECT_LE(highest, 1.0 + entry.spread) << entry.sound;
        // The allowed range is twice the spread, 0.9 to 1.1 for "wobble", and 40 starts have to
        // cover at least half of it. For "pool" the limits already force a pitch of 1.
        EXPECT_GE(highest - lowest, entry.spread) << entry.sound << ": the pitch should use the spread";
    }
}

TEST_F(GameAudioMixerTest, PositionalSoundsSitWhereTheConverterPutsThem) {
    mixer.set_viewport(800.0, 600.0);
    struct Case {
        std::optional<RealPoint> at;
        bool has_converter;
        Vec2 expected;
    };
    // The converter doubles (40, 30) to (80, 60). Without a position or without a converter the
    // sound sits in the middle of the 800 x 600 viewport.
    const Case cases[] = {
        {RealPoint{40.0, 30.0}, true, {80.0f, 60.0f}},
        {std::nullopt, true, {400.0f, 300.0f}},
        {RealPoint{40.0, 30.0}, false, {400.0f, 300.0f}},
    };
    for (const Case& entry : cases) {
        // Once cleared, the converter stays cleared for later rows, so the row without one comes
        // last.
        if (!entry.has_converter) audio.to_screen = {};
        audio.update({}, 0.02);
        ASSERT_TRUE(audio.play("pool", entry.at));
        audio.update({}, 0.02);
        // Two starts go once round the two voices, so the second voice holds this case's position
        // on every pass.
        ASSERT_TRUE(audio.play("pool", entry.at));
        const PositionalVoice& voice = placed(audio.voices("pool")[1]);
        EXPECT_FLOAT_EQ(static_cast<float>(voice.x()), entry.expected.x);
        EXPECT_FLOAT_EQ(static_cast<float>(voice.y()), entry.expected.y);
        EXPECT_DOUBLE_EQ(voice.max_distance(), GameAudio::MAX_DISTANCE);
    }
}

TEST_F(GameAudioMixerTest, PlacedSoundsPanAndFadeWithTheirDistanceFromTheScreenCentre) {
    struct Case {
        const char* name;
        RealPoint at;
        bool louder_left;
        bool louder_right;
        bool silent;
    };
    // The converter doubles logic points: (320, 180) lands on the centre of the 1280 x 720 viewport.
    const Case cases[] = {
        {"centre", {320.0, 180.0}, false, false, false},
        {"left edge", {0.0, 180.0}, true, false, false},
        {"right, off screen", {700.0, 180.0}, false, true, false},
        {"beyond the reach", {1500.0, 180.0}, false, false, true},
    };
    for (const Case& entry : cases) {
        audio.update({}, 0.02);
        ASSERT_TRUE(audio.play("pool", entry.at));
        audio.update({}, 0.02);
        ASSERT_TRUE(audio.play("pool", entry.at));
        const ChannelGains gains = audio.voices("pool")[1]->channel_gains();
        // The margin of 0.01 keeps tiny differences between the channels from counting as a pan.
        EXPECT_EQ(gains.left > gains.right + 0.01f, entry.louder_left) << entry.name;
        EXPECT_EQ(gains.right > gains.left + 0.01f, entry.louder_right) << entry.name;
        EXPECT_EQ(gains.left + gains.right == 0.0f, entry.silent) << entry.name;
    }
}

TEST_F(GameAudioMixerTest, WaterLoopsAtItsPoolAndFollowsTheCamera) {
    ASSERT_TRUE(audio.loop_spot("water").has_value());
    // Columns 100 to 119 average 109.5 and rows 60 to 69 average 64.5. The converter turns that
    // into (219, 129), and scrolling by 100 leaves x at 119.
    EXPECT_DOUBLE_EQ(audio.loop_spot("water")->x, 109.5) << "the mean of the water cells' columns";
    EXPECT_DOUBLE_EQ(audio.loop_spot("water")->y, 64.5);
    EXPECT_FALSE(audio.loop_spot("lava").has_value());
    EXPECT_TRUE(audio.loop("wind")->is_playing());
    EXPECT_FALSE(audio.loop("lava")->is_playing()) << "no lava in the level";
    const PositionalVoice& water = placed(audio.loop("water"));
    EXPECT_TRUE(water.is_playing());
    EXPECT_FLOAT_EQ(static_cast<float>(water.x()), 219.0f);
    scroll = 100.0;
    // The loop follows the camera on update; it is neither restarted nor set up again.
    audio.update({}, 0.02);
    EXPECT_FLOAT_EQ(static_cast<float>(water.x()), 119.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(water.y()), 129.0f);
}

TEST_F(GameAudioMixerTest, SilentPlayerKeepsTheRecordButStartsNoVoice) {
    audio.silent = true;
    // The fixture's setup ran before the player was silenced, so setup runs again for the flag to
    // apply to the loops.
    audio.setup(sim, {});
    EXPECT_FALSE(audio.loop("wind")->is_playing());
    audio.update({}, 0.02);
    EXPECT_TRUE(audio.play("pool"));
    EXPECT_EQ(audio.played, (Names{"pool"}));
    for (const SampleVoice* voice : audio.voices("pool")) EXPECT_FALSE(voice->is_playing());
}

TEST_F(GameAudioMixerTest, LeavingStopsEveryVoice) {
    audio.update({}, 0.02);
    ASSERT_TRUE(audio.play("pool"));
    // Leaving stops the voices but does not drop them: they can still be looked up afterwards.
    audio.leave();
    EXPECT_FALSE(audio.voices("pool")[0]->is_playing());
    EXPECT_FALSE(audio.loop("water")->is_playing());
    EXPECT_FALSE(audio.loop("wind")->is_playing());
}

// A failed enter leaves the table loaded earlier in use and logs a single warning.
TEST_F(GameAudioMixerTest, UnreadableTableWarnsAndKeepsTheSounds) {
    EXPECT_FALSE(audio.enter(mixer, folder.path() / "missing.json"));
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(audio.voices("pool").size(), 2u);
}

TEST(GameAudioShipped, ShippedTableGivesEverySoundTheGameNamesAVoiceAndASample) {
    RecordingLog log;
    AudioMixer mixer(false);
    GameAudio audio(log);
    ASSERT_TRUE(audio.enter(mixer, PackagedData::root() / GameAudio::DATA_PATH));
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    std::vector<std::string_view> names(GameAudio::OTHER_SOUNDS.begin(), GameAudio::OTHER_SOUNDS.end());
    names.insert(names.end(), EVENT_TYPE_NAMES.begin(), EVENT_TYPE_NAMES.end());
    for (std::string_view name : names) {
        const auto voices = audio.voices(name);
        ASSERT_FALSE(voices.empty()) << name;
        EXPECT_NE(voices.front()->sample(), nullptr) << name;
    }
    for (const char* loop : {"wind", "water", "lava"}) {
        ASSERT_NE(audio.loop(loop), nullptr) << loop;
        // The loop has to span the whole sample, from frame 0 to its frame count.
        EXPECT_EQ(audio.loop(loop)->loop(), (LoopRegion{0, audio.loop(loop)->sample()->frame_count()}))
            << loop;
    }
    for (const std::string_view bus : GameAudio::BUSES) EXPECT_NE(mixer.bus(bus), nullptr) << bus;
}

// Both calls must reach the buses: the player does not remember having asked before.
TEST(GameAudioBuses, EnsureBusesAsksTheMixer) {
    CountingBuses buses;
    GameAudio::ensure_buses(buses);
    GameAudio::ensure_buses(buses);
    EXPECT_EQ(buses.ensured, 2);
}

}  // namespace
}  // namespace foldwick
