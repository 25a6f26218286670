#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace foldwick {

// SHA-256 digests written as lower-case hexadecimal.
class Sha256 {
public:
    static std::string hex_digest(const std::vector<std::uint8_t>& bytes);
    static std::string hex_digest(const std::string& text);
};

}  // namespace foldwick
