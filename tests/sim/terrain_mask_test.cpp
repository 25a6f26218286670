/*
 * Checks TerrainMask, a grid whose cells take four bytes each, by drawing small masks from text,
 * running one query or change on them and comparing the result with text again. mask_from turns
 * characters into paint, brick and erase calls, and picture reads the raw bytes back into the same
 * characters, so a test's start and expected end are both readable rows. Most tests walk a table
 * of named cases and put the case name in the failure message. Tests of changes also watch the
 * version counter, which must be read after the mask is built because building raises it.
 */
#include "sim/terrain_mask.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/terrain_paint.h"

namespace foldwick {

// Kinds by number in test names and messages rather than as raw bytes.
void PrintTo(TerrainMask::Kind kind, std::ostream* os) { *os << "kind " << static_cast<int>(kind); }

namespace {

using Kind = TerrainMask::Kind;
using Special = TerrainMask::Special;

// The four bytes of one cell, in storage order.
struct Cell {
    // The member order has to match the byte order, since cell_at fills the struct positionally
    // and the tests write expected cells as plain brace lists such as {255, 0, 255, 1}.
    std::uint8_t solid, steel, brick, special;
    bool operator==(const Cell&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Cell& c) {
        // int{...} makes the bytes print as numbers; a std::uint8_t sent to a stream directly
        // would come out as a character.
        return os << "{" << int{c.solid} << ", " << int{c.steel} << ", " << int{c.brick} << ", "
                  << int{c.special} << "}";
    }
};

// Raw numbers for the fourth byte, written out instead of cast from Special so that the byte tests
// do not depend on the enum. They must agree with the order pinned in
// EnumValuesAndConstantsAreFixed.
constexpr std::uint8_t CODE_WATER = 1;
constexpr std::uint8_t CODE_LAVA = 2;
constexpr std::uint8_t CODE_LEFT = 3;
constexpr std::uint8_t CODE_RIGHT = 4;

Cell cell_at(const TerrainMask& mask, int x, int y) {
    // No bounds check happens here, so x and y must lie inside the grid. Column 3, for example,
    // reads bytes 12 to 15 of its row.
    const std::uint8_t* cell = mask.row(y) + static_cast<std::size_t>(x) * 4;
    return {cell[0], cell[1], cell[2], cell[3]};
}

// One character per cell. Upper case and symbols are solid cells, lower case
// and '~'/'L' are empty ones; '?' marks a cell that breaks the invariants.
//   '#' dirt   'S' steel   '<' '>' one-way   'B' brick   'w' 'v' brick over water / lava
//   '.' empty  '~' water   'L' lava          'l' 'r' erased one-way left / right
char cell_char(const Cell& c) {
    // A flag byte counts as set when it is anything but zero, so a picture cannot tell 255 from
    // another nonzero value. Tests that care about the exact bytes compare Cell values or bytes()
    // instead.
    const bool solid = c.solid != 0;
    const bool steel = c.steel != 0;
    const bool brick = c.brick != 0;
    const std::uint8_t code = c.special;
    if (!solid) {
        // Steel and brick are both forms of solid, so either flag on a cell that is not solid
        // breaks the rules.
        if (steel || brick) return '?';
        // Indexed by the special code, 0 to 4. The size check below turns larger codes into '?'
        // instead of reading past the array.
        constexpr std::array<char, 5> empty_chars = {'.', '~', 'L', 'l', 'r'};
        return code < empty_chars.size() ? empty_chars[code] : '?';
    }
    // Steel excludes both brick and a special code: {255, 255, 0, 0} gives 'S', while {255, 255,
    // 0, 1} gives '?'.
    if (steel) return (brick || code != 0) ? '?' : 'S';
    if (brick) {
        // Brick may cover nothing, water or lava. One-way codes 3 and 4 fall outside the array and
        // give '?', because laying brick has to clear them.
        constexpr std::array<char, 3> brick_chars = {'B', 'w', 'v'};
        return code < brick_chars.size() ? brick_chars[code] : '?';
    }
    // Plain solid cells may carry no code or a one-way code. Codes 1 and 2 map to '?', since
    // liquid belongs to empty cells or lies under brick: {255, 0, 0, 1} is invalid but {255, 0,
    // 255, 1} is 'w'.
    constexpr std::array<char, 5> solid_chars = {'#', '?', '?', '<', '>'};
    return code < solid_chars.size() ? solid_chars[code] : '?';
}

// The whole grid, one text line per row.
std::string picture(const TerrainMask& mask) {
    std::string text;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) text += cell_char(cell_at(mask, x, y));
        // The last row gets its newline too. join ends its rows the same way, and the two strings
        // could not match otherwise.
        text += '\n';
    }
    return text;
}

std::string join(const std::vector<std::string>& rows) {
    std::string text;
    // Must stay in step with picture, which is what this text is compared with.
    for (const auto& row : rows) text += row + '\n';
    return text;
}

void build_cell(TerrainMask& mask, int x, int y, char c) {
    // Paints just one cell. Each such call raises the mask's version, even when the cell ends up
    // unchanged.
    const auto paint = [&](Kind kind) { test::paint_rect(mask, x, y, 1, 1, kind); };
    switch (c) {
        case '#':
            paint(Kind::DIRT);
            break;
        case 'S':
            paint(Kind::STEEL);
            break;
        case '~':
            paint(Kind::WATER);
            break;
        case 'L':
            paint(Kind::LAVA);
            break;
        case '<':
            paint(Kind::ONE_WAY_LEFT);
            break;
        case '>':
            paint(Kind::ONE_WAY_RIGHT);
            break;
        case 'l':
            // No Kind gives an empty cell with a one-way code, so the wall is painted solid first
            // and then erased, which clears the solid byte and leaves the code behind.
            paint(Kind::ONE_WAY_LEFT);
            mask.erase_rect(x, y, 1, 1);
            break;
        case 'r':
            paint(Kind::ONE_WAY_RIGHT);
            mask.erase_rect(x, y, 1, 1);
            break;
        case 'B':
            // Brick has no Kind either and is laid as a row whose two ends are the same column.
            mask.add_brick_row(x, x, y);
            break;
        case 'w':
            // The liquid has to come first. add_brick_row keeps the liquid code under the brick,
            // whereas painting water onto a finished brick would overwrite all four bytes and
            // leave plain water.
            paint(Kind::WATER);
            mask.add_brick_row(x, x, y);
            break;
        case 'v':
            paint(Kind::LAVA);
            mask.add_brick_row(x, x, y);
            break;
        // '.' lands here and leaves the cell as the new mask had it, empty. An unknown character
        // does the same without any error, so a typo in a fixture reads as an empty cell.
        default:
            break;
    }
}

// A mask drawn from the characters of `cell_char`.
TerrainMask mask_from(const std::vector<std::string>& rows) {
    // The first row sets the width, and at(0) throws if there are no rows. Later rows must be at
    // least as long as the first, because their characters are read without a check.
    TerrainMask mask(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) build_cell(mask, x, y, rows[y][x]);
    return mask;
}

// Guards the helpers the other tests lean on. The two rows hold all twelve characters that
// cell_char can return besides '?', so a drawing or reading slip shows up here first.
TEST(TerrainMaskHelpers, MaskFromDrawsEveryCellKind) {
    const std::vector<std::string> rows = {"#S<>Bwv", ".~Llr.."};
    EXPECT_EQ(picture(mask_from(rows)), join(rows));
}

// --- Pixel format -----------------------------------------------------------

TEST(TerrainMaskFormat, EnumValuesAndConstantsAreFixed) {
    // Other tests write 4 and 255 as plain literals, so a change to either constant has to be
    // noticed here.
    EXPECT_EQ(TerrainMask::BYTES_PER_PIXEL, 4);
    EXPECT_EQ(TerrainMask::ON, 255);
    // The position in the list is the expected number. Kind and Special number liquids
    // differently, with water being 3 as a Kind but 1 as a Special, so one cannot simply be cast
    // to the other.
    const std::array<Kind, 7> kinds = {Kind::DIRT, Kind::STEEL,        Kind::ERASE,        Kind::WATER,
                                       Kind::LAVA, Kind::ONE_WAY_LEFT, Kind::ONE_WAY_RIGHT};
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i)
        EXPECT_EQ(static_cast<int>(kinds[i]), i) << "kind #" << i;
    const std::array<Special, 5> specials = {Special::NONE, Special::WATER, Special::LAVA,
                                             Special::ONE_WAY_LEFT, Special::ONE_WAY_RIGHT};
    for (int i = 0; i < static_cast<int>(specials.size()); ++i)
        EXPECT_EQ(static_cast<int>(specials[i]), i) << "special #" << i;
}

TEST(TerrainMaskFormat, CellBytesSitAtRowMajorIndexTimesFour) {
    // Width and height differ so that swapped coordinates would put the bytes in the wrong place.
    TerrainMask mask(5, 4);
    test::paint_rect(mask, 3, 2, 1, 1, Kind::STEEL);
    test::paint_rect(mask, 0, 3, 1, 1, Kind::ONE_WAY_RIGHT);
    const std::vector<std::uint8_t> data = mask.bytes();
    // Has to be an ASSERT: the loop below is only worth running when the buffer has the expected
    // 80 bytes.
    ASSERT_EQ(data.size(), 5u * 4u * 4u);
    // Row 2, column 3 is cell 13, so its bytes start at 52; solid is byte 52 and steel byte 53.
    // The one-way cell is number 15, starting at 60, with its code in byte 63.
    const std::size_t steel = (2 * 5 + 3) * 4;
    const std::size_t one_way = (3 * 5 + 0) * 4;
    // Visits the whole buffer, not just the two painted cells, so a stray write anywhere else
    // fails as well.
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::uint8_t expected = 0;
        if (i == steel || i == steel + 1 || i == one_way) expected = 255;
        if (i == one_way + 3) expected = CODE_RIGHT;
        EXPECT_EQ(data[i], expected) << "byte " << i;
    }
}

// --- Construction -------------------------------------------------------------

struct SizeCase {
    const char* name;
    // The size passed to the constructor; the pair below is the size the mask must report
    // afterwards. A size under one becomes one, each side on its own: -3 by 4 gives 1 by 4.
    int w, h;
    int width, height;
};

TEST(TerrainMaskConstruction, RaisesSizesToOneAndStartsEmpty) {
    const SizeCase cases[] = {
        {"plain", 3, 2, 3, 2},
        {"zero and negative", 0, -5, 1, 1},
        {"negative width", -3, 4, 1, 4},
        {"zero height", 5, 0, 5, 1},
    };
    for (const auto& c : cases) {
        const TerrainMask mask(c.w, c.h);
        EXPECT_EQ(mask.width(), c.width) << "case " << c.name;
        EXPECT_EQ(mask.height(), c.height) << "case " << c.name;
        EXPECT_EQ(mask.version(), 0) << "case " << c.name;
        // Uses the expected sizes, which are at least one, so the product cannot be negative when
        // it becomes a vector length.
        EXPECT_EQ(mask.bytes(), std::vector<std::uint8_t>(c.width * c.height * 4, 0)) << "case " << c.name;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                EXPECT_FALSE(mask.is_solid(x, y)) << "case " << c.name;
                EXPECT_FALSE(mask.is_steel(x, y)) << "case " << c.name;
                EXPECT_EQ(mask.special_at(x, y), Special::NONE) << "case " << c.name;
                EXPECT_EQ(mask.hazard_at(x, y), Special::NONE) << "case " << c.name;
            }
        }
        EXPECT_FALSE(mask.has_solid_in_rect(0, 0, c.width, c.height)) << "case " << c.name;
    }
}

TEST(TerrainMaskCopy, DuplicatesBytesRestartsVersionAndStaysIndependent) {
    TerrainMask source = mask_from({"#S~", "<w."});
    // The source needs a version above zero, or the copy's version of 0 would not show that copy()
    // restarts the count.
    ASSERT_GT(source.version(), 0);
    TerrainMask copy = source.copy();
    EXPECT_EQ(copy.width(), 3);
    EXPECT_EQ(copy.height(), 2);
    EXPECT_EQ(copy.bytes(), source.bytes());
    EXPECT_EQ(copy.version(), 0);

    const int source_version = source.version();
    // Covers the whole grid and changes three cells of the copy, so any storage still tied to the
    // source would show in the source's picture.
    copy.erase_rect(0, 0, 3, 2);
    EXPECT_EQ(picture(source), join({"#S~", "<w."}));
    EXPECT_EQ(source.version(), source_version);
}

// --- Point queries --------------------------------------------------------------

struct EdgeCase {
    const char* name;
    int x, y;
    bool solid, steel;
};

// Copies share the rows neither has changed; every way of changing a cell takes
// the row apart first, whichever of the two changes it.
TEST(TerrainMaskCopy, SharesUnchangedRowsAndNoChangeShowsInTheOther) {
    const std::vector<std::string> rows = {"....", "~...", "#S##", "####"};
    const struct {
        const char* name;
        // The one row the change touches. The other three must still be shared afterwards.
        int changed_row;
        std::function<void(TerrainMask&)> change;
    } cases[] = {
        {"erase_rect", 2, [](TerrainMask& m) { m.erase_rect(0, 2, 1, 1); }},
        {"erase_circle", 3, [](TerrainMask& m) { m.erase_circle(1, 3, 0); }},
        {"add_brick_row", 1, [](TerrainMask& m) { m.add_brick_row(0, 1, 1); }},
        {"paint_polygon", 0,
         [](TerrainMask& m) {
             // At the sample line y = 0.5 the slanted edge crosses at x = 2 and the right edge at
             // x = 4, so columns 2 and 3 turn to steel. Row 1 is sampled at 1.5, below the
             // triangle, and stays shared.
             m.paint_polygon({{0, 0}, {4, 0}, {4, 1}}, Kind::STEEL);
         }},
    };
    for (const auto& c : cases) {
        // Runs each change on the copy and then on the source, because separating rows must work
        // no matter which of the two is written to.
        for (const bool change_source : {false, true}) {
            TerrainMask source = mask_from(rows);
            // Plain copy construction is used here, not copy(). The loop below first confirms that
            // all rows start out shared, without which the later checks would prove little.
            TerrainMask copy = source;
            for (int y = 0; y < 4; ++y)
                EXPECT_TRUE(copy.shares_row_with(source, y)) << c.name << " row " << y;
            c.change(change_source ? source : copy);
            const TerrainMask& changed = change_source ? source : copy;
            const TerrainMask& kept = change_source ? copy : source;
            EXPECT_EQ(picture(kept), join(rows)) << c.name;
            EXPECT_NE(picture(changed), join(rows)) << c.name;
            EXPECT_FALSE(kept == changed) << c.name;
            for (int y = 0; y < 4; ++y) {
                // Demands both halves of the rule: the changed row must be separate, and a mask
                // that took apart more rows than it needed to would fail too.
                EXPECT_EQ(copy.shares_row_with(source, y), y != c.changed_row) << c.name << " row " << y;
            }
        }
    }
}

TEST(TerrainMaskCopy, ChangingNothingKeepsRowsShared) {
    // Steel, empty cells and water are all left alone by the erase calls, so both must return
    // false and must not separate a row just by looking at it.
    const TerrainMask source = mask_from({"S.", "~S"});
    TerrainMask copy = source;
    EXPECT_FALSE(copy.erase_rect(0, 0, 2, 2));
    EXPECT_FALSE(copy.erase_circle(0, 0, 3));
    EXPECT_TRUE(copy.shares_row_with(source, 0));
    EXPECT_TRUE(copy.shares_row_with(source, 1));
    EXPECT_TRUE(copy == source);
}

TEST(TerrainMaskPointQueries, SidesAreSteelWallsAndTopAndBottomAreOpen) {
    // Every cell is steel, so a false answer above or below cannot come from a cell.
    const TerrainMask mask = mask_from({"SSS", "S#S"});
    const EdgeCase cases[] = {
        {"left of row 0", -1, 0, true, true},        {"right of row 1", 3, 1, true, true},
        {"far left", -100, 1, true, true},           {"left, above the grid", -1, -7, true, true},
        {"right, below the grid", 3, 9, true, true}, {"just above", 0, -1, false, false},
        {"just below", 2, 2, false, false},          {"steel inside", 1, 0, true, true},
        {"dirt inside", 1, 1, true, false},
    };
    for (const auto& c : cases) {
        // The side walls take precedence over the open top and bottom: column -1 at row -7 is
        // steel, while column 0 at row -1 is open.
        EXPECT_EQ(mask.is_solid(c.x, c.y), c.solid) << "case " << c.name;
        EXPECT_EQ(mask.is_steel(c.x, c.y), c.steel) << "case " << c.name;
    }
}

struct CellQueryCase {
    const char* name;
    int x, y;
    bool solid;
    Special special;
    Special hazard;
};

TEST(TerrainMaskPointQueries, SpecialIsRawCodeAndHazardOnlyLiquidInEmptyCells) {
    // One row of twelve characters, so column 12 is the first one past the right side. The code
    // and the hazard part ways for brick over liquid and for one-way cells, where special_at still
    // reports the code but hazard_at gives NONE.
    const TerrainMask mask = mask_from({"~L<>lrwvBS#."});
    const CellQueryCase cases[] = {
        {"water", 0, 0, false, Special::WATER, Special::WATER},
        {"lava", 1, 0, false, Special::LAVA, Special::LAVA},
        {"one-way left", 2, 0, true, Special::ONE_WAY_LEFT, Special::NONE},
        {"one-way right", 3, 0, true, Special::ONE_WAY_RIGHT, Special::NONE},
        {"erased one-way left", 4, 0, false, Special::ONE_WAY_LEFT, Special::NONE},
        {"erased one-way right", 5, 0, false, Special::ONE_WAY_RIGHT, Special::NONE},
        {"brick over water", 6, 0, true, Special::WATER, Special::NONE},
        {"brick over lava", 7, 0, true, Special::LAVA, Special::NONE},
        {"brick", 8, 0, true, Special::NONE, Special::NONE},
        {"steel", 9, 0, true, Special::NONE, Special::NONE},
        {"dirt", 10, 0, true, Special::NONE, Special::NONE},
        {"empty", 11, 0, false, Special::NONE, Special::NONE},
        {"left wall", -1, 0, true, Special::NONE, Special::NONE},
        {"right wall", 12, 0, true, Special::NONE, Special::NONE},
        {"above water", 0, -1, false, Special::NONE, Special::NONE},
        {"below water", 0, 1, false, Special::NONE, Special::NONE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mask.is_solid(c.x, c.y), c.solid) << "case " << c.name;
        EXPECT_EQ(mask.special_at(c.x, c.y), c.special) << "case " << c.name;
        EXPECT_EQ(mask.hazard_at(c.x, c.y), c.hazard) << "case " << c.name;
    }
}

// --- Rectangle queries ------------------------------------------------------------

const std::vector<std::string> RECT_FIXTURE = {
    "........", "..#.....", ".....S..", "........", ".<.lr.>.",
};

struct RectCase {
    const char* name;
    // The rectangle spans columns x0 to x0 + w - 1 and rows y0 to y0 + h - 1, and a width or
    // height of zero or less covers nothing.
    int x0, y0, w, h;
    bool solid, steel;
};

TEST(TerrainMaskRectQueries, ClipToTheGridWithoutEdgeWalls) {
    // The fixture has dirt at (2, 1), steel at (5, 2), one-way left at (1, 4) and one-way right at
    // (6, 4), with erased one-way cells at columns 3 and 4 of row 4. A rectangle from y = -5 with
    // height 7 ends at row 1, so it meets the dirt but not the steel.
    const TerrainMask mask = mask_from(RECT_FIXTURE);
    const RectCase cases[] = {
        {"strip left of the grid", -3, 0, 3, 5, false, false},
        {"strip right of the grid", 8, 0, 5, 5, false, false},
        {"above the grid", 0, -5, 8, 5, false, false},
        {"below the grid", 0, 5, 8, 5, false, false},
        {"whole grid", 0, 0, 8, 5, true, true},
        {"far beyond every side", -100, -100, 300, 300, true, true},
        {"from above into row 1", 0, -5, 8, 7, true, false},
        {"zero width", 2, 1, 0, 1, false, false},
        {"zero height", 2, 1, 1, 0, false, false},
        {"negative width", 3, 1, -1, 1, false, false},
        {"negative height", 2, 2, 1, -1, false, false},
        {"the dirt cell", 2, 1, 1, 1, true, false},
        {"ends one column before dirt", 0, 1, 2, 1, false, false},
        {"last column is the dirt", 0, 1, 3, 1, true, false},
        {"stops one row above steel", 5, 0, 1, 2, false, false},
        {"last row is the steel", 5, 0, 1, 3, true, true},
        {"one-way cells are solid", 1, 4, 1, 1, true, false},
        {"erased one-way cells are empty", 3, 4, 2, 1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mask.has_solid_in_rect(c.x0, c.y0, c.w, c.h), c.solid) << "case " << c.name;
        EXPECT_EQ(mask.has_steel_in_rect(c.x0, c.y0, c.w, c.h), c.steel) << "case " << c.name;
    }
}

TEST(TerrainMaskRectQueries, EdgeWallLeftOfGridIsNotFoundByRectangle) {
    // The mask is empty, so the only solid thing is the wall that point queries report. A caller
    // that needs that wall must ask is_solid or is_steel, because the rectangle queries clip it
    // away.
    const TerrainMask mask(6, 4);
    EXPECT_TRUE(mask.is_solid(-1, 0));
    EXPECT_FALSE(mask.has_solid_in_rect(-3, 0, 3, mask.height()));
    EXPECT_FALSE(mask.has_steel_in_rect(-3, 0, 3, mask.height()));
}

struct OneWayCase {
    const char* name;
    // Only whether dir is above zero matters: 5 acts like 1, and 0 acts like -1.
    int x0, y0, w, h, dir;
    bool blocked;
};

TEST(TerrainMaskRectQueries, OneWayAgainstFindsOnlySolidCellsFacingTheWalk) {
    // A one-way cell blocks a walk opposite to its own direction, so '<' stops a walker going
    // right and '>' one going left. The clipped case spans columns -5 to 1 and just reaches the
    // '<' in column 1.
    const TerrainMask mask = mask_from(RECT_FIXTURE);
    const OneWayCase cases[] = {
        {"walking right into left wall", 1, 4, 1, 1, 1, true},
        {"walking left through left wall", 1, 4, 1, 1, -1, false},
        {"walking right through right wall", 6, 4, 1, 1, 1, false},
        {"walking left into right wall", 6, 4, 1, 1, -1, true},
        {"erased left wall, walking right", 3, 4, 1, 1, 1, false},
        {"erased right wall, walking left", 4, 4, 1, 1, -1, false},
        {"dirt is no one-way wall", 2, 1, 1, 1, 1, false},
        {"any positive dir counts as right", 1, 4, 1, 1, 5, true},
        {"dir 0 counts as left", 6, 4, 1, 1, 0, true},
        {"dir 0 passes left wall", 1, 4, 1, 1, 0, false},
        {"clipped rectangle reaching in", -5, 4, 7, 1, 1, true},
        {"zero width", 1, 4, 0, 1, 1, false},
        {"whole row, walking right", 0, 4, 8, 1, 1, true},
        {"whole row, walking left", 0, 4, 8, 1, -1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mask.has_one_way_against(c.x0, c.y0, c.w, c.h, c.dir), c.blocked) << "case " << c.name;
}

// --- Change operations --------------------------------------------------------------

struct EraseRectCase {
    const char* name;
    std::vector<std::string> before;
    int x0, y0, w, h;
    std::vector<std::string> after;
    // Expected return value. It also decides whether the version rises.
    bool changed;
};

TEST(TerrainMaskEraseRect, ErasesNonSteelSolidCellsAndRaisesVersionOnce) {
    const EraseRectCase cases[] = {
        {"only steel and empty cells", {"S.S", ".S."}, 0, 0, 3, 2, {"S.S", ".S."}, false},
        {"one dirt cell", {"S#S", ".S."}, 0, 0, 3, 2, {"S.S", ".S."}, true},
        {"keeps visiting after the first change", {"##S##", "#####"}, 0, 0, 5, 2, {"..S..", "....."}, true},
        {"clipped at the top left", {"###", "###", "###"}, -2, -2, 4, 4, {"..#", "..#", "###"}, true},
        {"last column and row inclusive", {"###", "###", "###"}, 1, 1, 2, 2, {"###", "#..", "#.."}, true},
        {"wholly outside", {"###"}, 3, 0, 2, 1, {"###"}, false},
        {"zero width", {"###"}, 1, 0, 0, 1, {"###"}, false},
        {"negative height", {"###"}, 0, 1, 3, -1, {"###"}, false},
        {"brick gives back its liquid", {"wvB"}, 0, 0, 3, 1, {"~L."}, true},
        {"one-way cells keep their code", {"<>"}, 0, 0, 2, 1, {"lr"}, true},
        {"erased one-way cells stay as they are", {"lr"}, 0, 0, 2, 1, {"lr"}, false},
        {"liquids are left alone", {"~L."}, 0, 0, 3, 1, {"~L."}, false},
    };
    for (const auto& c : cases) {
        TerrainMask mask = mask_from(c.before);
        // Read after building, since mask_from has already raised it by one or more for most
        // fixtures.
        const int version = mask.version();
        // However many cells a call erases, the version goes up by one, and it stays put when the
        // call returns false. In the clipped case, x0 = -2 with width 4 covers columns -2 to 1, so
        // columns 0 and 1 are erased.
        EXPECT_EQ(mask.erase_rect(c.x0, c.y0, c.w, c.h), c.changed) << "case " << c.name;
        EXPECT_EQ(picture(mask), join(c.after)) << "case " << c.name;
        EXPECT_EQ(mask.version(), version + (c.changed ? 1 : 0)) << "case " << c.name;
    }
}

struct EraseCircleCase {
    const char* name;
    std::vector<std::string> before;
    // The centre may lie outside the grid, and a negative radius erases nothing.
    int cx, cy, radius;
    std::vector<std::string> after;
    bool changed;
};

TEST(TerrainMaskEraseCircle, ErasesCellsWithinRadiusBoundaryIncluded) {
    const std::vector<std::string> dirt7(7, "#######");
    const std::vector<std::string> dirt5(5, "#####");
    const EraseCircleCase cases[] = {
        // clang-format off
        {"radius 2 disk", dirt7, 3, 3, 2,
         {"#######",
          "###.###",
          "##...##",
          "#.....#",
          "##...##",
          "###.###",
          "#######"}, true},
        // clang-format on
        {"radius 0 is the centre", {"###", "###", "###"}, 1, 1, 0, {"###", "#.#", "###"}, true},
        {"clipped at the corner", dirt5, 0, 0, 3, {"....#", "...##", "...##", ".####", "#####"}, true},
        {"centre left of the grid", {"#####", "#####", "#####"}, -2, 1, 2, {"#####", ".####", "#####"}, true},
        {"centre far outside", {"###"}, 10, 10, 3, {"###"}, false},
        {"negative radius", {"###"}, 1, 0, -1, {"###"}, false},
        {"steel survives", {"SSS", "S#S", "SSS"}, 1, 1, 5, {"SSS", "S.S", "SSS"}, true},
        {"only steel and liquid", {"S~S", "LSl"}, 1, 1, 5, {"S~S", "LSl"}, false},
        {"bricks give back water", {"wB<"}, 1, 0, 1, {"~.l"}, true},
    };
    for (const auto& c : cases) {
        TerrainMask mask = mask_from(c.before);
        const int version = mask.version();
        // A cell goes when dx * dx + dy * dy <= radius * radius. With radius 2, the cell two rows
        // above the centre gives 4 and is erased, while its neighbour one column over gives 1 + 4
        // = 5 and stays. Steel survives at any distance.
        EXPECT_EQ(mask.erase_circle(c.cx, c.cy, c.radius), c.changed) << "case " << c.name;
        EXPECT_EQ(picture(mask), join(c.after)) << "case " << c.name;
        EXPECT_EQ(mask.version(), version + (c.changed ? 1 : 0)) << "case " << c.name;
    }
}

struct BrickRowCase {
    const char* name;
    std::vector<std::string> before;
    // Both ends are included and may come in either order, so 3 to 1 lays the same bricks as 1 to
    // 3. A range of 50 to 4 on six columns is cut to columns 4 and 5.
    int x_from, x_to, y;
    std::vector<std::string> after;
    bool changed;
};

TEST(TerrainMaskAddBrickRow, FillsEmptyCellsOfTheRowOnly) {
    const std::vector<std::string> empty = {"......", "......"};
    const BrickRowCase cases[] = {
        {"left to right", empty, 1, 3, 1, {"......", ".BBB.."}, true},
        {"right to left", empty, 3, 1, 1, {"......", ".BBB.."}, true},
        {"single cell", empty, 4, 4, 0, {"....B.", "......"}, true},
        {"clipped on the left", empty, -5, 2, 0, {"BBB...", "......"}, true},
        {"clipped on the right", empty, 50, 4, 0, {"....BB", "......"}, true},
        {"wholly left of the grid", empty, -9, -1, 0, empty, false},
        {"row above the grid", empty, 0, 5, -1, empty, false},
        {"row below the grid", empty, 0, 5, 2, empty, false},
        {"solid cells stay exactly as they are", {"#S<>Bw"}, 0, 5, 0, {"#S<>Bw"}, false},
        {"only the gaps change", {"#..S.."}, 0, 5, 0, {"#BBSBB"}, true},
        {"liquid stays under the brick", {"~L.."}, 0, 1, 0, {"wv.."}, true},
        {"erased one-way code is cleared", {"lr.."}, 0, 1, 0, {"BB.."}, true},
    };
    for (const auto& c : cases) {
        TerrainMask mask = mask_from(c.before);
        const int version = mask.version();
        // The outcome is judged by the picture and the version. A row with no empty cell to fill
        // must leave the version alone, as must a range or row outside the grid.
        mask.add_brick_row(c.x_from, c.x_to, c.y);
        EXPECT_EQ(picture(mask), join(c.after)) << "case " << c.name;
        EXPECT_EQ(mask.version(), version + (c.changed ? 1 : 0)) << "case " << c.name;
    }
}

class TerrainMaskBrickOverLiquid : public ::testing::TestWithParam<Kind> {};

TEST_P(TerrainMaskBrickOverLiquid, HidesTheHazardUntilErased) {
    // Maps the painted Kind to the code expected in the cell, because the two enums give the same
    // liquid different numbers.
    const Special liquid = GetParam() == Kind::WATER ? Special::WATER : Special::LAVA;
    TerrainMask mask(3, 1);
    test::paint_rect(mask, 1, 0, 1, 1, GetParam());
    mask.add_brick_row(0, 2, 0);
    // The parentheses around Cell{...} are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside would otherwise split the macro's arguments.
    EXPECT_EQ(cell_at(mask, 1, 0), (Cell{255, 0, 255, static_cast<std::uint8_t>(liquid)}));
    EXPECT_TRUE(mask.is_solid(1, 0));
    EXPECT_EQ(mask.hazard_at(1, 0), Special::NONE);

    EXPECT_TRUE(mask.erase_rect(1, 0, 1, 1));
    EXPECT_EQ(cell_at(mask, 1, 0), (Cell{0, 0, 0, static_cast<std::uint8_t>(liquid)}));
    EXPECT_FALSE(mask.is_solid(1, 0));
    EXPECT_EQ(mask.hazard_at(1, 0), liquid);
}

INSTANTIATE_TEST_SUITE_P(Liquids, TerrainMaskBrickOverLiquid, ::testing::Values(Kind::WATER, Kind::LAVA),
                         [](const auto& info) {
                             // These strings become part of the test names, which must be distinct
                             // and may hold only letters, digits and underscores.
                             return std::string(info.param == Kind::WATER ? "water" : "lava");
                         });

TEST(TerrainMaskInvariants, ErasedOneWayKeepsCodeButIsNeitherSolidOneWayNorHazard) {
    TerrainMask mask(2, 1);
    test::paint_rect(mask, 0, 0, 1, 1, Kind::ONE_WAY_LEFT);
    test::paint_rect(mask, 1, 0, 1, 1, Kind::ONE_WAY_RIGHT);
    // If the erase failed, the cells would still be solid walls and the checks below would only
    // repeat that one failure.
    ASSERT_TRUE(mask.erase_rect(0, 0, 2, 1));
    EXPECT_EQ(cell_at(mask, 0, 0), (Cell{0, 0, 0, CODE_LEFT}));
    EXPECT_EQ(cell_at(mask, 1, 0), (Cell{0, 0, 0, CODE_RIGHT}));
    for (int x = 0; x < 2; ++x) {
        EXPECT_FALSE(mask.is_solid(x, 0)) << "column " << x;
        EXPECT_EQ(mask.hazard_at(x, 0), Special::NONE) << "column " << x;
        // Both directions are asked for each cell, so the leftover code is shown not to block
        // whichever way it pointed.
        EXPECT_FALSE(mask.has_one_way_against(x, 0, 1, 1, 1)) << "column " << x;
        EXPECT_FALSE(mask.has_one_way_against(x, 0, 1, 1, -1)) << "column " << x;
    }
}

TEST(TerrainMaskInvariants, BrickOverErasedOneWayClearsTheCode) {
    TerrainMask mask(1, 1);
    test::paint_rect(mask, 0, 0, 1, 1, Kind::ONE_WAY_LEFT);
    mask.erase_rect(0, 0, 1, 1);
    mask.add_brick_row(0, 0, 0);
    // The code must be back to 0. Had 3 stayed under the brick, the cell would be solid and marked
    // one-way left at once, a state that cell_char reports as '?'.
    EXPECT_EQ(cell_at(mask, 0, 0), (Cell{255, 0, 255, 0}));
    EXPECT_FALSE(mask.has_one_way_against(0, 0, 1, 1, 1));
}

// --- Polygon fill -------------------------------------------------------------------

struct PolygonCase {
    const char* name;
    int w, h;
    std::vector<FloatPoint> points;
    std::vector<std::string> expected;
};

// Found through the argument's namespace when the test framework prints a parameter, so failures
// and listings show the case name instead of the contents.
void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

class TerrainMaskPaintPolygon : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(TerrainMaskPaintPolygon, PaintsPixelsWhoseCentresLieInside) {
    const PolygonCase& c = GetParam();
    TerrainMask mask(c.w, c.h);
    // Crossings on a sample line are sorted and taken in pairs. In the concave notch, row 0
    // crosses at 0, 0.5, 5.5 and 6, giving [0, 0.5] and [5.5, 6], so columns 0 and 5 are filled
    // and the gap stays open. The square with a hole works the same way: row 2 crosses at 0, 2, 4
    // and 6 and skips columns 2 and 3.
    mask.paint_polygon(c.points, Kind::DIRT);
    EXPECT_EQ(picture(mask), join(c.expected));
    // Holds for every shape in the table, including the one that covers no centre.
    EXPECT_EQ(mask.version(), 1);
}

// Expected cells worked out by hand: row y is sampled at y + 0.5, a crossing
// counts for an edge with one end at or above that line and the other below,
// and column x is inside a pair [c1, c2] when c1 <= x + 0.5 <= c2.
// clang-format off
const PolygonCase POLYGON_CASES[] = {
    {"rectangle on whole pixels", 6, 3, {{0, 0}, {4, 0}, {4, 2}, {0, 2}},
     {"####..",
      "####..",
      "......"}},
    {"rectangle through pixel centres", 6, 3, {{0.5f, 0}, {4.5f, 0}, {4.5f, 2}, {0.5f, 2}},
     {"#####.",
      "#####.",
      "......"}},
    {"fractional top and bottom", 4, 5, {{0, 1.2f}, {3, 1.2f}, {3, 3.8f}, {0, 3.8f}},
     {"....",
      "###.",
      "###.",
      "###.",
      "...."}},
    {"misses the sample lines above and below", 4, 5, {{0, 1.6f}, {3, 1.6f}, {3, 3.4f}, {0, 3.4f}},
     {"....",
      "....",
      "###.",
      "....",
      "...."}},
    {"top on a sample line counts, bottom does not", 4, 5, {{0, 1.5f}, {3, 1.5f}, {3, 2.5f}, {0, 2.5f}},
     {"....",
      "###.",
      "....",
      "....",
      "...."}},
    {"edges just inside the centres", 5, 1, {{0.6f, 0}, {3.4f, 0}, {3.4f, 1}, {0.6f, 1}}, {".##.."}},
    {"right edge left of the first centre", 3, 1, {{-2, 0}, {0.3f, 0}, {0.3f, 1}, {-2, 1}}, {"..."}},
    {"left edge far outside", 3, 1, {{-2.7f, 0}, {1.5f, 0}, {1.5f, 1}, {-2.7f, 1}}, {"##."}},
    {"beyond every side", 3, 2, {{-10, -10}, {100, -10}, {100, 100}, {-10, 100}},
     {"###",
      "###"}},
    {"right triangle, hypotenuse through centres", 9, 9, {{0, 0}, {8, 0}, {0, 8}},
     {"########.",
      "#######..",
      "######...",
      "#####....",
      "####.....",
      "###......",
      "##.......",
      "#........",
      "........."}},
    {"diamond with vertices on sample lines", 7, 8, {{3, 0.5f}, {6, 3.5f}, {3, 6.5f}, {0, 3.5f}},
     {".......",
      "..##...",
      ".####..",
      "######.",
      ".####..",
      "..##...",
      ".......",
      "......."}},
    {"concave notch", 7, 5, {{0, 0}, {3, 3}, {6, 0}, {6, 4}, {0, 4}},
     {"#....#.",
      "##..##.",
      "######.",
      "######.",
      "......."}},
    {"path around a square twice leaves a hole", 7, 7,
     {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}},
     {"######.",
      "######.",
      "##..##.",
      "##..##.",
      "######.",
      "######.",
      "......."}},
    {"self-crossing bow-tie", 5, 5, {{0, 0}, {4, 4}, {4, 0}, {0, 4}},
     {"#..#.",
      "####.",
      "####.",
      "#..#.",
      "....."}},
    {"collinear points touch the centres they pass", 5, 5, {{0, 0}, {2, 2}, {4, 4}},
     {"#....",
      ".#...",
      "..#..",
      "...#.",
      "....."}},
    // The crossing 2.5 + 8e-8 needs a double; as a 32-bit real it is 2.5 exactly,
    // which puts column 2's centre on the boundary.
    {"crossing stored as a 32-bit real", 10, 1, {{2, 0}, {0x1.400002p+2f, 3}, {8, 3}, {8, 0}},
     {"..######.."}},
    // In row 5 the product 6.75 * b.x is exact and its quotient by 9 is a tie
    // halfway between two 32-bit reals that rounds to 3.5; dividing b.x by 9
    // first lands one step lower and would leave column 3 empty.
    {"product before quotient", 6, 8, {{0, -1.25f}, {0x1.2aaaaap+2f, 7.75f}, {-2, 7.75f}, {-2, -1.25f}},
     {"#.....",
      "#.....",
      "##....",
      "##....",
      "###...",
      "####..",
      "####..",
      "#####."}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Shapes, TerrainMaskPaintPolygon, ::testing::ValuesIn(POLYGON_CASES),
                         [](const auto& info) {
                             std::string name;
                             // Replaces characters that a test name may not contain, so "concave
                             // notch" becomes "concave_notch". Two case names that differ only in
                             // punctuation would collide, so they must differ in a letter or
                             // digit. The cast matters because std::isalnum is undefined for
                             // negative char values.
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(TerrainMaskPaintPolygonVersion, FewerThanThreePointsDoNothingAtAll) {
    const std::vector<std::vector<FloatPoint>> shapes = {{}, {{0, 0}}, {{0, 0}, {4, 4}}};
    for (const auto& points : shapes) {
        TerrainMask mask(4, 4);
        mask.paint_polygon(points, Kind::DIRT);
        EXPECT_EQ(picture(mask), join({"....", "....", "....", "...."})) << points.size() << " points";
        // Stays 0 here, unlike a real polygon that happens to miss the grid, which still counts as
        // a change in the next test.
        EXPECT_EQ(mask.version(), 0) << points.size() << " points";
    }
}

TEST(TerrainMaskPaintPolygonVersion, RisesByOneEvenWhenNothingIsPainted) {
    const std::vector<std::vector<FloatPoint>> shapes = {
        {{10, 0}, {14, 0}, {14, 3}, {10, 3}},  // right of the grid
        {{0, -9}, {4, -9}, {4, -5}, {0, -5}},  // above the grid
        {{0, 0.6f}, {4, 0.6f}, {4, 1.4f}},     // between two sample lines
        {{0, 0}, {4, 0}, {2, 0}},              // flat
    };
    // The third shape spans y = 0.6 to 1.4 and so slips between the sample lines at 0.5 and 1.5.
    // The flat one has no height for a sample line to cross.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        TerrainMask mask(4, 3);
        mask.paint_polygon(shapes[i], Kind::DIRT);
        EXPECT_EQ(picture(mask), join({"....", "....", "...."})) << "shape " << i;
        EXPECT_EQ(mask.version(), 1) << "shape " << i;
    }
}

TEST(TerrainMaskPaintPolygonVersion, RisesByExactlyOnePerCall) {
    TerrainMask mask(6, 6);
    test::paint_rect(mask, 0, 0, 6, 6, Kind::DIRT);
    EXPECT_EQ(mask.version(), 1);
    test::paint_rect(mask, 1, 1, 2, 2, Kind::DIRT);  // repaints what is already there
    // Painting counts calls, not changed cells, in contrast to the erase and brick operations,
    // whose version rises only if a cell really changes.
    EXPECT_EQ(mask.version(), 2);
}

struct KindCase {
    Kind kind;
    // The exact bytes a cell must hold after painting, regardless of what was there before.
    Cell cell;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << static_cast<int>(c.kind); }

class TerrainMaskPaintKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(TerrainMaskPaintKind, OverwritesAllFourBytesWhateverTheCellHeld) {
    const KindCase& c = GetParam();
    // Every character that build_cell can draw, so each Kind is painted over each valid cell
    // state.
    const std::string starts = ".#S~L<>lrBwv";
    for (const char start : starts) {
        // A 3 by 3 block of the same cell surrounds the target on all sides, so paint that spills
        // over the edge changes the picture, unless the start already looks like the painted
        // result.
        const std::vector<std::string> rows(3, std::string(3, start));
        TerrainMask mask = mask_from(rows);
        test::paint_rect(mask, 1, 1, 1, 1, c.kind);
        EXPECT_EQ(cell_at(mask, 1, 1), c.cell) << "painted over '" << start << "'";
        std::vector<std::string> expected = rows;
        // Only the centre is replaced. Painting water over 'v', for instance, must turn {255, 0,
        // 255, 2} into {0, 0, 0, 1}, shown as '~', with no brick flag or lava code left.
        expected[1][1] = cell_char(c.cell);
        EXPECT_EQ(picture(mask), join(expected)) << "painted over '" << start << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TerrainMaskPaintKind,
                         ::testing::Values(KindCase{Kind::DIRT, {255, 0, 0, 0}},
                                           KindCase{Kind::STEEL, {255, 255, 0, 0}},
                                           KindCase{Kind::ERASE, {0, 0, 0, 0}},
                                           KindCase{Kind::WATER, {0, 0, 0, CODE_WATER}},
                                           KindCase{Kind::LAVA, {0, 0, 0, CODE_LAVA}},
                                           KindCase{Kind::ONE_WAY_LEFT, {255, 0, 0, CODE_LEFT}},
                                           KindCase{Kind::ONE_WAY_RIGHT, {255, 0, 0, CODE_RIGHT}}));

TEST(TerrainMaskPaintPolygonOrder, LaterShapesWin) {
    TerrainMask mask(8, 3);
    test::paint_rect(mask, 0, 0, 8, 3, Kind::DIRT);
    test::paint_rect(mask, 0, 0, 3, 3, Kind::WATER);  // water removes the dirt
    test::paint_rect(mask, 5, 0, 3, 3, Kind::STEEL);
    // Covers columns 2 to 6 of row 1. Painting with ERASE removes steel, which erase_rect and
    // erase_circle leave standing, so only the steel in column 7 of that row remains.
    test::paint_rect(mask, 2, 1, 5, 1, Kind::ERASE);  // cuts through water, dirt and steel
    test::paint_rect(mask, 6, 2, 2, 1, Kind::ONE_WAY_RIGHT);
    EXPECT_EQ(picture(mask), join({"~~~##SSS", "~~.....S", "~~~##S>>"}));
    // One for each of the five paint calls, whether or not they overlap.
    EXPECT_EQ(mask.version(), 5);
}

}  // namespace
}  // namespace foldwick
