#pragma once

#include <cstdint>

namespace foldwick {

// A small seeded generator (PCG32, XSH-RR) for the presentation: particles,
// sound choice and pitch. The same seed gives the same sequence on every
// system and compiler; the simulation never uses it.
class RandomGenerator {
public:
    // The stream every seed selects; fixed so a seed alone names a sequence.
    static constexpr std::uint64_t STREAM = 54;

    // A generator seeded with 0.
    RandomGenerator() { seed(0); }
    // A generator seeded with `seed`.
    explicit RandomGenerator(std::uint64_t value) { seed(value); }

    // Starts the sequence of `value` over.
    void seed(std::uint64_t value);
    // The next whole number, uniform over 0 .. 2^32 - 1.
    std::uint32_t next_u32();
    // The next real, uniform over [0, 1).
    double uniform();
    // The next real, uniform over [low, high) (over [high, low) when reversed).
    double uniform(double low, double high);

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

}  // namespace foldwick
