#pragma once

#include <cstdint>

namespace foldwick {

// The frames a looping sound repeats: from `begin` up to, not including, `end`.
struct LoopRegion {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;

    // Both bounds alike.
    bool operator==(const LoopRegion&) const = default;
};

}  // namespace foldwick
