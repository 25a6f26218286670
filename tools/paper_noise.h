#pragma once

#include <cstdint>

namespace foldwick {

// Seeded noise of our own for the generated paper art: the same seed always
// gives the same values, on every machine, so the art is reproducible.
class PaperNoise {
public:
    explicit PaperNoise(std::uint32_t seed);

    // Smooth value noise in [0, 1] on a grid of unit cells.
    double value(double x, double y) const;
    // Sum of `octaves` layers of value noise, each twice as fine and half as strong, in [0, 1].
    double fractal(double x, double y, int octaves) const;
    // Value noise that repeats every `period_x` cells sideways and `period_y` cells down, in [0, 1].
    double tiled(double x, double y, int period_x, int period_y) const;
    // Fractal noise of tiled layers; each octave doubles the periods, so the sum repeats like the first.
    double tiled_fractal(double x, double y, int period_x, int period_y, int octaves) const;
    // The next number of the seeded sequence, in [0, 1).
    double next();
    // The next number of the seeded sequence, in [low, high).
    double next_between(double low, double high);

private:
    std::uint32_t _seed;
    std::uint64_t _state;

    double lattice(int x, int y) const;
    double interpolated(double x, double y, int period_x, int period_y) const;
};

}  // namespace foldwick
