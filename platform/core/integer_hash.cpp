#include "platform/core/integer_hash.h"

namespace foldwick {

namespace {

// Keeps a list of zeros from hashing to zero.
constexpr std::uint32_t START = 0x9e3779b9U;

}  // namespace

std::uint32_t IntegerHash::mix(std::uint32_t value) {
    value ^= value >> 16U;
    value *= 0x7feb352dU;
    value ^= value >> 15U;
    value *= 0x846ca68bU;
    value ^= value >> 16U;
    return value;
}

std::uint32_t IntegerHash::of(std::initializer_list<std::int32_t> values) {
    std::uint32_t hash = START;
    for (const std::int32_t value : values) hash = mix(hash ^ static_cast<std::uint32_t>(value));
    return hash;
}

}  // namespace foldwick
