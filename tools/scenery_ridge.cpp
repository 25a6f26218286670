/*
 * Builds lines as one row per column, then reads them back with wrapping and interpolation. The
 * builders start from a base row and shape it with noise or humps whose distances are measured
 * around the width, so the last column leads on to the first. Smaller rows are higher, which is
 * why humps are subtracted and the minimum wins where they overlap.
 */
#include "tools/scenery_ridge.h"

#include <algorithm>
#include <cmath>

#include "tools/paper_noise.h"

namespace foldwick {

namespace {

// Cells of the crest's fine jaggedness, in pixels.
constexpr int JAG_CELL = 16;

// Gives the shorter way round between two columns: at a width of 2048, a difference of 2000
// becomes 48. A hump near one edge therefore continues at the other.
double around(double dx, int width) {
    dx = std::fmod(std::fabs(dx), width);
    return std::min(dx, width - dx);
}

// The small unevenness of a hand-cut crest.
void add_jag(std::vector<double>& rows, const PaperNoise& noise, double jag) {
    const int width = static_cast<int>(rows.size());
    // The noise can repeat at the seam only after a whole number of cells: 2048 columns give 128.
    // Other widths pass 0.
    const int period = width % JAG_CELL == 0 ? width / JAG_CELL : 0;
    for (int x = 0; x < width; ++x) {
        rows[x] += jag * (2.0 * noise.tiled_fractal(1.0 * x / JAG_CELL, 7.5, period, 0, 3) - 1.0);
    }
}

}  // namespace

SceneryRidge::SceneryRidge(std::vector<double> rows) : _rows(std::move(rows)) {}

SceneryRidge SceneryRidge::rolling(int width, double base, double amplitude, int waves, std::uint32_t seed) {
    const PaperNoise noise(seed);
    const double cell = static_cast<double>(width) / waves;
    std::vector<double> rows(width);
    for (int x = 0; x < width; ++x) {
        // Dividing by the cell makes the width span exactly `waves` noise cells, the period
        // passed. Its second coordinate differs from that in `add_jag`, so the jaggedness doesn't
        // copy the swells.
        rows[x] = base - amplitude * (2.0 * noise.tiled_fractal(x / cell, 3.5, waves, 0, 3) - 1.0);
    }
    add_jag(rows, noise, 1.5);
    return SceneryRidge(std::move(rows));
}

SceneryRidge SceneryRidge::peaks(int width, double base, double height, int count, double jag,
                                 std::uint32_t seed) {
    PaperNoise noise(seed);
    std::vector<double> rows(width, base);
    const double spacing = static_cast<double>(width) / count;
    for (int i = 0; i < count; ++i) {
        const double centre = (i + noise.next_between(0.2, 0.8)) * spacing;
        const double rise = height * noise.next_between(0.45, 1.0);
        const double half = spacing * noise.next_between(0.8, 1.5);
        // Slightly different flanks keep the range from looking like a row of tents.
        const double skew = noise.next_between(-0.25, 0.25);
        for (int x = 0; x < width; ++x) {
            const double dx = around(x - centre, width);
            // The offset keeps the argument positive. With a width of 2048 and a centre of 1000,
            // column 1010 gives 1034, above 1024, and takes 1 + skew; column 990 gives 1014 and
            // takes 1 - skew.
            const bool left = std::fmod(x - centre + 1.5 * width, width) > 0.5 * width;
            const double reach = half * (left ? 1.0 + skew : 1.0 - skew);
            const double t = std::max(0.0, 1.0 - dx / reach);
            // The flank steepens toward the summit: halfway up its reach it has only about 39% of
            // the rise.
            rows[x] = std::min(rows[x], base - rise * t * (0.55 + 0.45 * t));
        }
    }
    add_jag(rows, noise, jag);
    return SceneryRidge(std::move(rows));
}

SceneryRidge SceneryRidge::puffs(int width, double base, double radius, int count, std::uint32_t seed) {
    PaperNoise noise(seed);
    std::vector<double> rows(width, base);
    const double spacing = static_cast<double>(width) / count;
    for (int i = 0; i < count; ++i) {
        const double centre = (i + noise.next_between(0.0, 1.0)) * spacing;
        const double r = radius * noise.next_between(0.6, 1.3);
        // The circle's centre lies below the base, so a hump shows 0.4 to 0.9 of its radius.
        const double middle = base + r * noise.next_between(0.1, 0.6);
        for (int x = 0; x < width; ++x) {
            const double dx = around(x - centre, width);
            if (dx < r) rows[x] = std::min(rows[x], middle - std::sqrt(r * r - dx * dx));
        }
    }
    return SceneryRidge(std::move(rows));
}

double SceneryRidge::at(double x) const {
    const int width = static_cast<int>(_rows.size());
    // `fmod` keeps the sign of its argument, so -3 needs the added width to become 2045. The
    // second `fmod` brings values that were already positive back into range.
    const double wrapped = std::fmod(std::fmod(x, width) + width, width);
    const int left = static_cast<int>(wrapped);
    const double t = wrapped - left;
    return _rows[left] * (1.0 - t) + _rows[(left + 1) % width] * t;
}

SceneryRidge SceneryRidge::shifted(double rows) const {
    std::vector<double> moved = _rows;
    for (double& row : moved) row += rows;
    return SceneryRidge(std::move(moved));
}

std::function<double(double)> SceneryRidge::line() const {
    // The function holds its own copy of the rows, so it stays valid after the ridge is gone.
    return [ridge = *this](double x) { return ridge.at(x); };
}

}  // namespace foldwick
