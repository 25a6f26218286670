#pragma once

#include <cstdint>
#include <initializer_list>

namespace foldwick {

// A fast, well-mixing hash of whole numbers for presentation noise (jitter,
// variation by id). The same numbers give the same value everywhere.
class IntegerHash {
public:
    // Mixes one 32-bit value so that every input bit moves about half the output bits.
    static std::uint32_t mix(std::uint32_t value);
    // The hash of the numbers in order: (1, 2) and (2, 1) differ.
    static std::uint32_t of(std::initializer_list<std::int32_t> values);
};

}  // namespace foldwick
