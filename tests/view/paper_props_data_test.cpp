/*
 * Tests the parser that turns the props' JSON into data for drawing. The first test reads one good
 * document in full and takes an empty error string as success. The second feeds in broken texts,
 * most of them copies of the good one with a single fault, and looks for the path of the fault in
 * the error.
 */
#include "view/paper_props_data.h"

#include <string>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

const char* const GOOD = R"({
  "plants": [{"texture": "props/plants/a.png", "anchor": [7, 15]}],
  "theme_plants": {"les": [{"texture": "props/plants/b.png", "anchor": [6, 14]}]},
  "hatch": {"scale": 6, "anchor": [18, 28], "posts": [[-11.25, -3], [8.75, -3]], "ladder_x": -8},
  "trap": {"scale": 6, "anchor": [7.5, 8], "hinge": [0, -5.8], "lobe_pivot": [1.6, 10.6]},
  "exit": {"scale": 6, "anchor": [13, 36], "flag": {"pole_top": [0.75, -33.4]}}
})";

TEST(PaperPropsDataTest, ReadsEveryFieldAndPicksTheThemesPlants) {
    std::string error;
    const PaperPropsData data = PaperPropsData::parse(GOOD, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(data.hatch.posts.size(), 2u);
    EXPECT_FLOAT_EQ(data.hatch.posts[0].x, -11.25f);
    EXPECT_FLOAT_EQ(data.hatch.ladder_x, -8.0f);
    EXPECT_FLOAT_EQ(data.trap.hinge.y, -5.8f);
    EXPECT_FLOAT_EQ(data.trap.lobe_pivot.x, 1.6f);
    EXPECT_FLOAT_EQ(data.exit.pole_top.y, -33.4f);
    EXPECT_EQ(data.plants_of("les")[0].texture, "props/plants/b.png");
    // A theme without a list of its own falls back to the general plants, so both of these give
    // a.png with its anchor (7, 15).
    EXPECT_EQ(data.plants_of("louka")[0].texture, "props/plants/a.png");
    EXPECT_EQ(data.plants_of("nothing")[0].anchor, (Vec2{7.0f, 15.0f}));
}

TEST(PaperPropsDataTest, AFaultyFileNamesThePlaceOfItsFirstFault) {
    // Each replace swaps one piece whose length was counted by hand: "scale": 6 is 10 characters.
    // find stops at the first match, so the scale set to 0 is the hatch's.
    const std::pair<std::string, std::string> cases[] = {
        {"{", "line"},
        {"[]", "root"},
        {R"({"plants": []})", "root.plants"},
        {std::string(GOOD).replace(std::string(GOOD).find("\"scale\": 6"), 10, "\"scale\": 0"),
         "root.hatch.scale"},
        {std::string(GOOD).replace(std::string(GOOD).find("[0, -5.8]"), 9, "[0]"), "root.trap.hinge"},
        {std::string(GOOD).replace(std::string(GOOD).find("\"pole_top\""), 10, "\"pole\""), "root.exit.flag"},
    };
    for (const auto& [text, place] : cases) {
        std::string error;
        const PaperPropsData data = PaperPropsData::parse(text, error);
        EXPECT_NE(error.find(place), std::string::npos) << "got \"" << error << "\" for " << text;
        EXPECT_TRUE(data.plants.empty());
    }
}

}  // namespace
}  // namespace foldwick
