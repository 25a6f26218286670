/*
 * Makes two kinds of numbers from one seed. value, tiled and their fractal sums hash the corners
 * of a grid cell and blend them, so a point gives the same result whenever it is asked for. next
 * and next_between step through a sequence kept in _state, so there the order of calls decides the
 * result.
 */
#include "tools/paper_noise.h"

#include <cmath>

namespace foldwick {

namespace {

std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

double blend(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// Adding 1 in 64 bits keeps seed 0 from starting at state 0 and the largest seed from wrapping
// round to it.
PaperNoise::PaperNoise(std::uint32_t seed) : _seed(seed), _state(0x9e3779b97f4a7c15ULL * (seed + 1ULL)) {}

double PaperNoise::lattice(int x, int y) const {
    const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 0x8da6b343U ^
                                mix(static_cast<std::uint32_t>(y) * 0xd8163841U ^ _seed));
    return static_cast<double>(h) / 4294967295.0;
}

double PaperNoise::value(double x, double y) const { return interpolated(x, y, 0, 0); }

double PaperNoise::tiled(double x, double y, int period_x, int period_y) const {
    return interpolated(x, y, period_x, period_y);
}

// A period of 0 leaves that direction unwrapped.
double PaperNoise::interpolated(double x, double y, int period_x, int period_y) const {
    // The second modulo is for negative cells: with period 8, -1 % 8 is -1 and becomes 7. The
    // right neighbour of cell 7 is cell 0, which joins the edges.
    const auto wrap = [](int i, int period) { return period > 0 ? ((i % period) + period) % period : i; };
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const int left = wrap(ix, period_x);
    const int right = wrap(ix + 1, period_x);
    const int up = wrap(iy, period_y);
    const int down = wrap(iy + 1, period_y);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = blend(lattice(left, up), lattice(right, up), tx);
    const double bottom = blend(lattice(left, down), lattice(right, down), tx);
    return blend(top, bottom, ty);
}

double PaperNoise::fractal(double x, double y, int octaves) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Offsetting each octave keeps their lattice points from lining up.
        sum += weight * value(x + octave * 17.3, y - octave * 9.1);
        total += weight;
        x *= 2.0;
        y *= 2.0;
        weight *= 0.5;
    }
    // Dividing by the weights keeps the sum within 0 to 1: three octaves weigh 1 + 0.5 + 0.25 =
    // 1.75. octaves must be at least 1, or this is 0 / 0.
    return sum / total;
}

double PaperNoise::tiled_fractal(double x, double y, int period_x, int period_y, int octaves) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * tiled(x + octave * 17.3, y - octave * 9.1, period_x, period_y);
        total += weight;
        x *= 2.0;
        y *= 2.0;
        period_x *= 2;
        period_y *= 2;
        weight *= 0.5;
    }
    return sum / total;
}

double PaperNoise::next() {
    // splitmix64: a tiny, well-mixed sequence that needs no library.
    _state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // Keeps the upper 53 bits, which a double holds exactly, and divides by 2^53, so 1 is never
    // reached.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

double PaperNoise::next_between(double low, double high) { return low + (high - low) * next(); }

}  // namespace foldwick
