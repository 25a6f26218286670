/*
 * Checks the measure that tells whether a sound can jump from the end of its loop back to the
 * start without a click. Sines are cut at a chosen frame and passed to LoopSeam::jump_ratio, where
 * a ratio up to 1.0 counts as smooth.
 */
#include "tools/loop_seam.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

// A stereo sine of `period` frames, `frames` long, the right channel a quarter period ahead.
std::vector<float> stereo_sine(double period, std::size_t frames) {
    std::vector<float> samples;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double phase = 2.0 * std::numbers::pi * frame / period;
        samples.push_back(static_cast<float>(0.5 * std::sin(phase)));
        samples.push_back(static_cast<float>(0.5 * std::cos(phase)));
    }
    return samples;
}

struct SeamCase {
    const char* name;
    double period;
    std::size_t loop_frames;
    bool is_smooth;
};

TEST(LoopSeamTest, WholePeriodsJoinAndCutOnesClick) {
    // 4800 frames hold ten periods of 480. The other two cut at 10.25 and 9.5 periods, where the
    // wave does not continue as it began.
    const SeamCase cases[] = {
        {"ten whole periods", 480.0, 4800, true},
        {"a period and a bit", 480.0, 4800 + 120, false},
        {"half a period short", 480.0, 4800 - 240, false},
    };
    for (const SeamCase& c : cases) {
        // The sine runs 100 frames past the loop point, so the samples that would naturally follow
        // the cut are there too.
        const double ratio =
            LoopSeam::jump_ratio(stereo_sine(c.period, c.loop_frames + 100), 2, c.loop_frames);
        EXPECT_EQ(ratio <= 1.0, c.is_smooth) << c.name << ": ratio " << ratio;
    }
}

}  // namespace
}  // namespace foldwick
