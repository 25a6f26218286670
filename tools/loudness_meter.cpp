/*
 * Turns interleaved samples into one loudness figure, and separately finds their peak. For
 * loudness, each channel runs through a shelf and a low cut, the squares are summed per frame and
 * averaged over overlapping blocks, and two gating passes choose the blocks that count. Powers
 * stay linear until the end, and decibels serve only for the gates and the result.
 */
#include "tools/loudness_meter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace foldwick {

namespace {

constexpr double BLOCK_SECONDS = 0.4;
constexpr double STEP_SECONDS = 0.1;
constexpr double ABSOLUTE_GATE_LUFS = -70.0;
constexpr double RELATIVE_GATE_LU = -10.0;
constexpr double LOUDNESS_OFFSET = -0.691;

// A second-order filter in direct form I.
struct Biquad {
    // The coefficients are already divided by a0, so run() needs no division.
    double b0, b1, b2, a1, a2;
    // The last two inputs and outputs carry over between calls, so a filter serves one channel
    // only and must see its frames in order.
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The head's shelf boost of the high frequencies.
Biquad high_shelf(double sample_rate) {
    const double gain_db = 3.999843853973347;
    const double q = 0.7071752369554196;
    // The tangent fits the corner frequency to the sample rate, so the curve stays in place when
    // the rate changes.
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / sample_rate);
    const double vh = std::pow(10.0, gain_db / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The cut of the lowest frequencies, which the ear hardly hears as loud.
Biquad low_cut(double sample_rate) {
    const double q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / sample_rate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator sums to zero, so a constant offset in the sound adds nothing once the filter
    // has settled.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double to_lufs(double power) {
    // A power of 0.01 gives -0.691 - 20 = -20.691; zero has no logarithm and takes the silence
    // value.
    return power > 0.0 ? LOUDNESS_OFFSET + 10.0 * std::log10(power) : LoudnessMeter::SILENCE_DB;
}

// The weighted square of each frame, summed over the channels.
std::vector<double> weighted_power(const std::vector<float>& samples, unsigned channels,
                                   unsigned sample_rate) {
    const std::size_t frames = samples.size() / channels;
    std::vector<double> power(frames, 0.0);
    for (unsigned channel = 0; channel < channels; ++channel) {
        // Fresh filters for each channel keep one channel's history out of the next.
        Biquad shelf = high_shelf(sample_rate);
        Biquad cut = low_cut(sample_rate);
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const double y = cut.run(shelf.run(samples[frame * channels + channel]));
            power[frame] += y * y;
        }
    }
    return power;
}

std::vector<double> block_powers(const std::vector<double>& power, unsigned sample_rate) {
    const auto block = static_cast<std::size_t>(BLOCK_SECONDS * sample_rate);
    const auto step = static_cast<std::size_t>(STEP_SECONDS * sample_rate);
    std::vector<double> blocks;
    // At 48 kHz a block is 19200 frames and a step 4800, so one second gives 7 blocks; sound
    // shorter than a block gives none and measures as silent.
    for (std::size_t start = 0; start + block <= power.size(); start += step) {
        double sum = 0.0;
        for (std::size_t frame = start; frame < start + block; ++frame) sum += power[frame];
        blocks.push_back(sum / static_cast<double>(block));
    }
    return blocks;
}

// Averages powers, not decibels, and returns 0 when no block lies above the gate.
double mean_above(const std::vector<double>& blocks, double gate_lufs) {
    double sum = 0.0;
    int count = 0;
    for (const double block : blocks) {
        if (to_lufs(block) <= gate_lufs) continue;
        sum += block;
        ++count;
    }
    return count > 0 ? sum / count : 0.0;
}

}  // namespace

double LoudnessMeter::integrated_lufs(const std::vector<float>& samples, unsigned channels,
                                      unsigned sample_rate) {
    if (channels == 0 || sample_rate == 0) return SILENCE_DB;
    const std::vector<double> blocks =
        block_powers(weighted_power(samples, channels, sample_rate), sample_rate);
    const double ungated = mean_above(blocks, ABSOLUTE_GATE_LUFS);
    if (ungated <= 0.0) return SILENCE_DB;
    // The second gate lies 10 below the first mean but not under -70: a mean of -20 gates at -30,
    // one of -65 still at -70.
    return to_lufs(mean_above(blocks, std::max(ABSOLUTE_GATE_LUFS, to_lufs(ungated) + RELATIVE_GATE_LU)));
}

double LoudnessMeter::peak_dbfs(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    // A peak of 0.5 gives about -6.02.
    return peak > 0.0f ? 20.0 * std::log10(peak) : SILENCE_DB;
}

}  // namespace foldwick
