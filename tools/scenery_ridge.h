#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace foldwick {

// The top (or bottom) line of a strip of scenery: one row per image column,
// repeating every `width` columns so the strip tiles sideways.
class SceneryRidge {
public:
    // Rolling hills around row `base`, `waves` gentle swells across the width.
    static SceneryRidge rolling(int width, double base, double amplitude, int waves, std::uint32_t seed);
    // A range of `count` pointed peaks rising up to `height` above row `base`, with a jagged crest.
    static SceneryRidge peaks(int width, double base, double height, int count, double jag,
                              std::uint32_t seed);
    // A puffed line of round humps, as the top of a cloud bank or a bush row.
    static SceneryRidge puffs(int width, double base, double radius, int count, std::uint32_t seed);

    // The row at column `x`, wrapping around the width.
    double at(double x) const;
    // This line moved `rows` down.
    SceneryRidge shifted(double rows) const;
    // The line as a function, for the shape builders.
    std::function<double(double)> line() const;

private:
    std::vector<double> _rows;

    explicit SceneryRidge(std::vector<double> rows);
};

}  // namespace foldwick
