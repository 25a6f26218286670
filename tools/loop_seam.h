#pragma once

#include <cstddef>
#include <vector>

namespace foldwick {

// The join of a looping sound, where its last frame of the loop is followed by its first: it
// clicks when the jump there is larger than the steps between neighbouring frames on either side.
class LoopSeam {
public:
    // Frames on each side whose steps the jump is compared with: about 5 ms at 48 kHz, wide
    // enough that a lossy codec's noise at the join does not pass for a click.
    static constexpr std::size_t NEIGHBOURS = 256;

    // The largest ratio over the channels of the jump from frame `loop_frames` − 1 to frame 0 to
    // the largest neighbouring step of interleaved `samples`; at most 1 for a seamless loop.
    static double jump_ratio(const std::vector<float>& samples, unsigned channels, std::size_t loop_frames);
};

}  // namespace foldwick
