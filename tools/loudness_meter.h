#pragma once

#include <vector>

namespace foldwick {

// Measures how loud a piece of sound is the way broadcast loudness is measured: the channels
// weighted by the ear's K curve, in 400 ms blocks every 100 ms, quiet blocks gated away.
class LoudnessMeter {
public:
    // What fully silent sound measures, in LUFS and in dBFS.
    static constexpr double SILENCE_DB = -120.0;

    // The integrated loudness in LUFS of interleaved `samples` of `channels` channels.
    static double integrated_lufs(const std::vector<float>& samples, unsigned channels, unsigned sample_rate);
    // The largest sample's level in dBFS.
    static double peak_dbfs(const std::vector<float>& samples);
};

}  // namespace foldwick
