/*
 * Each draw advances a 64-bit state linearly and scrambles the old state into 32 bits.
 */
#include "platform/core/random_generator.h"

namespace foldwick {

namespace {

constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
constexpr double TWO_TO_MINUS_32 = 1.0 / 4294967296.0;

}  // namespace

void RandomGenerator::seed(std::uint64_t value) {
    _state = 0;
    // The increment must be odd for the state to run through its full period.
    _increment = (STREAM << 1U) | 1U;
    next_u32();
    _state += value;
    next_u32();
}

std::uint32_t RandomGenerator::next_u32() {
    const std::uint64_t old = _state;
    _state = old * MULTIPLIER + _increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    // The mask keeps the left shift below 32 when the rotation is 0.
    return (shifted >> rotation) | (shifted << ((32U - rotation) & 31U));
}

double RandomGenerator::uniform() { return static_cast<double>(next_u32()) * TWO_TO_MINUS_32; }

double RandomGenerator::uniform(double low, double high) { return low + (high - low) * uniform(); }

}  // namespace foldwick
