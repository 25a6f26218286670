/*
 * Compares a grid with the copy kept from the last call and gathers the differing rows into runs.
 */
#include "view/changed_rows.h"

#include <algorithm>
#include <cstring>

namespace foldwick {

std::vector<ChangedRows::Run> ChangedRows::take(const TerrainMask& mask, int below) {
    std::vector<Run> runs;
    const std::size_t row_bytes = static_cast<std::size_t>(mask.width()) * TerrainMask::BYTES_PER_PIXEL;
    // A grid of another size counts as changed in every row.
    const bool comparable = _seen.width() == mask.width() && _seen.height() == mask.height();
    for (int y = 0; y < mask.height(); ++y) {
        if (comparable &&
            (mask.shares_row_with(_seen, y) || std::memcmp(mask.row(y), _seen.row(y), row_bytes) == 0)) {
            continue;
        }
        const int last = std::min(y + below, mask.height() - 1);
        // With `below` 2, a change in row 3 gives 3 to 5; one in row 6 touches that run and
        // extends it to 8.
        if (!runs.empty() && y <= runs.back().last + 1)
            runs.back().last = std::max(runs.back().last, last);
        else
            runs.push_back({y, last});
    }
    _seen = mask;
    return runs;
}

}  // namespace foldwick
