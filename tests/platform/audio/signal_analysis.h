#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "disk_audio.h"

namespace foldwick::test {

// One channel of a captured mix.
inline std::vector<float> channel(const std::vector<StereoFrame>& frames, bool left) {
    std::vector<float> samples;
    samples.reserve(frames.size());
    for (const StereoFrame& frame : frames) samples.push_back(left ? frame.left : frame.right);
    return samples;
}

// The largest magnitude.
inline float peak(const std::vector<float>& samples) {
    float result = 0.0f;
    for (float sample : samples) result = std::max(result, std::fabs(sample));
    return result;
}

// The sum of squares.
inline double energy(const std::vector<float>& samples) {
    double result = 0.0;
    for (float sample : samples) result += double{sample} * sample;
    return result;
}

// The samples from the first to the last one that is not silent.
inline std::vector<float> sounding(const std::vector<float>& samples) {
    const auto first =
        std::find_if(samples.begin(), samples.end(), [](float sample) { return sample != 0.0f; });
    const auto last =
        std::find_if(samples.rbegin(), samples.rend(), [](float sample) { return sample != 0.0f; });
    if (first == samples.end()) return {};
    return {first, last.base()};
}

// The frequency of a tone from its sign changes, in cycles per `rate` samples.
inline double tone_frequency(const std::vector<float>& samples, unsigned rate) {
    std::size_t changes = 0;
    for (std::size_t index = 1; index < samples.size(); ++index) {
        if ((samples[index - 1] < 0.0f) != (samples[index] < 0.0f)) ++changes;
    }
    return samples.empty() ? 0.0 : changes / 2.0 * rate / samples.size();
}

// A sine tone as 16-bit frames.
inline std::vector<std::int16_t> sine(double frequency, double seconds, double amplitude, unsigned rate) {
    std::vector<std::int16_t> frames(static_cast<std::size_t>(seconds * rate));
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const double value = amplitude * 32768.0 * std::sin(2.0 * M_PI * frequency * index / rate);
        frames[index] = static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
    }
    return frames;
}

}  // namespace foldwick::test
