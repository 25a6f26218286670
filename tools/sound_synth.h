#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/core/random_generator.h"

namespace foldwick {

// The building blocks of our sound effects: noise, tones, struck and plucked
// bodies, filters and envelopes, all on mono float samples at one rate. Every
// random choice comes from the seeded generator, so a seed names one sound.
class SoundSynth {
public:
    // Mono samples in [-1, 1] at `RATE`.
    using Samples = std::vector<float>;
    // One mode of a struck body: its frequency as a ratio of the fundamental, loudness and ring time.
    struct Mode {
        double ratio;
        double gain;
        double decay_seconds;
    };

    // Frames a second of every sound.
    static constexpr unsigned RATE = 44100;

    // A synth whose random choices follow `seed`.
    explicit SoundSynth(std::uint64_t seed);

    // Frames in `seconds`.
    static std::size_t frames(double seconds);
    // Silence of that length.
    static Samples silence(double seconds);
    // White noise.
    Samples noise(double seconds);
    // Random clicks of random height, about `per_second` of them: crackle and grain.
    Samples crackle(double seconds, double per_second);
    // A tone gliding exponentially from one frequency to another, with harmonics of falling weight
    // (`brightness` 0 is a sine) and a slight random wobble of `wobble` in pitch.
    Samples glide(double seconds, double from_hz, double to_hz, double brightness = 0.0, double wobble = 0.0);
    // A struck body ringing in `modes` above `hz`.
    static Samples struck(double seconds, double hz, std::initializer_list<Mode> modes);
    // A plucked string or reed of `hz` whose tone darkens by `damping` (0 to 1) each pass.
    Samples pluck(double seconds, double hz, double damping);
    // Stick and slip: a train of impulses whose rate wanders between two rates, as a hinge creaks.
    Samples stick_slip(double seconds, double from_hz, double to_hz);

    // Keeps what lies below `hz` (two one-pole stages).
    static void lowpass(Samples& samples, double hz);
    // Keeps what lies above `hz`.
    static void highpass(Samples& samples, double hz);
    // Keeps a band around a centre that moves exponentially from `from_hz` to `to_hz`.
    static void bandpass(Samples& samples, double from_hz, double to_hz, double q);
    // A quick linear rise over `attack` seconds, then an exponential fall with time constant `decay`.
    static void envelope(Samples& samples, double attack, double decay);
    // A linear fade to silence over the last `seconds`.
    static void fade_out(Samples& samples, double seconds);
    // Multiplies by a slow random swell between `low` and 1, changing about `per_second` times.
    void swell(Samples& samples, double per_second, double low);
    // Adds `part` times `gain` into `into` from `at_seconds` on, growing `into` when needed.
    static void add(Samples& into, const Samples& part, double at_seconds = 0.0, double gain = 1.0);
    // A loop of all but the last `crossfade_seconds` of `samples`: the tail is faded into the head,
    // so that the end runs on into the start without a seam.
    static Samples seamless_loop(const Samples& samples, double crossfade_seconds);

private:
    RandomGenerator _random;
};

}  // namespace foldwick
