/*
 * Writes each warning by its length, needing no terminating null, then flushes it.
 */
#include "platform/core/standard_error_log.h"

#include <cstdio>

namespace foldwick {

void StandardErrorLog::warning(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace foldwick
