/*
 * Checks the limits on where markers lie and how much terrain a level may hold, by way of the
 * level file parser. Small helpers put together the JSON text of a level, error_of parses it, and
 * the tests compare the full error, including the file name and the path to the refused node. Most
 * limits are tried from both sides: the largest accepted amount, then one that goes over it.
 */
#include "level_tools/placement_check.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_limits.h"

namespace foldwick {
namespace {

// The size property of a square level `side` pixels wide, as the file writes it.
std::string square_size(std::int64_t side) {
    std::ostringstream text;
    text << '[' << side << ", " << side << ']';
    return text.str();
}

// `children` is the bare comma separated list, as nodes() makes it; the brackets around it are
// added here.
std::string level_text(const std::string& size, const std::string& children) {
    return R"({"format": 1, "root": {"type": "LevelDefinition", "properties": {"size": )" + size +
           R"(}, "children": [)" + children + "]}}";
}

// `count` copies of a node, comma separated.
std::string nodes(const std::string& node, int count) {
    std::string joined;
    for (int i = 0; i < count; ++i) joined += (i == 0 ? "" : ", ") + node;
    return joined;
}

// A shape whose `count` points zigzag between the level's top and bottom row.
std::string zigzag_shape(int count, int side) {
    std::string shape = R"({"type": "TerrainShape", "polygon": [)";
    for (int i = 0; i < count; ++i) {
        // The column stays below `side` because i is less than count: for 4 points and side 100 it
        // is 0, 25, 50, 75. The product needs 64 bits, since 300000 points times a side above 7158
        // no longer fits in an int.
        const long long x = static_cast<long long>(i) * side / count;
        shape += i == 0 ? "[" : ", [";
        shape += std::to_string(x) + ", " + std::to_string(i % 2 == 0 ? 0 : side) + "]";
    }
    return shape + "]}";
}

std::string square_shape(int side) {
    const std::string s = std::to_string(side);
    return R"({"type": "TerrainShape", "polygon": [[0, 0], [)" + s + ", 0], [" + s + ", " + s + "], [0, " +
           s + "]]}";
}

// An accepted level gives an empty string, so one comparison covers both outcomes. The name passed
// here is the "x.json" that starts each message.
std::string error_of(const std::string& text) {
    const LevelFileResult result = LevelFile::parse(text, "x.json");
    return result.level ? "" : result.error;
}

TEST(PlacementCheckTest, MarkersPerKindAreCapped) {
    for (const char* type : {"MimbleHatch", "MimbleExit", "MimbleTrap"}) {
        const std::string marker = std::string(R"({"type": ")") + type + R"(", "position": [10, 10]})";
        EXPECT_EQ(error_of(level_text("[100, 100]", nodes(marker, LevelLimits::MAX_MARKERS))), "") << type;
        // Index 256 is the 257th marker, the first one over the limit. The error points there and
        // not at the last of the 50000. All markers share one position, which is no reason to
        // refuse them.
        EXPECT_EQ(error_of(level_text("[100, 100]", nodes(marker, 50000))),
                  std::string("x.json: root.children[256]: víc než 256 uzlů ") + type + " v jednom levelu")
            << type;
    }
}

TEST(PlacementCheckTest, MarkersStayWithinAMarginAroundTheLevel) {
    const struct {
        std::string position;
        // Without the "x.json: " prefix, which is added in the comparison; empty when the position
        // is accepted.
        std::string error;
    } cases[] = {
        {"[-8192, 0]", ""},
        {"[8291.4, 8299]", ""},
        {"[-8193, 0]",
         "root.children[0]: značka v buňce (-8193, 0) leží víc než 8192 pixelů za okrajem levelu"},
        {"[0, 8300]",
         "root.children[0]: značka v buňce (0, 8300) leží víc než 8192 pixelů za okrajem levelu"},
        {"[0, -1e300]",
         "root.children[0]: značka v buňce (0, -2147483648) leží víc než 8192 pixelů za okrajem levelu"},
    };
    // The level is 100 x 108, so its last cell is (99, 107) and the margin of 8192 ends at (8291,
    // 8299). The fraction in 8291.4 does not push the marker over. A coordinate too large for an
    // int is reported as the nearest int, hence -2147483648 for -1e300.
    for (const auto& c : cases) {
        const std::string hatch = R"({"type": "MimbleHatch", "position": )" + c.position + "}";
        EXPECT_EQ(error_of(level_text("[100, 108]", hatch)), c.error.empty() ? "" : "x.json: " + c.error)
            << "case " << c.position;
    }
}

TEST(PlacementCheckTest, MarkerPlacedByAnInfiniteTransformIsRefused) {
    // Each number is finite by itself, but the two nested scales multiply to 1e600, beyond the
    // largest double of about 1.8e308.
    const std::string group = R"({"type": "Group", "position": [1e300, 0], "scale": [1e300, 1],
        "children": [{"type": "Group", "position": [1e300, 0], "scale": [1e300, 1],
                      "children": [{"type": "MimbleExit", "position": [-1, 0]}]}]})";
    EXPECT_EQ(error_of(level_text("[100, 100]", group)),
              "x.json: root.children[0].children[0].children[0]: poloha v levelu není konečné číslo");
}

TEST(PlacementCheckTest, PointsPerShapeAndInAllAreCapped) {
    const int side = LevelLimits::MAX_LEVEL_SIDE;
    const std::string size = square_size(side);
    EXPECT_EQ(error_of(level_text(size, zigzag_shape(LevelLimits::MAX_SHAPE_POINTS, side))), "");
    EXPECT_EQ(error_of(level_text(size, zigzag_shape(300000, side))),
              "x.json: root.children[0].polygon: tvar má 300000 bodů, nejvýš smí mít 1024");
    // Two shapes of 1024 points make exactly the 2048 allowed in all. The third adds just 3 and is
    // well within its own limit, so the refusal comes from the total.
    const std::string full_shapes = nodes(zigzag_shape(LevelLimits::MAX_SHAPE_POINTS, side), 2);
    EXPECT_EQ(error_of(level_text(size, full_shapes)), "");
    EXPECT_EQ(error_of(level_text(size, full_shapes + ", " + zigzag_shape(3, side))),
              "x.json: root.children[2].polygon: tvary terénu mají dohromady víc než 2048 bodů");
}

TEST(PlacementCheckTest, PaintedAreaIsCapped) {
    const std::int64_t side = LevelLimits::MAX_LEVEL_SIDE;
    const std::string size = square_size(side);
    // How many times the whole level can be painted over before the cap is passed. Division rounds
    // down, so `covers` shapes fit and one more does not; the 64-bit side keeps the square from
    // overflowing.
    const int covers = static_cast<int>(LevelLimits::MAX_PAINTED_CELLS / (side * side));
    // Only the part of a shape inside the level counts.
    const std::string beyond = square_shape(100000);
    EXPECT_EQ(error_of(level_text(size, nodes(beyond, covers))), "");
    EXPECT_EQ(error_of(level_text(size, nodes(beyond, covers + 1))),
              "x.json: root.children[" + std::to_string(covers) +
                  "]: tvary terénu pokrývají dohromady víc než 37748736 pixelů levelu (počítají se jejich "
                  "ohraničující obdélníky)");
    // Many small shapes are fine: 500 squares of 100 x 100 cover 5,000,000 pixels, below the cap
    // of 37748736, and their 2000 points stay below 2048.
    EXPECT_EQ(error_of(level_text("[640, 200]", nodes(square_shape(100), 500))), "");
}

}  // namespace
}  // namespace foldwick
