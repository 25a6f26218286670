/*
 * Checks how a voice's place in the viewport turns into a left and a right gain. One test plays a
 * tone through the disk driver and compares the captured peaks with the gains the voice reports;
 * the others read the gains from a mixer without a device. The viewport is set before the voice is
 * made, because the voice starts at its centre.
 */
#include "platform/audio/positional_voice.h"

#include <memory>

#include <gtest/gtest.h>

#include "disk_audio.h"
#include "platform/audio/audio_mixer.h"
#include "signal_analysis.h"

namespace foldwick {
namespace {

using test::DiskAudio;

TEST(PositionalVoiceTest, VoiceAtTheLeftEdgeIsLouderOnTheLeft) {
    DiskAudio disk;
    ChannelGains gains;
    {
        AudioMixer mixer;
        ASSERT_FALSE(mixer.is_silent());
        mixer.set_viewport(1280.0, 720.0);
        PositionalVoice voice(mixer);
        voice.set_sample(std::make_shared<const WavSample>(test::sine(1000.0, 0.1, 0.5, DiskAudio::RATE),
                                                           DiskAudio::RATE));
        voice.set_position(0.0, 360.0);
        gains = voice.channel_gains();
        voice.play();
        ASSERT_TRUE(DiskAudio::pump_until(mixer, [&] { return !voice.is_playing(); }));
    }
    const std::vector<test::StereoFrame> mix = disk.frames();
    const float left = test::peak(test::channel(mix, true));
    const float right = test::peak(test::channel(mix, false));
    EXPECT_GT(left, 1.5f * right) << "left " << left << ", right " << right;
    EXPECT_GT(right, 0.0f) << "at the edge the far side is quieter, not silent";
    // The tone peaks at 0.5, so each channel's peak is 0.5 times its gain.
    EXPECT_NEAR(left, 0.5f * gains.left, 1e-4);
    EXPECT_NEAR(right, 0.5f * gains.right, 1e-4);
}

struct PlaceCase {
    const char* name;
    double x;
    double y;
    float left;
    float right;
};

// The expected gains fit 1 - distance / 1000, floored at zero: (500, -200) is 500 pixels from the
// centre and gives 0.5. At a side edge the near channel keeps that 0.5 and the far one is scaled
// by a further 0.5412.
TEST(PositionalVoiceTest, LoudnessFallsWithDistanceFromTheCentreAndPanFollowsX) {
    // Viewport 1000 by 600, centre (500, 300), silent at 1000 pixels.
    const PlaceCase cases[] = {
        {"centre", 500.0, 300.0, 1.0f, 1.0f},
        {"straight above, half way out", 500.0, -200.0, 0.5f, 0.5f},
        {"one width to the right", 1500.0, 300.0, 0.0f, 0.0f},
        {"right edge", 1000.0, 300.0, 0.5f * 0.5412f, 0.5f},
        {"left edge", 0.0, 300.0, 0.5f, 0.5f * 0.5412f},
        {"far beyond", 5000.0, 5000.0, 0.0f, 0.0f},
    };
    AudioMixer mixer(false);
    mixer.set_viewport(1000.0, 600.0);
    PositionalVoice voice(mixer);
    voice.set_max_distance(1000.0);
    for (const PlaceCase& entry : cases) {
        // One voice serves all the cases, so each position must replace the previous gains
        // completely.
        voice.set_position(entry.x, entry.y);
        const ChannelGains gains = voice.channel_gains();
        EXPECT_NEAR(gains.left, entry.left, 1e-3) << "case " << entry.name;
        EXPECT_NEAR(gains.right, entry.right, 1e-3) << "case " << entry.name;
    }
}

TEST(PositionalVoiceTest, StartsAtTheViewportCentre) {
    AudioMixer mixer(false);
    mixer.set_viewport(800.0, 400.0);
    const PositionalVoice voice(mixer);
    EXPECT_EQ(voice.x(), 400.0);
    EXPECT_EQ(voice.y(), 200.0);
    EXPECT_EQ(voice.channel_gains(), (ChannelGains{1.0f, 1.0f}));
}

}  // namespace
}  // namespace foldwick
