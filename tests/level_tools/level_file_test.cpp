/*
 * Runs LevelFile over fixture files and inline JSON and compares the decoded level, or the exact
 * error text, with the values written here. A successful result carries the level or its
 * properties. A failed one carries an error that starts with the path or name given to the call,
 * then the place in the JSON and the message. The showcase level also goes on to LevelLoader, so
 * it is followed from its text to the spec and the terrain mask.
 */
#include "level_tools/level_file.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/level_loader.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

// The path is relative, so the tests have to run from the folder that holds tests/. File names are
// appended directly, which is why the slash at the end matters.
const std::string FIXTURES = "tests/fixtures/levels/";

std::string repeated(const std::string& text, int times) {
    std::string joined;
    for (int i = 0; i < times; ++i) joined += text;
    return joined;
}

TEST(LevelFileTest, ShowcaseLoadsItsPropertiesAndTree) {
    const LevelFileResult result = LevelFile::load(FIXTURES + "showcase.json");
    // Stops the test when loading failed, because the lines below dereference the level; the
    // loader's own message is printed as the reason.
    ASSERT_TRUE(result.level) << result.error;
    EXPECT_EQ(result.error, "");
    const LevelDefinition& level = *result.level;
    const LevelProperties& p = level.properties;
    EXPECT_EQ(level.name, "Showcase");
    EXPECT_EQ(p.title, "Ukázka");
    EXPECT_EQ(p.level_id, "showcase");
    EXPECT_EQ(p.size, (Point{200, 100}));
    EXPECT_EQ(p.briefing, "První řádek.\nDruhý řádek.");
    EXPECT_EQ(p.hints, (std::vector<std::string>{"Staň se stavitelem.", "Kopej."}));
    EXPECT_EQ(p.scenery, "louka");
    EXPECT_EQ(level.solution_commands(),
              (std::vector<CommandRecord>{{40, 0, 0, 4}, {100, 1, -1, 60}, {300, 2, -1, 0}}));
    ASSERT_EQ(level.children.size(), 9u);
    EXPECT_EQ(level.children[1].name, "left");
    // Compares variant indexes to check that the node holds a TerrainShape, without writing down
    // where that type stands in the variant.
    EXPECT_EQ(level.children[1].children[1].payload.index(), NodePayload(TerrainShape{}).index());

    const LevelSpec spec = LevelLoader::build_spec(level);
    EXPECT_EQ(spec.mimble_count, 12);
    EXPECT_EQ(spec.save_required, 6);
    EXPECT_EQ(spec.release_rate, 40);
    EXPECT_EQ(spec.time_limit_seconds, 120);
    EXPECT_EQ(spec.skills, (SkillStock{{Skill::CLIMBER, 1},
                                       {Skill::FLOATER, 2},
                                       {Skill::BOMBER, 0},
                                       {Skill::BLOCKER, 0},
                                       {Skill::BUILDER, 3},
                                       {Skill::BASHER, 0},
                                       {Skill::MINER, 0},
                                       {Skill::DIGGER, 4}}));
    // The second hatch and the trap sit in a group turned a quarter and stretched twice along its x.
    EXPECT_EQ(spec.hatches, (std::vector<Point>{{30, 40}, {100, 70}}));
    EXPECT_EQ(spec.exits, (std::vector<Point>{{180, 80}, {21, 80}}));
    // The rectangle is 6 wide and 1 high: its left edge is 95 - 6 / 2 = 92 and its top is 50 - 1 =
    // 49, so it covers row 49, directly above the trap's own cell.
    EXPECT_EQ(spec.traps, (std::vector<TrapSpec>{{{95, 50}, {92, 49, 6, 1}, 25}}));
}

TEST(LevelFileTest, ShowcasePaintsEveryKindInTreeOrder) {
    const LevelFileResult result = LevelFile::load(FIXTURES + "showcase.json");
    ASSERT_TRUE(result.level) << result.error;
    const TerrainMask mask = LevelLoader::build_mask(*result.level);
    using Special = TerrainMask::Special;
    // Where shapes overlap, the later one in the tree decides: the pond at (60, 83) has replaced
    // solid floor, and the hole at (155, 85) is empty while (155, 95) is still solid. One-way
    // walls are solid and carry a special, water and lava carry a special without being solid.
    const struct {
        std::string name;
        Point cell;
        bool solid;
        bool steel;
        Special special;
    } cells[] = {
        {"floor", {10, 90}, true, false, Special::NONE},
        {"steel ledge", {25, 62}, true, true, Special::NONE},
        {"turned post", {98, 57}, true, false, Special::NONE},
        {"beside the post", {100, 52}, false, false, Special::NONE},
        {"pond above the floor", {60, 75}, false, false, Special::WATER},
        {"pond cut into the floor", {60, 83}, false, false, Special::WATER},
        {"hole", {155, 85}, false, false, Special::NONE},
        {"below the hole", {155, 95}, true, false, Special::NONE},
        {"lava pit", {125, 82}, false, false, Special::LAVA},
        {"left one-way wall", {82, 70}, true, false, Special::ONE_WAY_LEFT},
        {"right one-way wall", {92, 70}, true, false, Special::ONE_WAY_RIGHT},
        {"open air", {10, 10}, false, false, Special::NONE},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(mask.is_solid(c.cell.x, c.cell.y), c.solid) << "case " << c.name;
        EXPECT_EQ(mask.is_steel(c.cell.x, c.cell.y), c.steel) << "case " << c.name;
        EXPECT_EQ(mask.special_at(c.cell.x, c.cell.y), c.special) << "case " << c.name;
    }
}

TEST(LevelFileTest, MissingPropertiesTakeTheirDefaults) {
    const LevelFileResult result = LevelFile::load(FIXTURES + "minimal.json");
    ASSERT_TRUE(result.level) << result.error;
    EXPECT_EQ(result.level->properties, LevelProperties{});
    // The title is pinned by its text as well, because the comparison with a default-constructed
    // value would still pass if the default itself changed.
    EXPECT_EQ(result.level->properties.title, "Nový level");
    EXPECT_TRUE(result.level->children.empty());
}

TEST(LevelFileTest, ReadPropertiesReadsOnlyTheRootProperties) {
    const PropertiesResult result = LevelFile::read_properties(FIXTURES + "showcase.json");
    ASSERT_TRUE(result.properties) << result.error;
    // Both ways of reading must agree, so the expected value comes from a full load of the same
    // fixture.
    EXPECT_EQ(*result.properties, LevelFile::load(FIXTURES + "showcase.json").level->properties);
    // A broken tree does not stop the properties from being read.
    const PropertiesResult beside_bad_node = LevelFile::read_properties(FIXTURES + "bad/unknown_node.json");
    ASSERT_TRUE(beside_bad_node.properties) << beside_bad_node.error;
}

TEST(LevelFileTest, WholeRealsCountAsIntegers) {
    // Integer fields accept a real without a fraction: 12.0 gives 12 and 2e2 gives 200.
    // BadTextsNameThePlace shows that 2.5 is refused.
    const LevelFileResult result = LevelFile::parse(
        R"({"format": 1.0, "root": {"type": "LevelDefinition", "properties": {"mimble_count": 12.0,
            "size": [320.0, 2e2], "solution": [-1.0, 4]},
            "children": [{"type": "MimbleTrap", "trigger_size": [3.0, 0], "rearm_ticks": 7.0}]}})",
        "reals.json");
    ASSERT_TRUE(result.level) << result.error;
    EXPECT_EQ(result.level->properties.mimble_count, 12);
    EXPECT_EQ(result.level->properties.size, (Point{320, 200}));
    EXPECT_EQ(result.level->properties.solution, (std::vector<std::int32_t>{-1, 4}));
    const auto& trap = std::get<MimbleTrap>(result.level->children[0].payload);
    // The file gives the second side as 0, yet trigger_size() reports 1;
    // ValuesAtTheSafetyLimitsLoad shows the same for a negative side.
    EXPECT_EQ(trap.trigger_size(), (Point{3, 1}));
    EXPECT_EQ(trap.rearm_ticks, 7);
}

TEST(LevelFileTest, BadFilesNameTheFileAndThePlace) {
    // Text that is not valid JSON is reported by line and column, valid JSON with wrong content by
    // its place in the tree. Indexes start from zero, so root.children[3].polygon[2] is the third
    // point of the fourth child. 1e999 is too large for a double and already fails in parsing, and
    // a repeated key is refused instead of the last one winning.
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"truncated.json",
         "line 1, column 22: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
        {"unknown_node.json", "root.children[1].type: unknown node type \"Sprite\""},
        {"unknown_key.json", "root.children[0]: unknown key \"colour\" for MimbleHatch"},
        {"folder_moved.json", "root.children[0]: unknown key \"position\" for Folder"},
        {"bad_polygon.json", "root.children[3].polygon[2]: expected [x, y] with two finite numbers"},
        {"size_too_large.json", "root.properties.size: obě strany musí být od 1 do 3072"},
        {"number_overflow.json", "line 2, column 38: number overflow parsing '1e999'"},
        {"wrong_format.json", "format: expected 1"},
        {"duplicate_key.json", "root.children[0]: duplicate key \"position\""},
    };
    for (const auto& c : cases) {
        const std::string path = FIXTURES + "bad/" + c.file;
        const LevelFileResult result = LevelFile::load(path);
        EXPECT_FALSE(result.level) << "case " << c.file;
        EXPECT_EQ(result.error, path + ": " + c.error) << "case " << c.file;
    }
}

TEST(LevelFileTest, BadTextsNameThePlace) {
    // Leaves the file object and the root object open, so a case that uses it ends with two extra
    // braces after closing what it opened itself.
    const std::string head = R"({"format": 1, "root": {"type": "LevelDefinition", )";
    // The errors also fix the order of the checks: the unknown key "extra" and the wrong format
    // are reported before the empty root. Keys are checked against the node's type, so kind is
    // unknown on a MimbleExit. 2147483648 and -2147483649 lie one step outside 32 bits, and 1e39
    // is finite as a double but too large for a float.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"[1, 2]", "top level: expected an object"},
        {R"({"root": {"type": "LevelDefinition"}})", "top level: missing key \"format\""},
        {R"({"format": 1})", "top level: missing key \"root\""},
        {R"({"format": 1, "root": {}, "extra": 0})", "top level: unknown key \"extra\" for the level file"},
        {R"({"format": "1", "root": {}})", "format: expected an integer"},
        {R"({"format": 1, "root": {"type": "Group"}})", "root.type: expected \"LevelDefinition\""},
        {head + R"("position": [0, 0]}})", "root: unknown key \"position\" for LevelDefinition"},
        {head + R"("properties": []}})", "root.properties: expected an object"},
        {head + R"("properties": {"colour": 1}}})", "root.properties.colour: unknown property"},
        {head + R"("properties": {"title": 5}}})", "root.properties.title: expected a string"},
        {head + R"("properties": {"mimble_count": 2.5}}})",
         "root.properties.mimble_count: expected an integer that fits 32 bits, without a fraction"},
        {head + R"("properties": {"mimble_count": 2147483648}}})",
         "root.properties.mimble_count: expected an integer that fits 32 bits, without a fraction"},
        {head + R"("properties": {"mimble_count": true}}})",
         "root.properties.mimble_count: expected an integer"},
        {head + R"("properties": {"size": [0, 10]}}})",
         "root.properties.size: obě strany musí být od 1 do 3072"},
        {head + R"("properties": {"size": [10]}}})",
         "root.properties.size: expected [w, h] with two 32-bit integers"},
        {head + R"("properties": {"hints": ["a", 3]}}})", "root.properties.hints[1]: expected a string"},
        {head + R"("properties": {"solution": [1, 2, -2147483649]}}})",
         "root.properties.solution[2]: expected an integer that fits 32 bits, without a fraction"},
        {head + R"("children": {}}})", "root.children: expected an array"},
        {head + R"("children": [5]}})", "root.children[0]: expected an object"},
        {head + R"("children": [{"name": "x"}]}})", "root.children[0]: missing key \"type\""},
        {head + R"("children": [{"type": "LevelDefinition"}]}})",
         "root.children[0].type: unknown node type \"LevelDefinition\""},
        {head + R"("children": [{"type": "Group", "rotation": "90"}]}})",
         "root.children[0].rotation: expected a finite number"},
        {head + R"("children": [{"type": "Group", "scale": [1, 2, 3]}]}})",
         "root.children[0].scale: expected [x, y] with two finite numbers"},
        {head + R"("children": [{"type": "Group", "children": [{"type": "MimbleExit", "kind": "DIRT"}]}]}})",
         "root.children[0].children[0]: unknown key \"kind\" for MimbleExit"},
        {head + R"("children": [{"type": "TerrainShape", "kind": "MUD"}]}})",
         "root.children[0].kind: unknown terrain kind \"MUD\""},
        {head + R"("children": [{"type": "TerrainShape", "offset": [1e39, 0]}]}})",
         "root.children[0].offset: expected [x, y] with two finite numbers"},
        {head + R"("children": [{"type": "TerrainShape", "polygon": [[0, 0], [1, "2"]]}]}})",
         "root.children[0].polygon[1]: expected [x, y] with two finite numbers"},
        {head + R"("children": [{"type": "MimbleTrap", "trigger_size": [1.5, 2]}]}})",
         "root.children[0].trigger_size: expected [w, h] with two 32-bit integers"},
        {head + R"("children": [{"type": "MimbleTrap", "rearm_ticks": null}]}})",
         "root.children[0].rearm_ticks: expected an integer"},
        {"",
         "line 1, column 0: syntax error while parsing value - unexpected end of input; "
         "expected '[', '{', or a literal"},
        {std::string(300, '['), repeated("[0]", 199) + ": nested deeper than 200 levels"},
    };
    // The last case opens 300 arrays and closes none, yet the error is about depth and not about
    // the missing end, so the limit acts during parsing. The outermost array has no index, so 199
    // indexes name the array at level 200.
    for (const auto& c : cases) {
        const LevelFileResult result = LevelFile::parse(c.text, "x.json");
        EXPECT_FALSE(result.level) << "case " << c.text;
        EXPECT_EQ(result.error, "x.json: " + c.error) << "case " << c.text;
    }
}

TEST(LevelFileTest, HostileFilesAreRefused) {
    // Limits apply to computed values too: a marker is judged by its cell, which may lie at most
    // 8192 pixels beyond the level's edge, and a polygon point is judged after its conversion to
    // level coordinates. A NUL byte is an error and does not simply end the text.
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"absurd_counts.json", "root.properties.diggers: hodnota musí být od 0 do 10000"},
        {"trap_extremes.json", "root.children[0].trigger_size: obě strany musí být od -4096 do 4096"},
        {"marker_far_away.json",
         "root.children[0]: značka v buňce (40, 2147483647) leží víc než 8192 pixelů za okrajem levelu"},
        {"huge_scale.json",
         "root.children[0].children[0].polygon[1]: bod po přepočtu do levelu přesahuje rozsah 32bitového "
         "reálného čísla"},
        {"trailing_after_nul.json", "line 2, column 0: a NUL byte is not JSON text"},
    };
    for (const auto& c : cases) {
        const std::string path = "tests/fixtures/hostile/" + c.file;
        const LevelFileResult result = LevelFile::load(path);
        EXPECT_FALSE(result.level) << "case " << c.file;
        EXPECT_EQ(result.error, path + ": " + c.error) << "case " << c.file;
    }
}

// Every number the simulation computes with stays within its safety limit, whichever way it is wrong.
TEST(LevelFileTest, SafetyLimitsNameTheProperty) {
    const std::string head = R"({"format": 1, "root": {"type": "LevelDefinition", )";
    const std::string counts = "hodnota musí být od 0 do 10000";
    // Leaves the trap object and the children array open on top of what head opens, so a case that
    // uses it closes with }]}}.
    const std::string trap = R"("children": [{"type": "MimbleTrap", )";
    // Some values lie right next to a limit, such as 10001 and 4097. Others, such as 2147483647,
    // still fit 32 bits, so it is the range check that has to stop them.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {head + R"("properties": {"mimble_count": -5}}})", "root.properties.mimble_count: " + counts},
        {head + R"("properties": {"mimble_count": 10001}}})", "root.properties.mimble_count: " + counts},
        {head + R"("properties": {"save_required": -1}}})", "root.properties.save_required: " + counts},
        {head + R"("properties": {"release_rate": -100}}})", "root.properties.release_rate: " + counts},
        {head + R"("properties": {"builders": 2147483647}}})", "root.properties.builders: " + counts},
        {head + R"("properties": {"master_saved": 10001}}})", "root.properties.master_saved: " + counts},
        {head + R"("properties": {"difficulty_index": -1}}})", "root.properties.difficulty_index: " + counts},
        {head + R"("properties": {"time_limit_seconds": 0}}})",
         "root.properties.time_limit_seconds: hodnota musí být od 1 do 100000"},
        {head + R"("properties": {"time_limit_seconds": 1000000}}})",
         "root.properties.time_limit_seconds: hodnota musí být od 1 do 100000"},
        {head + trap + R"("trigger_size": [10, -4097]}]}})",
         "root.children[0].trigger_size: obě strany musí být od -4096 do 4096"},
        {head + trap + R"("rearm_ticks": 4097}]}})",
         "root.children[0].rearm_ticks: hodnota musí být od -4096 do 4096"},
        {head + trap + R"("rearm_ticks": -2147483648}]}})",
         "root.children[0].rearm_ticks: hodnota musí být od -4096 do 4096"},
    };
    for (const auto& c : cases) {
        const LevelFileResult result = LevelFile::parse(c.text, "x.json");
        EXPECT_FALSE(result.level) << "case " << c.text;
        EXPECT_EQ(result.error, "x.json: " + c.error) << "case " << c.text;
        // parse_properties does not judge the children. A text with the trap fragment has its bad
        // value in a child, so its properties must still be returned; in the remaining cases the
        // bad value is a property, so none may be.
        EXPECT_EQ(LevelFile::parse_properties(c.text, "x.json").properties.has_value(),
                  c.text.find(trap) != std::string::npos)
            << "case " << c.text;
    }
}

TEST(LevelFileTest, ValuesAtTheSafetyLimitsLoad) {
    // The ends of the ranges belong to them: 3072 and 1 for the level's sides, 0 and 10000 for
    // counts, -4096 and 4096 for trap fields. SafetyLimitsNameTheProperty covers the values
    // beyond.
    const LevelFileResult result = LevelFile::parse(
        R"({"format": 1, "root": {"type": "LevelDefinition", "properties": {"size": [3072, 1],
            "mimble_count": 10000, "save_required": 0, "diggers": 10000, "time_limit_seconds": 100000},
            "children": [{"type": "MimbleTrap", "trigger_size": [-4096, 4096], "rearm_ticks": -4096},
                         {"type": "MimbleTrap", "rearm_ticks": 4096}]}})",
        "limits.json");
    ASSERT_TRUE(result.level) << result.error;
    EXPECT_EQ(result.level->properties.time_limit_seconds, 100000);
    // The loader accepts -4096, but trigger_size() reports that side as 1; 4096 comes back
    // unchanged.
    EXPECT_EQ(std::get<MimbleTrap>(result.level->children[0].payload).trigger_size(), (Point{1, 4096}));
}

TEST(LevelFileTest, MissingFileIsAnError) {
    const std::string path = FIXTURES + "no_such_level.json";
    EXPECT_EQ(LevelFile::load(path).error, path + ": cannot read the file");
    EXPECT_EQ(LevelFile::read_properties(path).error, path + ": cannot read the file");
    // FIXTURES names a folder, which must be refused too; the wording of the error is left open
    // here.
    EXPECT_FALSE(LevelFile::load(FIXTURES).level);
}

TEST(LevelFileTest, OnlyARegularFileWithinTheLimitIsRead) {
    test::TempFolder folder;
    const std::string huge = (folder / "huge.json").string();
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // resize_file grows it.
    std::ofstream(huge, std::ios::binary) << "{";
    // One byte over the limit is the smallest size that must be refused, and growing the file
    // avoids writing 16 MiB from the test.
    std::filesystem::resize_file(huge, LevelFile::LARGEST_FILE + 1);
    const std::string zero = (folder / "zero.json").string();
    // /dev/zero delivers bytes without end, so reading through the link up to the end would never
    // return. The kind of file has to be checked before its contents are read.
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const auto& [path, error] :
         {std::pair{huge, huge + ": larger than 16 MiB"}, std::pair{zero, zero + ": not a regular file"}}) {
        EXPECT_EQ(LevelFile::load(path).error, error);
        EXPECT_EQ(LevelFile::read_properties(path).error, error);
    }
}

}  // namespace
}  // namespace foldwick
