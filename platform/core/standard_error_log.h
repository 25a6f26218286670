#pragma once

#include <string_view>

#include "main/interfaces/log.h"

namespace foldwick {

// The developer log on the standard error stream, one warning per line.
class StandardErrorLog : public Log {
public:
    // Writes `text` and a line break to the standard error stream.
    void warning(std::string_view text) override;
};

}  // namespace foldwick
