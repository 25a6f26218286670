/*
 * Feeds the loudness meter made-up tones whose loudness can be worked out beforehand, and compares
 * within 0.2 dB. Digital silence has no finite level in decibels, so both the loudness and the
 * peak must return the constant SILENCE_DB for it.
 */
#include "tools/loudness_meter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

constexpr unsigned RATE = 48000;

// `seconds` of a sine of `hertz` at `level_db` below full scale in every one of `channels`.
std::vector<float> sine(double hertz, double level_db, double seconds, unsigned channels) {
    // Decibels to amplitude: -20 dB gives 10^(-20/20) = 0.1.
    const double amplitude = std::pow(10.0, level_db / 20.0);
    std::vector<float> samples;
    for (std::size_t frame = 0; frame < static_cast<std::size_t>(seconds * RATE); ++frame) {
        const double value = amplitude * std::sin(2.0 * std::numbers::pi * hertz * frame / RATE);
        for (unsigned channel = 0; channel < channels; ++channel)
            samples.push_back(static_cast<float>(value));
    }
    return samples;
}

struct LoudnessCase {
    const char* name;
    std::vector<float> samples;
    unsigned channels;
    double lufs;
};

// The reference tone: a 997 Hz sine at full scale in one channel measures -3.01 LUFS.
TEST(LoudnessMeterTest, TonesMeasureAsBroadcastMetersDo) {
    // Five seconds of tone, then as many of zeros. Averaged over the whole length it would read
    // about 3 dB lower, so -20 is reached only if the silent half is left out.
    std::vector<float> tone_then_silence = sine(997.0, -20.0, 5.0, 2);
    tone_then_silence.resize(tone_then_silence.size() * 2, 0.0f);
    // A sine at -20 dB in one channel measures about -23; the powers of two equal channels add up,
    // which brings 3 dB back and gives -20.
    const LoudnessCase cases[] = {
        {"full scale, one channel", sine(997.0, 0.0, 5.0, 1), 1, -3.01},
        {"-20 dB in two channels", sine(997.0, -20.0, 5.0, 2), 2, -20.0},
        {"silence is gated away", tone_then_silence, 2, -20.0},
        {"bass weighs 6.3 dB less", sine(40.0, -20.0, 5.0, 2), 2, -26.26},
    };
    for (const LoudnessCase& c : cases) {
        EXPECT_NEAR(LoudnessMeter::integrated_lufs(c.samples, c.channels, RATE), c.lufs, 0.2) << c.name;
    }
    EXPECT_EQ(LoudnessMeter::integrated_lufs(std::vector<float>(RATE, 0.0f), 1, RATE),
              LoudnessMeter::SILENCE_DB);
}

TEST(LoudnessMeterTest, PeakIsTheLargestSample) {
    // The largest magnitude belongs to a negative sample, so the sign must be dropped first: 20 *
    // log10(0.5) = -6.02.
    EXPECT_NEAR(LoudnessMeter::peak_dbfs({0.1f, -0.5f, 0.25f}), -6.02, 0.01);
    EXPECT_EQ(LoudnessMeter::peak_dbfs({0.0f}), LoudnessMeter::SILENCE_DB);
}

}  // namespace
}  // namespace foldwick
