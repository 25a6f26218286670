/*
 * Runs synthetic stereo blocks through a limiter with a ceiling of -0.5 dB and checks both the
 * samples it rewrites in place and the gain it holds afterwards. That ceiling is about 0.944 as a
 * linear gain, so a sine of 0.95 is just limited while one of 0.9 passes. Gain carries over
 * between process calls, so cases that must not affect each other use their own limiter.
 */
#include "platform/audio/peak_limiter.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/decibels.h"

namespace foldwick {
namespace {

constexpr unsigned RATE = 48000;

// Interleaves the sine with its negative, so both channels have the same magnitude.
std::vector<float> stereo_sine(double amplitude, std::size_t frames) {
    std::vector<float> samples;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const float value = static_cast<float>(amplitude * std::sin(2.0 * M_PI * 440.0 * frame / RATE));
        samples.push_back(value);
        samples.push_back(-value);
    }
    return samples;
}

float peak(const std::vector<float>& samples) {
    float result = 0.0f;
    for (float sample : samples) result = std::max(result, std::fabs(sample));
    return result;
}

struct LoudCase {
    const char* name;
    double amplitude;
};

TEST(PeakLimiterTest, NoSampleLeavesAboveTheCeiling) {
    const LoudCase cases[] = {{"just over", 0.95}, {"twice full scale", 2.0}, {"a hundred times", 100.0}};
    for (const LoudCase& entry : cases) {
        PeakLimiter limiter(-0.5, RATE);
        std::vector<float> samples = stereo_sine(entry.amplitude, 4800);
        limiter.process(samples.data(), 4800, 2);
        EXPECT_LE(peak(samples), limiter.ceiling()) << "case " << entry.name;
        // Keeps a limiter that simply mutes from passing: the peak must also stay above 0.9 *
        // 0.944, about 0.85.
        EXPECT_GT(peak(samples), 0.9f * limiter.ceiling()) << "case " << entry.name;
    }
}

TEST(PeakLimiterTest, QuietMixPassesUntouched) {
    PeakLimiter limiter(-0.5, RATE);
    const std::vector<float> original = stereo_sine(0.9, 4800);
    std::vector<float> samples = original;
    limiter.process(samples.data(), 4800, 2);
    EXPECT_EQ(samples, original);
    EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(PeakLimiterTest, GainRecoversAfterAPeak) {
    PeakLimiter limiter(-0.5, RATE);
    std::vector<float> burst = stereo_sine(3.0, 480);
    limiter.process(burst.data(), 480, 2);
    // Holding a peak of 3.0 at the ceiling takes a gain near 0.944 / 3 = 0.31.
    EXPECT_LT(limiter.gain(), 0.5f);
    // The vector counts samples but process counts frames: 9600 floats are 4800 stereo frames.
    std::vector<float> quiet(2 * RATE / 10, 0.0f);
    limiter.process(quiet.data(), RATE / 10, 2);
    const float after_a_tenth = limiter.gain();
    std::vector<float> more(2 * RATE, 0.0f);
    limiter.process(more.data(), RATE, 2);
    EXPECT_GT(after_a_tenth, 0.5f) << "a tenth of a second brings most of the level back";
    EXPECT_EQ(limiter.gain(), 1.0f) << "a second later nothing is held down";
}

TEST(PeakLimiterTest, NonFiniteSamplesBecomeSilence) {
    PeakLimiter limiter(-0.5, RATE);
    // The 0.5 beside the NaN must come out unchanged, so a non-finite sample may not lower the
    // gain.
    std::vector<float> samples{std::nanf(""), 0.5f, INFINITY, -0.5f, 0.25f, 0.25f};
    limiter.process(samples.data(), 3, 2);
    EXPECT_EQ(samples, (std::vector<float>{0.0f, 0.5f, 0.0f, -0.5f, 0.25f, 0.25f}));
    EXPECT_FLOAT_EQ(limiter.ceiling(), static_cast<float>(Decibels::to_gain(-0.5)));
}

}  // namespace
}  // namespace foldwick
