/*
 * Limits a mix in place, one frame at a time. The loudest channel feeds a decaying envelope, and
 * the ceiling divided by that envelope is the factor for the whole frame. The envelope carries
 * over between calls, so where a mix is cut into blocks does not change the result.
 */
#include "platform/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/decibels.h"

namespace foldwick {

PeakLimiter::PeakLimiter(double ceiling_db, unsigned sample_rate)
    : _ceiling(static_cast<float>(Decibels::to_gain(ceiling_db))) {
    set_sample_rate(sample_rate);
}

void PeakLimiter::set_sample_rate(unsigned sample_rate) {
    // At least one frame a second, so a zero rate cannot divide by zero.
    const double frames = RELEASE_SECONDS * std::max(sample_rate, 1u);
    // At 48000 Hz the release spans 3840 frames, so the envelope keeps about 0.99974 of itself per
    // frame.
    _release = static_cast<float>(std::exp(-1.0 / frames));
}

void PeakLimiter::process(float* samples, std::size_t frames, unsigned channels) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
        limit_frame(samples + frame * channels, channels);
    }
}

float PeakLimiter::gain() const { return _envelope > _ceiling ? _ceiling / _envelope : 1.0f; }

void PeakLimiter::limit_frame(float* frame, unsigned channels) {
    float peak = 0.0f;
    for (unsigned channel = 0; channel < channels; ++channel) {
        // A single NaN would otherwise hold the envelope, and the mix, forever.
        if (!std::isfinite(frame[channel])) frame[channel] = 0.0f;
        peak = std::max(peak, std::fabs(frame[channel]));
    }
    _envelope = std::max(peak, _envelope * _release);
    const float factor = gain();
    for (unsigned channel = 0; channel < channels; ++channel) {
        // The clamp only catches rounding in the last bit of the division.
        frame[channel] = std::clamp(frame[channel] * factor, -_ceiling, _ceiling);
    }
}

}  // namespace foldwick
