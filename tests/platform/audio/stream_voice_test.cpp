/*
 * Streams an Ogg track through the disk driver and checks its length, reported positions, single
 * finished signal and captured sound. A second test opens and closes tracks on a mixer without a
 * device, where a failed open must leave the voice as it was. Fixture paths are relative, so the
 * tests depend on the working directory.
 */
#include "platform/audio/stream_voice.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "disk_audio.h"
#include "platform/audio/audio_mixer.h"
#include "signal_analysis.h"

namespace foldwick {
namespace {

using test::DiskAudio;

const char* const TRACK = "tests/fixtures/audio/tone_stereo.ogg";
constexpr double TRACK_SECONDS = 0.75;
constexpr double TRACK_AMPLITUDE = 0.5;

TEST(StreamVoiceTest, OggTrackStreamsToItsEndReportingLengthAndPosition) {
    DiskAudio disk;
    std::vector<double> positions;
    {
        AudioMixer mixer;
        ASSERT_FALSE(mixer.is_silent());
        // Creates the Music bus before the voice is routed to it.
        mixer.ensure_buses();
        StreamVoice voice(mixer);
        voice.set_bus("Music");
        std::string error;
        ASSERT_TRUE(voice.open(TRACK, error)) << error;
        EXPECT_DOUBLE_EQ(voice.length_seconds(), TRACK_SECONDS);
        int ends = 0;
        voice.finished.connect([&] { ++ends; });
        ASSERT_TRUE(voice.play());
        // The condition runs before each mixer update, so it also records the position at every
        // step, including the one where playback has ended.
        ASSERT_TRUE(DiskAudio::pump_until(mixer, [&] {
            positions.push_back(voice.position_seconds());
            return !voice.is_playing();
        }));
        EXPECT_EQ(ends, 1);
        EXPECT_DOUBLE_EQ(voice.position_seconds(), TRACK_SECONDS);
    }
    for (std::size_t index = 1; index < positions.size(); ++index) {
        ASSERT_GE(positions[index], positions[index - 1]) << "the position never goes back, step " << index;
        ASSERT_LE(positions[index], TRACK_SECONDS) << "step " << index;
    }
    const std::vector<test::StereoFrame> mix = disk.frames();
    for (bool left : {true, false}) {
        const std::vector<float> samples = test::channel(mix, left);
        // A sine's mean square is half its amplitude squared; stalls between chunks add only silence.
        const double expected = TRACK_SECONDS * DiskAudio::RATE * TRACK_AMPLITUDE * TRACK_AMPLITUDE / 2.0;
        EXPECT_NEAR(test::energy(samples), expected, 0.05 * expected) << (left ? "left" : "right");
        EXPECT_NEAR(test::peak(samples), TRACK_AMPLITUDE, 0.05) << (left ? "left" : "right");
    }
}

TEST(StreamVoiceTest, FailedOpenKeepsTheTrackItHad) {
    AudioMixer mixer(false);
    StreamVoice voice(mixer);
    std::string error;
    EXPECT_FALSE(voice.open("tests/fixtures/audio/missing.ogg", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(voice.has_track());
    EXPECT_FALSE(voice.play());
    ASSERT_TRUE(voice.open(TRACK, error)) << error;
    // Clears the text so that the check below can only be met by the failure that follows.
    error.clear();
    EXPECT_FALSE(voice.open("tests/fixtures/audio/make_fixtures.sh", error)) << "a script is no Ogg track";
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(voice.has_track());
    // The loaded track's length proves that the refused file did not replace or empty it.
    EXPECT_DOUBLE_EQ(voice.length_seconds(), TRACK_SECONDS);
    voice.close();
    EXPECT_FALSE(voice.has_track());
    EXPECT_EQ(voice.length_seconds(), 0.0);
}

}  // namespace
}  // namespace foldwick
