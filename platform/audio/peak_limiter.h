#pragma once

#include <cstddef>

namespace foldwick {

// Holds every sample of an interleaved float mix within a ceiling. The gain
// drops at once to what the loudest channel of a frame needs, so no peak ever
// passes, and recovers smoothly afterwards; all channels share one gain so the
// stereo picture stays put. Runs on the audio thread and keeps only its envelope.
class PeakLimiter {
public:
    // How long the gain takes to recover by a factor of e after a peak.
    static constexpr double RELEASE_SECONDS = 0.08;

    // A limiter whose ceiling is `ceiling_db` decibels below full scale at `sample_rate` frames a second.
    PeakLimiter(double ceiling_db, unsigned sample_rate);

    // Adapts the recovery to another frame rate.
    void set_sample_rate(unsigned sample_rate);
    // Limits `frames` frames of `channels` interleaved samples in place; non-finite samples become silence.
    void process(float* samples, std::size_t frames, unsigned channels);
    // The ceiling as an amplitude factor.
    float ceiling() const { return _ceiling; }
    // The gain the last processed frame got, 1 when nothing was limited.
    float gain() const;

private:
    void limit_frame(float* frame, unsigned channels);

    float _ceiling;
    float _release = 0.0f;
    float _envelope = 0.0f;
};

}  // namespace foldwick
