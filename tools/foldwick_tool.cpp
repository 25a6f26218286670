#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "tools/level_tool.h"

namespace {

// The difficulty measure takes and drops thousands of level snapshots of a few
// megabytes each. By default the allocator hands such blocks straight back to
// the system, and every new snapshot then pays for fresh, zeroed pages.
void keep_freed_snapshots() {
#if defined(__GLIBC__)
    constexpr int LARGEST_MMAP_THRESHOLD = 32 << 20;
    constexpr int KEPT_BYTES = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, LARGEST_MMAP_THRESHOLD);
    mallopt(M_TRIM_THRESHOLD, KEPT_BYTES);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    keep_freed_snapshots();
    return foldwick::LevelTool::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
