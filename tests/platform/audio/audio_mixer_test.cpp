/*
 * Plays short generated samples through the mixer and measures what comes out. DiskAudio stands in
 * for the sound card: the tests pump the mixer until a condition holds or a number of frames has
 * passed, then read the mix back as stereo frames. In most tests the mixer and its voices live in
 * an inner block, so they are destroyed before the frames are read. The tests cover bus gain and
 * mute, the limiter, pausing and the set of named buses.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "disk_audio.h"
#include "platform/audio/decibels.h"
#include "platform/audio/sample_voice.h"
#include "signal_analysis.h"

namespace foldwick {
namespace {

using test::DiskAudio;

constexpr double AMPLITUDE = 0.5;

std::shared_ptr<const WavSample> tone(double amplitude) {
    return std::make_shared<const WavSample>(test::sine(1000.0, 0.1, amplitude, DiskAudio::RATE),
                                             DiskAudio::RATE);
}

// The sign flips every 24 frames, so one period takes 48: frames 0 to 23 are -32767, frames 24 to
// 47 are 32767. Using -32767 rather than -32768 keeps both halves equally loud.
std::shared_ptr<const WavSample> full_scale_square() {
    std::vector<std::int16_t> frames(4800);
    for (std::size_t index = 0; index < frames.size(); ++index)
        frames[index] = (index / 24) % 2 ? 32767 : -32767;
    return std::make_shared<const WavSample>(std::move(frames), DiskAudio::RATE);
}

struct BusCase {
    const char* name;
    double gain_db;
    bool muted;
    // Linear amplitude, not decibels: -6 dB is a factor of about 0.501, so a tone of 0.5 should
    // peak near 0.25.
    double expected_peak;
};

TEST(AudioMixerTest, ToneLandsInTheMixAtItsBusLevel) {
    const BusCase cases[] = {
        {"SFX at 0 dB", 0.0, false, AMPLITUDE},
        {"SFX at -6 dB", -6.0, false, AMPLITUDE * Decibels::to_gain(-6.0)},
        {"SFX muted", -6.0, true, 0.0},
    };
    for (const BusCase& entry : cases) {
        DiskAudio disk;
        {
            AudioMixer mixer;
            // A mixer that could not open its output is silent, and every measurement below would
            // then be meaningless, so the test stops here.
            ASSERT_FALSE(mixer.is_silent()) << "case " << entry.name << ": the disk driver should open";
            ASSERT_EQ(mixer.sample_rate(), DiskAudio::RATE);
            // The buses must exist before gain or mute is set, because setting a value on an
            // unknown name does not create a bus.
            mixer.ensure_buses();
            mixer.set_bus_gain_db("SFX", entry.gain_db);
            mixer.set_bus_mute("SFX", entry.muted);
            SampleVoice voice(mixer);
            voice.set_bus("SFX");
            voice.set_sample(tone(AMPLITUDE));
            ASSERT_TRUE(voice.play());
            // The voice has to finish before the block ends, otherwise the mix might lack the
            // frames that hold the peak.
            ASSERT_TRUE(DiskAudio::pump_until(mixer, [&] { return !voice.is_playing(); }))
                << "case " << entry.name;
        }
        const std::vector<test::StereoFrame> mix = disk.frames();
        // Both channels are checked against the same peak, as the single-channel tone should reach
        // each at equal level.
        EXPECT_NEAR(test::peak(test::channel(mix, true)), entry.expected_peak, 1e-4) << "case " << entry.name;
        EXPECT_NEAR(test::peak(test::channel(mix, false)), entry.expected_peak, 1e-4)
            << "case " << entry.name;
    }
}

TEST(AudioMixerTest, LimiterHoldsPeaksUnderItsCeiling) {
    DiskAudio disk;
    {
        AudioMixer mixer;
        ASSERT_FALSE(mixer.is_silent());
        mixer.ensure_buses();
        SampleVoice first(mixer);
        SampleVoice second(mixer);
        // Held, so that both squares start in the same mixing pass and add up to twice full scale.
        mixer.set_paused(true);
        for (SampleVoice* voice : {&first, &second}) {
            voice->set_bus("SFX");
            voice->set_sample(full_scale_square());
            voice->play();
        }
        mixer.set_paused(false);
        ASSERT_TRUE(
            DiskAudio::pump_until(mixer, [&] { return !first.is_playing() && !second.is_playing(); }));
    }
    // Unlimited, the two squares would add up to about 2.0, twice full scale, so the ceiling can
    // hold only if the limiter works. The second check, at 95 percent of the ceiling, rules out a
    // mix that passes merely by being too quiet.
    const float ceiling = static_cast<float>(Decibels::to_gain(AudioMixer::LIMITER_CEILING_DB));
    const float loudest = test::peak(test::channel(disk.frames(), true));
    EXPECT_LE(loudest, ceiling) << "two full-scale squares must be held at the ceiling";
    EXPECT_GT(loudest, 0.95f * ceiling) << "the limiter should hold the peaks at its ceiling, not far below";
}

TEST(AudioMixerTest, PausingHoldsEveryVoiceWhereItIs) {
    DiskAudio disk;
    {
        AudioMixer mixer;
        ASSERT_FALSE(mixer.is_silent());
        SampleVoice voice(mixer);
        voice.set_sample(tone(AMPLITUDE));
        mixer.set_paused(true);
        voice.play();
        // Unheld, the tenth of a second would have played five times over meanwhile.
        ASSERT_TRUE(disk.pump_frames(mixer, 24000));
        // A held voice still counts as playing, so code that waits for the end of a sound keeps
        // waiting during a pause.
        EXPECT_TRUE(voice.is_playing());
        // Exactly zero: play was called during the pause, so not a single frame may have been
        // consumed.
        EXPECT_EQ(voice.position_seconds(), 0.0);
        mixer.set_paused(false);
        ASSERT_TRUE(DiskAudio::pump_until(mixer, [&] { return !voice.is_playing(); }));
        // After the end the position stays at the full length instead of returning to zero.
        EXPECT_DOUBLE_EQ(voice.position_seconds(), 0.1);
    }
    const std::vector<float> heard = test::sounding(test::channel(disk.frames(), true));
    // A tenth of a second is 4800 frames here. The margin of 2 leaves room at the ends, where a
    // sine is at or near zero and may not count as sound.
    EXPECT_NEAR(static_cast<double>(heard.size()), 0.1 * DiskAudio::RATE, 2.0)
        << "the tone plays once, whole";
}

TEST(AudioMixerTest, BusesFeedMasterAndKeepTheirSettings) {
    DiskAudio disk;
    AudioMixer mixer;
    mixer.ensure_buses();
    // The repeated call is deliberate: asking for the buses again must leave a complete, usable
    // set.
    mixer.ensure_buses();
    for (const char* name : {"Master", "SFX", "UI", "Ambient", "Music"}) {
        // An ASSERT, because the next line dereferences the bus.
        ASSERT_NE(mixer.bus(name), nullptr) << "bus " << name;
        EXPECT_NE(mixer.bus(name)->voice(), nullptr) << "bus " << name << " should have an FAudio voice";
    }
    mixer.set_bus_gain_db("Music", -12.5);
    mixer.set_bus_mute("UI", true);
    // An unknown name must be ignored without a crash and without adding a bus, which the last
    // check confirms.
    mixer.set_bus_gain_db("Nowhere", -3.0);
    EXPECT_EQ(mixer.bus("Music")->gain_db(), -12.5);
    EXPECT_TRUE(mixer.bus("UI")->is_muted());
    EXPECT_EQ(mixer.bus("Nowhere"), nullptr);
}

}  // namespace
}  // namespace foldwick
