/*
 * Compares the jump across a loop's join with the largest step between neighbouring frames near
 * both ends, channel by channel, and keeps the worst quotient.
 */
#include "tools/loop_seam.h"

#include <algorithm>
#include <cmath>

namespace foldwick {

double LoopSeam::jump_ratio(const std::vector<float>& samples, unsigned channels, std::size_t loop_frames) {
    // At the minimum of 512 frames the two windows are frames 0 to 255 and 256 to 511, so they
    // never overlap.
    if (channels == 0 || loop_frames < 2 * NEIGHBOURS || samples.size() < loop_frames * channels) return 0.0;
    const auto at = [&](std::size_t frame, unsigned channel) { return samples[frame * channels + channel]; };
    double worst = 0.0;
    for (unsigned channel = 0; channel < channels; ++channel) {
        const double jump = std::abs(at(0, channel) - at(loop_frames - 1, channel));
        double step = 0.0;
        for (std::size_t offset = 0; offset + 1 < NEIGHBOURS; ++offset) {
            step = std::max<double>(step, std::abs(at(offset + 1, channel) - at(offset, channel)));
            const std::size_t before = loop_frames - 1 - offset;
            step = std::max<double>(step, std::abs(at(before, channel) - at(before - 1, channel)));
        }
        // A jump of 0.3 beside a largest step of 0.1 gives 3; a jump between flat ends has no step
        // to divide by and counts as infinite.
        if (jump > 0.0) worst = std::max(worst, step > 0.0 ? jump / step : HUGE_VAL);
    }
    return worst;
}

}  // namespace foldwick
