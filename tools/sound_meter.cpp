/*
 * Measures 16-bit sounds: peak level, loudest-window level and the jump at a loop point. Both
 * levels are worked out relative to full scale and go through one decibel conversion with a common
 * floor.
 */
#include "tools/sound_meter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace foldwick {
namespace {

constexpr double FULL_SCALE = 32768.0;
constexpr std::uint32_t SEAM_NEIGHBOURHOOD = 32;

// Zero is handled first because its logarithm is minus infinity; very small amplitudes are raised
// to the same floor.
double to_db(double amplitude) {
    return amplitude <= 0.0 ? SoundMeter::SILENCE_DB
                            : std::max(SoundMeter::SILENCE_DB, 20.0 * std::log10(amplitude));
}

int step(std::span<const std::int16_t> frames, std::uint32_t from, std::uint32_t to) {
    return std::abs(int{frames[to]} - int{frames[from]});
}

}  // namespace

double SoundMeter::peak_db(std::span<const std::int16_t> frames) {
    int largest = 0;
    for (const std::int16_t frame : frames) largest = std::max(largest, std::abs(int{frame}));
    return to_db(largest / FULL_SCALE);
}

double SoundMeter::loudness_db(std::span<const std::int16_t> frames, unsigned rate) {
    if (frames.empty()) return SILENCE_DB;
    const std::size_t window = std::min(frames.size(), static_cast<std::size_t>(WINDOW_SECONDS * rate));
    // Windows overlap by three quarters, so a loud passage is not split between two. The minimum
    // of 1 keeps the loop advancing when the window is shorter than four frames.
    const std::size_t hop = std::max<std::size_t>(1, window / 4);
    double loudest = 0.0;
    for (std::size_t start = 0; start + window <= frames.size(); start += hop) {
        double power = 0.0;
        for (std::size_t index = start; index < start + window; ++index) {
            const double value = frames[index] / FULL_SCALE;
            power += value * value;
        }
        loudest = std::max(loudest, power / window);
    }
    return to_db(std::sqrt(loudest));
}

SoundMeter::Seam SoundMeter::seam(std::span<const std::int16_t> frames, std::uint32_t begin,
                                  std::uint32_t end) {
    Seam seam;
    // A loop that is out of range or too short for two separate neighbourhoods gets a jump of 1
    // against 0, which `is_smooth()` reports as not smooth.
    if (end <= begin + 2 * SEAM_NEIGHBOURHOOD || end > frames.size()) return {1, 0};
    seam.jump = step(frames, end - 1, begin);
    for (std::uint32_t offset = 0; offset + 1 < SEAM_NEIGHBOURHOOD; ++offset) {
        seam.largest_neighbour_step =
            std::max({seam.largest_neighbour_step, step(frames, begin + offset, begin + offset + 1),
                      step(frames, end - 2 - offset, end - 1 - offset)});
    }
    return seam;
}

}  // namespace foldwick
