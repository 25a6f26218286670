#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "main/interfaces/log.h"

namespace foldwick::test {

// A log that keeps every warning, in order.
class RecordingLog : public Log {
public:
    void warning(std::string_view text) override { warnings.emplace_back(text); }
    std::vector<std::string> warnings;
};

}  // namespace foldwick::test
