#pragma once

#include <cstdint>
#include <span>

namespace foldwick {

// Listening by numbers: how loud a 16-bit sound peaks and sounds, and whether
// its loop point clicks. No instances.
class SoundMeter {
public:
    // Length of the window the loudness is taken over, in seconds.
    static constexpr double WINDOW_SECONDS = 0.4;
    // Level reported for silence, in dBFS.
    static constexpr double SILENCE_DB = -120.0;

    // The jump across a loop point beside the steps next to it, in sample units.
    struct Seam {
        int jump = 0;
        int largest_neighbour_step = 0;
        // No click: the jump is no larger than the neighbouring steps.
        bool is_smooth() const { return jump <= largest_neighbour_step; }
    };

    // The largest magnitude in dBFS.
    static double peak_db(std::span<const std::int16_t> frames);
    // The loudest window's mean power in dBFS (the whole sound when it is shorter).
    static double loudness_db(std::span<const std::int16_t> frames, unsigned rate);
    // The step from the loop's last frame to its first, against the steps within 32 frames of either.
    static Seam seam(std::span<const std::int16_t> frames, std::uint32_t begin, std::uint32_t end);
};

}  // namespace foldwick
