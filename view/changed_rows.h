#pragma once

#include <vector>

#include "sim/terrain_mask.h"

namespace foldwick {

// Finds the rows of a terrain grid that changed since a view last looked, by comparing with a copy that
// shares the unchanged rows' storage, so that the view colours and uploads only those rows.
class ChangedRows {
public:
    // Rows `first` to `last`, both included.
    struct Run {
        int first = 0;
        int last = 0;
        bool operator==(const Run&) const = default;
    };

    // Remembers `mask` as seen.
    void reset(const TerrainMask& mask) { _seen = mask; }
    // The runs of rows of `mask` that differ from the grid seen last, each grown by `below` rows (within
    // the grid) and merged where they touch, top to bottom; then remembers `mask`.
    std::vector<Run> take(const TerrainMask& mask, int below = 0);

private:
    TerrainMask _seen{1, 1};
};

}  // namespace foldwick
