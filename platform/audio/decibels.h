#pragma once

#include <cmath>

namespace foldwick {

// Conversions between decibels and amplitude factors.
class Decibels {
public:
    // The amplitude factor of a level in decibels (0 dB is 1, −6 dB about one half).
    static double to_gain(double db) { return std::pow(10.0, db / 20.0); }
};

}  // namespace foldwick
