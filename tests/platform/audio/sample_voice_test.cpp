/*
 * Plays samples through the disk driver and examines the captured mix for pitch, loop points, the
 * end of a sound and stopping. Each test makes DiskAudio first, since its environment variables
 * must be set before the mixer opens the device. Playback state is followed by pumping the mixer's
 * update, and the tests that read the capture close the mixer first. Samples use the driver's own
 * rate, so at pitch 1 one source frame becomes one mix frame.
 */
#include "platform/audio/sample_voice.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "disk_audio.h"
#include "platform/audio/audio_mixer.h"
#include "signal_analysis.h"
#include "wav_bytes.h"

namespace foldwick {
namespace {

using test::DiskAudio;

struct PitchCase {
    const char* name;
    double pitch;
};

// The tone has 0.2 * 48000 = 9600 frames, so pitch 2 should leave about 4800 sounding frames and
// pitch 0.5 about 19200. The tolerance of a few frames covers the sine's zero first frame, which
// the trimming drops.
TEST(SampleVoiceTest, PitchScalesTheFrequency) {
    const PitchCase cases[] = {{"pitch 1", 1.0}, {"pitch 2", 2.0}, {"pitch 0.5", 0.5}};
    for (const PitchCase& entry : cases) {
        DiskAudio disk;
        {
            AudioMixer mixer;
            ASSERT_FALSE(mixer.is_silent());
            SampleVoice voice(mixer);
            voice.set_sample(std::make_shared<const WavSample>(test::sine(1000.0, 0.2, 0.5, DiskAudio::RATE),
                                                               DiskAudio::RATE));
            voice.set_pitch(entry.pitch);
            voice.play();
            ASSERT_TRUE(DiskAudio::pump_until(mixer, [&] { return !voice.is_playing(); }))
                << "case " << entry.name;
        }
        const std::vector<float> heard = test::sounding(test::channel(disk.frames(), true));
        EXPECT_NEAR(test::tone_frequency(heard, DiskAudio::RATE), 1000.0 * entry.pitch, 10.0 * entry.pitch)
            << "case " << entry.name;
        EXPECT_NEAR(static_cast<double>(heard.size()), 0.2 * DiskAudio::RATE / entry.pitch, 4.0)
            << "case " << entry.name << ": the tone lasts its length divided by the pitch";
    }
}

// Frame i holds i + 1, so every frame of the mix names the frame it came from.
std::vector<std::int16_t> numbered_frames(std::size_t count) {
    std::vector<std::int16_t> frames(count);
    for (std::size_t index = 0; index < count; ++index) frames[index] = static_cast<std::int16_t>(index + 1);
    return frames;
}

TEST(SampleVoiceTest, LoopingWavRepeatsBetweenItsLoopPoints) {
    test::WavSpec spec;
    spec.frames = numbered_frames(3000);
    // These bounds are inclusive, so the loop is 1000 frames long and frames 2000 to 2999 are
    // never heard.
    spec.sampler_loop = {{1000, 1999}};
    std::string error;
    const std::shared_ptr<const WavSample> sample = WavSample::parse(test::WavBytes::make(spec), error);
    ASSERT_NE(sample, nullptr) << error;
    DiskAudio disk;
    {
        AudioMixer mixer;
        ASSERT_FALSE(mixer.is_silent());
        SampleVoice voice(mixer);
        voice.set_sample(sample);
        voice.play();
        // The voice starts within a few mixing passes of 480 frames after the file's current end.
        ASSERT_TRUE(disk.pump_frames(mixer, 12000));
        EXPECT_TRUE(voice.is_playing()) << "a looping sound plays until stopped";
        EXPECT_GE(voice.position_seconds(), 1000.0 / DiskAudio::RATE);
        EXPECT_LT(voice.position_seconds(), 2000.0 / DiskAudio::RATE);
    }
    const std::vector<float> heard = test::sounding(test::channel(disk.frames(), true));
    ASSERT_GE(heard.size(), 6000u) << "the loop should have come round a few times";
    for (std::size_t index = 0; index < 6000; ++index) {
        // The first 2000 mix frames run straight through the intro and the first pass of the loop;
        // after that the source wraps. Mix frame 3500 comes from 1000 + 1500 % 1000 = 1500 and
        // holds 1501.
        const std::size_t source = index < 2000 ? index : 1000 + (index - 2000) % 1000;
        // Exact comparison works because scaling a 16-bit value by a power of two loses nothing in
        // a float.
        ASSERT_EQ(heard[index] * 32768.0f, static_cast<float>(source + 1)) << "mix frame " << index;
    }
}

TEST(SampleVoiceTest, GivenLoopReplacesTheSamplesOwnAndNoneLoopsOnce) {
    DiskAudio disk;
    AudioMixer mixer;
    SampleVoice voice(mixer);
    voice.set_sample(
        std::make_shared<const WavSample>(numbered_frames(480), DiskAudio::RATE, LoopRegion{0, 240}));
    EXPECT_EQ(voice.loop(), (LoopRegion{0, 240}));
    // Without this the voice would repeat the sample's own loop and the wait below would time out.
    voice.set_loop(std::nullopt);
    int ends = 0;
    voice.finished.connect([&] { ++ends; });
    voice.play();
    ASSERT_TRUE(DiskAudio::pump_until(mixer, [&] { return !voice.is_playing(); }));
    EXPECT_EQ(ends, 1);
    // 480 frames at 48 kHz are 0.01 seconds: a voice that ends by itself stays at its end, while
    // stop returns it to zero.
    EXPECT_DOUBLE_EQ(voice.position_seconds(), 0.01);
}

TEST(SampleVoiceTest, StopCutsTheSoundWithoutFinishing) {
    DiskAudio disk;
    AudioMixer mixer;
    SampleVoice voice(mixer);
    voice.set_sample(
        std::make_shared<const WavSample>(numbered_frames(480), DiskAudio::RATE, LoopRegion{0, 480}));
    int ends = 0;
    voice.finished.connect([&] { ++ends; });
    voice.play();
    ASSERT_TRUE(disk.pump_frames(mixer, 2000));
    EXPECT_TRUE(voice.is_playing());
    voice.stop();
    // An update after stop gives a late finished signal the chance to show up; none may come.
    mixer.update(0.0);
    EXPECT_FALSE(voice.is_playing());
    EXPECT_EQ(voice.position_seconds(), 0.0);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(SampleVoice(mixer).play()) << "a voice without a sample has nothing to play";
}

}  // namespace
}  // namespace foldwick
