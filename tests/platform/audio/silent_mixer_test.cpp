/*
 * Exercises the mixer without an audio device, where voices move only by the seconds passed to
 * update. That makes positions, loops, pauses and finished signals predictable without waiting on
 * a driver. The tests also cover the fallback when no device opens, and lifetimes: a slot that
 * destroys another voice during an update, and a voice that outlives its mixer.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/sample_voice.h"
#include "platform/audio/stream_voice.h"

namespace foldwick {
namespace {

// At this rate one frame is a millisecond, so loop points read directly as milliseconds.
constexpr unsigned RATE = 1000;

// One second of frames at `RATE`.
std::shared_ptr<const WavSample> one_second(std::optional<LoopRegion> loop = {}) {
    return std::make_shared<const WavSample>(std::vector<std::int16_t>(RATE, 100), RATE, loop);
}

TEST(SilentMixerTest, NoDeviceFallsBackToSilence) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const AudioMixer mixer;
    EXPECT_TRUE(mixer.is_silent());
    EXPECT_TRUE(AudioMixer(false).is_silent()) << "asked for no device";
}

// Master exists from the start, while the others need ensure_buses. Calling it again after the
// changes must not reset any gain or mute.
TEST(SilentMixerTest, BusesKeepTheirGainsAndMutes) {
    AudioMixer mixer(false);
    ASSERT_NE(mixer.bus("Master"), nullptr);
    EXPECT_EQ(mixer.bus("SFX"), nullptr) << "the other buses come with ensure_buses";
    mixer.ensure_buses();
    mixer.set_bus_gain_db("Master", -3.0);
    mixer.set_bus_gain_db("Ambient", -80.0);
    mixer.set_bus_mute("Ambient", true);
    mixer.set_bus_gain_db("SFX", std::nan(""));
    mixer.ensure_buses();
    EXPECT_EQ(mixer.bus("Master")->gain_db(), -3.0);
    EXPECT_EQ(mixer.bus("Ambient")->gain_db(), -80.0);
    EXPECT_TRUE(mixer.bus("Ambient")->is_muted());
    EXPECT_EQ(mixer.bus("SFX")->gain_db(), 0.0) << "a non-finite gain is ignored";
    EXPECT_FALSE(mixer.bus("Music")->is_muted());
    // With no device there is no underlying voice behind a bus.
    EXPECT_EQ(mixer.bus("Music")->voice(), nullptr);
}

struct TimeCase {
    const char* name;
    double pitch;
    std::optional<LoopRegion> loop;
    double seconds;
    double expected_position;
    bool still_playing;
};

// Positions are in seconds of the sample, so pitch scales them: 0.25 seconds at pitch 2 reach 0.5.
// In the loop case 1.2 seconds are frame 1200, which wraps by the loop's 500 frames to 700, or
// 0.7. The loop's end is exclusive, as 1000 is also the sample's length.
TEST(SilentMixerTest, VoicesAdvanceByTheTimeGiven) {
    const TimeCase cases[] = {
        {"a quarter second", 1.0, std::nullopt, 0.25, 0.25, true},
        {"pitch 2 goes twice as far", 2.0, std::nullopt, 0.25, 0.5, true},
        {"past the end stops at the length", 1.0, std::nullopt, 1.5, 1.0, false},
        {"a loop wraps inside itself", 1.0, LoopRegion{500, 1000}, 1.2, 0.7, true},
        {"pitch 0.5 over the whole second", 0.5, std::nullopt, 1.0, 0.5, true},
    };
    for (const TimeCase& entry : cases) {
        AudioMixer mixer(false);
        SampleVoice voice(mixer);
        voice.set_sample(one_second(entry.loop));
        voice.set_pitch(entry.pitch);
        int ends = 0;
        voice.finished.connect([&] { ++ends; });
        ASSERT_TRUE(voice.play()) << "case " << entry.name;
        // Splits the time into steps of at most 0.1 seconds, so 0.25 arrives as 0.1, 0.1 and 0.05.
        // The small threshold keeps a rounding remainder from causing an extra update.
        for (double left = entry.seconds; left > 1e-9; left -= 0.1) mixer.update(std::min(left, 0.1));
        EXPECT_NEAR(voice.position_seconds(), entry.expected_position, 1e-9) << "case " << entry.name;
        EXPECT_EQ(voice.is_playing(), entry.still_playing) << "case " << entry.name;
        EXPECT_EQ(ends, entry.still_playing ? 0 : 1) << "case " << entry.name;
        // Two more seconds carry every unlooped case past its end, and show that a voice that had
        // already ended does not signal again.
        mixer.update(1.0);
        mixer.update(1.0);
        EXPECT_EQ(ends, entry.loop ? 0 : 1)
            << "case " << entry.name << ": finished comes once, loops never end";
    }
}

// Of the 1.75 seconds given, only the first 0.25 and the last 0.5 count, because the mixer and
// then the voice is paused in between.
TEST(SilentMixerTest, PausedMixerAndPausedVoiceHoldTheirPlace) {
    AudioMixer mixer(false);
    SampleVoice voice(mixer);
    voice.set_sample(one_second());
    voice.play();
    mixer.update(0.25);
    mixer.set_paused(true);
    mixer.update(0.5);
    EXPECT_DOUBLE_EQ(voice.position_seconds(), 0.25) << "the held mix";
    mixer.set_paused(false);
    voice.set_paused(true);
    mixer.update(0.5);
    EXPECT_DOUBLE_EQ(voice.position_seconds(), 0.25) << "the paused voice";
    voice.set_paused(false);
    mixer.update(0.5);
    EXPECT_DOUBLE_EQ(voice.position_seconds(), 0.75);
    voice.stop();
    EXPECT_FALSE(voice.is_playing());
    EXPECT_EQ(voice.position_seconds(), 0.0);
}

TEST(SilentMixerTest, StreamKnowsItsLengthAndFollowsTime) {
    AudioMixer mixer(false);
    StreamVoice voice(mixer);
    std::string error;
    ASSERT_TRUE(voice.open("tests/fixtures/audio/tone_stereo.ogg", error)) << error;
    int ends = 0;
    voice.finished.connect([&] { ++ends; });
    voice.play();
    mixer.update(0.5);
    EXPECT_DOUBLE_EQ(voice.position_seconds(), 0.5);
    // Only 0.25 seconds of the track remain, so the position stops at its 0.75-second length
    // instead of reaching 1.0.
    mixer.update(0.5);
    EXPECT_DOUBLE_EQ(voice.position_seconds(), 0.75);
    EXPECT_FALSE(voice.is_playing());
    EXPECT_EQ(ends, 1);
}

// Both voices run out in one update. The first one's slot deletes the second before its turn, so
// the mixer must notice the removal while still delivering signals and must not touch the dead
// voice.
TEST(SilentMixerTest, SlotMayDestroyAnotherVoiceThatEndsInTheSameUpdate) {
    AudioMixer mixer(false);
    auto first = std::make_unique<SampleVoice>(mixer);
    auto second = std::make_unique<SampleVoice>(mixer);
    int second_ends = 0;
    first->finished.connect([&] { second.reset(); });
    second->finished.connect([&] { ++second_ends; });
    for (SampleVoice* voice : {first.get(), second.get()}) {
        voice->set_sample(one_second());
        voice->play();
    }
    mixer.update(2.0);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(second_ends, 0);
}

TEST(SilentMixerTest, VoiceOutlivingItsMixerFallsSilent) {
    auto mixer = std::make_unique<AudioMixer>(false);
    SampleVoice voice(*mixer);
    voice.set_sample(one_second());
    voice.play();
    // The voice was built on a reference to this mixer, so it has to be detached here; afterwards
    // play refuses, and the voice's own destructor still runs later.
    mixer.reset();
    EXPECT_FALSE(voice.is_playing());
    EXPECT_FALSE(voice.play());
}

}  // namespace
}  // namespace foldwick
