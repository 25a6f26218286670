/*
 * Checks how ChangedRows finds the grid rows that differ from the mask it last saw. A call to
 * reset stores the starting point, and take compares a later mask with it, returns runs of first
 * and last row, both included, and makes that mask the new starting point.
 */
#include "view/changed_rows.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "support/terrain_paint.h"

namespace foldwick {
namespace {

using Runs = std::vector<ChangedRows::Run>;

TEST(ChangedRowsTest, FindsTheChangedRowsGrownAndMergedWhereTheyTouch) {
    struct Case {
        const char* name;
        std::function<void(TerrainMask&)> change;
        int below;
        Runs expected;
    };
    const Case cases[] = {
        {"nothing changed", [](TerrainMask&) {}, 0, {}},
        {"a carved block", [](TerrainMask& mask) { mask.erase_rect(4, 20, 6, 3); }, 0, {{20, 22}}},
        {"grown below", [](TerrainMask& mask) { mask.erase_rect(4, 20, 6, 3); }, 2, {{20, 24}}},
        {"grown below, clipped to the grid",
         [](TerrainMask& mask) { mask.erase_rect(0, 38, 4, 2); },
         2,
         {{38, 39}}},
        {"two apart",
         [](TerrainMask& mask) {
             mask.erase_rect(0, 12, 4, 1);
             mask.erase_rect(0, 30, 4, 1);
         },
         2,
         {{12, 14}, {30, 32}}},
        {"two merged by growing",
         [](TerrainMask& mask) {
             // Growing by two turns rows 12 and 15 into 12 to 14 and 15 to 17. They touch without
             // overlapping, and still become one run.
             mask.erase_rect(0, 12, 4, 1);
             mask.erase_rect(0, 15, 4, 1);
         },
         2,
         {{12, 17}}},
        {"a brick row laid in the air", [](TerrainMask& mask) { mask.add_brick_row(2, 8, 5); }, 0, {{5, 5}}},
    };
    for (const Case& c : cases) {
        TerrainMask mask(16, 40);
        // Solid ground fills rows 10 to 39, the last row of the grid, so the brick row at 5 lies
        // in the air.
        test::paint_rect(mask, 0, 10, 16, 30);
        ChangedRows rows;
        rows.reset(mask);
        c.change(mask);
        EXPECT_EQ(rows.take(mask, c.below), c.expected) << c.name;
        EXPECT_TRUE(rows.take(mask, c.below).empty()) << c.name << ": the changes were taken";
    }
}

TEST(ChangedRowsTest, AGridOfAnotherSizeChangedEverywhere) {
    ChangedRows rows;
    // This mask is a temporary, gone before take runs, so the comparison rests on what reset kept.
    rows.reset(TerrainMask(8, 8));
    EXPECT_EQ(rows.take(TerrainMask(8, 5)), (Runs{{0, 4}}));
}

}  // namespace
}  // namespace foldwick
