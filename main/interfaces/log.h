#pragma once

#include <string_view>

namespace foldwick {

// The platform's developer log; the player never sees it.
class Log {
public:
    virtual ~Log() = default;
    // Records one Czech warning line.
    virtual void warning(std::string_view text) = 0;
};

}  // namespace foldwick
