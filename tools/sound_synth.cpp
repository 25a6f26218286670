/*
 * Generates and shapes sample buffers at `RATE`. Generators return a new buffer, while filters,
 * envelopes and `add` change theirs in place. The noise-based members draw from one seeded random
 * source, so the same seed and the same order of calls are needed to repeat a sound. Sums are not
 * limited here, so layers can add up beyond the range of -1 to 1.
 */
#include "tools/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace foldwick {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// The share of the remaining distance to the input that the filter covers in one frame; it nears 1
// as the cutoff rises.
double one_pole_coefficient(double hz) { return 1.0 - std::exp(-TWO_PI * hz / SoundSynth::RATE); }

}  // namespace

SoundSynth::SoundSynth(std::uint64_t seed) : _random(seed) {}

std::size_t SoundSynth::frames(double seconds) {
    // Negative times count as zero, and adding 0.5 rounds to the nearest frame.
    return static_cast<std::size_t>(std::max(0.0, seconds) * RATE + 0.5);
}

SoundSynth::Samples SoundSynth::silence(double seconds) { return Samples(frames(seconds), 0.0f); }

SoundSynth::Samples SoundSynth::noise(double seconds) {
    Samples samples(frames(seconds));
    for (float& sample : samples) sample = static_cast<float>(_random.uniform(-1.0, 1.0));
    return samples;
}

SoundSynth::Samples SoundSynth::crackle(double seconds, double per_second) {
    Samples samples(frames(seconds), 0.0f);
    // Every frame is an independent draw, so `per_second` is an average and pulses are unevenly
    // spaced.
    const double chance = per_second / RATE;
    for (float& sample : samples) {
        if (_random.uniform() < chance) sample = static_cast<float>(_random.uniform(-1.0, 1.0));
    }
    return samples;
}

SoundSynth::Samples SoundSynth::glide(double seconds, double from_hz, double to_hz, double brightness,
                                      double wobble) {
    Samples samples(frames(seconds));
    const int harmonics = brightness > 0.0 ? 8 : 1;
    // Drawn even when `wobble` is 0, so turning the wobble on or off leaves later random draws
    // unchanged.
    const double wobble_phase = _random.uniform(0.0, TWO_PI);
    double phase = 0.0;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const double t = static_cast<double>(index) / std::max<std::size_t>(1, samples.size() - 1);
        // The pitch moves by equal ratios, so halfway from 420 to 660 Hz it is about 526 Hz, not
        // 540. Both ends must be above zero.
        const double hz = from_hz * std::pow(to_hz / from_hz, t) *
                          (1.0 + wobble * std::sin(wobble_phase + TWO_PI * 7.0 * index / RATE));
        // Summing the phase frame by frame keeps the wave continuous while the frequency changes.
        phase += TWO_PI * hz / RATE;
        double value = 0.0;
        double weight_sum = 0.0;
        for (int harmonic = 1; harmonic <= harmonics; ++harmonic) {
            // Harmonics above the band would fold back as hiss.
            if (hz * harmonic > RATE / 2.5) break;
            const double weight = std::pow(brightness, harmonic - 1);
            value += weight * std::sin(phase * harmonic);
            weight_sum += weight;
        }
        // Dividing by the weights actually used keeps the value within -1 to 1 even when upper
        // harmonics were left out. It needs a fundamental no higher than `RATE / 2.5`, so that at
        // least one weight is counted.
        samples[index] = static_cast<float>(value / weight_sum);
    }
    return samples;
}

SoundSynth::Samples SoundSynth::struck(double seconds, double hz, std::initializer_list<Mode> modes) {
    Samples samples(frames(seconds), 0.0f);
    for (const Mode& mode : modes) {
        const double step = TWO_PI * hz * mode.ratio / RATE;
        // A mode at or above half the sample rate would fold back to a wrong, lower pitch, so it
        // is left out.
        if (step >= std::numbers::pi) continue;
        for (std::size_t index = 0; index < samples.size(); ++index) {
            const double t = static_cast<double>(index) / RATE;
            samples[index] +=
                static_cast<float>(mode.gain * std::exp(-t / mode.decay_seconds) * std::sin(step * index));
        }
    }
    return samples;
}

SoundSynth::Samples SoundSynth::pluck(double seconds, double hz, double damping) {
    // The noise line is replayed once per period, and its length sets the pitch. Whole frames
    // only, so the pitch is approximate.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(RATE / hz));
    Samples line = noise(static_cast<double>(period) / RATE);
    Samples samples(frames(seconds));
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const std::size_t at = index % period;
        const float next = line[(at + 1) % period];
        samples[index] = line[at];
        // Each pass blends a sample with its neighbour, which wears off high frequencies first:
        // damping 0.4 mixes 0.8 of the sample with 0.2 of the next. The factor 0.996 makes the
        // whole tone die away as well.
        line[at] = static_cast<float>((1.0 - damping * 0.5) * line[at] + damping * 0.5 * next) * 0.996f;
    }
    return samples;
}

SoundSynth::Samples SoundSynth::stick_slip(double seconds, double from_hz, double to_hz) {
    Samples samples(frames(seconds), 0.0f);
    // Starting at zero puts the first pulse on the very first frame.
    double until_next = 0.0;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const double t = static_cast<double>(index) / samples.size();
        // The rate eases along a half cosine: from 35 to 90 Hz it passes 62.5 halfway and levels
        // off at both ends.
        const double hz = from_hz + (to_hz - from_hz) * (0.5 - 0.5 * std::cos(std::numbers::pi * t));
        until_next -= 1.0;
        if (until_next > 0.0) continue;
        samples[index] = static_cast<float>(_random.uniform(0.6, 1.0));
        // Varying each gap by up to 20 percent keeps the pulses from sounding like a steady tone.
        until_next = RATE / hz * _random.uniform(0.8, 1.2);
    }
    return samples;
}

void SoundSynth::lowpass(Samples& samples, double hz) {
    const double a = one_pole_coefficient(hz);
    // Two passes double the steepness of a single one; each starts from a state of zero.
    for (int stage = 0; stage < 2; ++stage) {
        double state = 0.0;
        for (float& sample : samples) sample = static_cast<float>(state += a * (sample - state));
    }
}

void SoundSynth::highpass(Samples& samples, double hz) {
    // What the low-pass keeps is taken away from the original, so a copy is needed before
    // filtering in place.
    Samples low = samples;
    lowpass(low, hz);
    for (std::size_t index = 0; index < samples.size(); ++index) samples[index] -= low[index];
}

// A resonant band-pass of constant peak gain, its coefficients worked out anew each frame.
void SoundSynth::bandpass(Samples& samples, double from_hz, double to_hz, double q) {
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const double t = static_cast<double>(index) / std::max<std::size_t>(1, samples.size() - 1);
        // The centre moves by equal ratios and is held below half the sample rate, where the
        // filter would no longer work.
        const double hz = std::min(from_hz * std::pow(to_hz / from_hz, t), RATE * 0.45);
        const double w = TWO_PI * hz / RATE;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        const double x0 = samples[index];
        const double y0 = (alpha * x0 - alpha * x2 + 2.0 * std::cos(w) * y1 - (1.0 - alpha) * y2) / a0;
        // The older values must be shifted first, or both delays would hold the same sample.
        x2 = x1;
        x1 = x0;
        y2 = y1;
        y1 = y0;
        samples[index] = static_cast<float>(y0);
    }
}

void SoundSynth::envelope(Samples& samples, double attack, double decay) {
    // An attack of at least one frame avoids a division by zero. Frame 0 is scaled to zero in any
    // case, so a sound starts from silence.
    const double attack_frames = std::max(1.0, attack * RATE);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const double t = static_cast<double>(index);
        const double rise = std::min(1.0, t / attack_frames);
        // `decay` is a time constant, not a length: that many seconds after the attack the level
        // is at about 37 percent, and after three times as long at 5.
        const double fall = t < attack_frames ? 1.0 : std::exp(-(t - attack_frames) / (decay * RATE));
        samples[index] = static_cast<float>(samples[index] * rise * fall);
    }
}

void SoundSynth::fade_out(Samples& samples, double seconds) {
    const std::size_t length = std::min(samples.size(), frames(seconds));
    for (std::size_t index = 0; index < length; ++index) {
        // Counts back from the end, so the last sample is multiplied by exactly zero.
        samples[samples.size() - 1 - index] *= static_cast<float>(index) / length;
    }
}

void SoundSynth::swell(Samples& samples, double per_second, double low) {
    const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(RATE / per_second));
    double from = _random.uniform(low, 1.0);
    double to = _random.uniform(low, 1.0);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        // The first pair of levels is already drawn, so frame 0 must not draw again. Passing `to`
        // on as `from` joins the segments without a jump.
        if (index % step == 0 && index > 0) {
            from = to;
            to = _random.uniform(low, 1.0);
        }
        const double t = static_cast<double>(index % step) / step;
        // The eased curve is flat at both ends, so the level changes direction without a corner.
        const double eased = t * t * (3.0 - 2.0 * t);
        samples[index] = static_cast<float>(samples[index] * (from + (to - from) * eased));
    }
}

void SoundSynth::add(Samples& into, const Samples& part, double at_seconds, double gain) {
    const std::size_t start = frames(at_seconds);
    // The target grows with silence to hold the whole part and is never shortened, so a part may
    // start beyond its end.
    if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0f);
    for (std::size_t index = 0; index < part.size(); ++index) {
        into[start + index] += static_cast<float>(part[index] * gain);
    }
}

// Equal-power weights keep noise textures as loud through the seam as around it.
SoundSynth::Samples SoundSynth::seamless_loop(const Samples& samples, double crossfade_seconds) {
    // Limiting the fade to half the input keeps the faded head and the tail from overlapping.
    const std::size_t fade = std::min(frames(crossfade_seconds), samples.size() / 2);
    const std::size_t length = samples.size() - fade;
    Samples loop(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t index = 0; index < fade; ++index) {
        const double t = (index + 0.5) / fade;
        const double in = std::sin(t * std::numbers::pi / 2.0);
        const double out = std::cos(t * std::numbers::pi / 2.0);
        // The first frame is almost entirely `samples[length]`, the frame that followed the loop's
        // last one in the input, so playback runs on smoothly across the seam and then moves over
        // to the head.
        loop[index] = static_cast<float>(loop[index] * in + samples[length + index] * out);
    }
    return loop;
}

}  // namespace foldwick
