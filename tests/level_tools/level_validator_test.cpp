/*
 * Checks the messages that the level validator gives for a level, as whole lists in a fixed order.
 * A table of cases each takes a fresh sound level, breaks it in one or more ways and states the
 * exact messages that must come back, so a missing, extra or reordered message fails. A second
 * table holds accepted and refused ids. The last test goes through problems_for, which takes a
 * whole level definition with its node tree instead of a ready spec and mask, and which adds the
 * check of the id.
 */
#include "level_tools/level_validator.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/terrain_paint.h"

namespace foldwick {
namespace {

using test::paint_rect;
using Kind = TerrainMask::Kind;
using Problems = std::vector<std::string>;

// The expected messages spell out coordinates made from these three, so a change here means
// changing the texts too: HEIGHT appears as 100, WIDTH as 200 and FLOOR_Y - 2 as 78.
constexpr int WIDTH = 200;
constexpr int HEIGHT = 100;
constexpr int FLOOR_Y = 80;

// A sound level: one hatch over a floor, one exit standing on it.
struct ValidatorLevel {
    LevelSpec spec;
    TerrainMask terrain{WIDTH, HEIGHT};

    ValidatorLevel() {
        spec.width = WIDTH;
        spec.height = HEIGHT;
        spec.hatches = {{20, 30}};
        spec.exits = {{150, FLOOR_Y}};
        // The floor fills rows 80..99 in all columns, so the hatch at row 30 has ground below it
        // and the exit stands in the floor's top row.
        paint_rect(terrain, 0, FLOOR_Y, WIDTH, HEIGHT - FLOOR_Y);
    }
};

struct ProblemsCase {
    const char* name;
    // Gets a level of its own to spoil; painting done by one case does not reach the next.
    std::function<void(ValidatorLevel&)> change;
    // The complete list in order; an empty one means the change must be accepted.
    Problems expected;
};

// Trap at (100, 80) with a 10 x 10 trigger: columns 95..104, rows 70..79.
TrapSpec trap_at_100_80() { return {{100, FLOOR_Y}, {95, 70, 10, 10}, 40}; }

const ProblemsCase PROBLEMS_CASES[] = {
    {"sound level", [](ValidatorLevel&) {}, {}},
    {"no hatch, no exit, too many required",
     [](ValidatorLevel& level) {
         // Three faults at once show that the checks go on after the first one: with 20 mimbles
         // and 30 required, the count is still reported after the two missing markers.
         level.spec.hatches.clear();
         level.spec.exits.clear();
         level.spec.mimble_count = 20;
         level.spec.save_required = 30;
     },
     {"Chybí líheň (uzel MimbleHatch).", "Chybí východ (uzel MimbleExit).",
      "Požadavek na záchranu (30) je vyšší než počet mimblů (20)."}},
    {"all required is fine",
     [](ValidatorLevel& level) { level.spec.save_required = level.spec.mimble_count; },
     {}},
    {"hatch out of the level",
     [](ValidatorLevel& level) {
         level.spec.hatches = {{-5, 10}};
     },
     {"Líheň na (-5, 10) je mimo level."}},
    {"hatch below the level",
     [](ValidatorLevel& level) {
         // Rows run from 0 to 99, so row 100 is the first one outside.
         level.spec.hatches = {{20, HEIGHT}};
     },
     {"Líheň na (20, 100) je mimo level."}},
    {"hatch buried",
     [](ValidatorLevel& level) {
         level.spec.hatches = {{20, FLOOR_Y + 5}};
     },
     {"Líheň na (20, 85) je zarostlá v terénu."}},
    {"hatch over a hole",
     [](ValidatorLevel& level) { paint_rect(level.terrain, 15, FLOOR_Y, 10, 20, Kind::ERASE); },
     {"Líheň na (20, 30): pod ní není žádná zem, mimblové vypadnou z mapy."}},
    {"hatch over a bottomless lake",
     [](ValidatorLevel& level) { paint_rect(level.terrain, 10, 60, 20, HEIGHT - 60, Kind::WATER); },
     {"Líheň na (20, 30): pod ní není žádná zem, mimblové vypadnou z mapy.",
      "Líheň na (20, 30): mimblové padají rovnou do vody nebo lávy."}},
    {"hatch over a lake with a floor",
     [](ValidatorLevel& level) { paint_rect(level.terrain, 10, 60, 20, FLOOR_Y - 60, Kind::LAVA); },
     {"Líheň na (20, 30): mimblové padají rovnou do vody nebo lávy."}},
    {"hatch over ground above a lake",
     [](ValidatorLevel& level) {
         // The ground takes rows 60..64 and the water rows 65..79. A mimble falling from row 30
         // meets the ground first, so the water below it gives no message.
         paint_rect(level.terrain, 10, 60, 20, 5);
         paint_rect(level.terrain, 10, 65, 20, FLOOR_Y - 65, Kind::WATER);
     },
     {}},
    {"exit out of the level",
     [](ValidatorLevel& level) {
         level.spec.exits = {{WIDTH, FLOOR_Y}};
     },
     {"Východ na (200, 80) je mimo level."}},
    {"exit on a one-pixel ledge",
     [](ValidatorLevel& level) {
         level.spec.exits = {{150, 40}};
         // One pixel at row 41, directly under the exit at row 40, is enough to stand on.
         paint_rect(level.terrain, 150, 41, 1, 1);
     },
     {}},
    {"exit in the air",
     [](ValidatorLevel& level) {
         level.spec.exits = {{150, 40}};
     },
     {"Východ na (150, 40) visí ve vzduchu – postav ho na zem."}},
    {"exit just above the reach of the ground",
     [](ValidatorLevel& level) {
         // Row 79 is empty and the floor starts at row 80, two rows below the exit. Ground one row
         // below counts, as the ledge case shows, but two rows is too far.
         level.spec.exits = {{150, FLOOR_Y - 2}};
     },
     {"Východ na (150, 78) visí ve vzduchu – postav ho na zem."}},
    {"exit buried",
     [](ValidatorLevel& level) { paint_rect(level.terrain, 150, FLOOR_Y - 8, 1, 8); },
     {"Východ na (150, 80) je zasypaný terénem."}},
    {"exit under an overhang only",
     [](ValidatorLevel& level) { paint_rect(level.terrain, 150, FLOOR_Y - 8, 1, 1); },
     {}},
    {"exit in liquid",
     [](ValidatorLevel& level) { paint_rect(level.terrain, 152, FLOOR_Y - 3, 4, 3, Kind::WATER); },
     {"Východ na (150, 80) leží ve vodě nebo v lávě."}},
    {"exit in the air and in liquid",
     [](ValidatorLevel& level) {
         level.spec.exits = {{150, 40}};
         // The lava lies in row 41, where the ledge case had its ground. Liquid does not carry an
         // exit, so both messages are due.
         paint_rect(level.terrain, 148, 41, 5, 1, Kind::LAVA);
     },
     {"Východ na (150, 40) visí ve vzduchu – postav ho na zem.",
      "Východ na (150, 40) leží ve vodě nebo v lávě."}},
    {"trap out of the level",
     [](ValidatorLevel& level) {
         // The trigger sticks out of the level as well, yet the trap gets a single message.
         level.spec.traps = {{{-1, 20}, {-6, 10, 10, 10}, 40}};
     },
     {"Past na (-1, 20) je mimo level."}},
    {"trap in the air",
     [](ValidatorLevel& level) {
         level.spec.traps = {{{100, 40}, {95, 30, 10, 10}, 40}};
     },
     {"Past na (100, 40) visí ve vzduchu – postav ji na zem."}},
    {"trap 4 columns left of an exit",
     [](ValidatorLevel& level) {
         level.spec.traps = {trap_at_100_80()};
         // The trigger ends at column 104 and the exit is at 108, a distance of 4, which still
         // counts as covered. At 109, in the next case, it no longer does.
         level.spec.exits = {{108, 75}};
         // A ledge under the exit at row 75 keeps the message about hanging in the air out of the
         // result.
         paint_rect(level.terrain, 106, 76, 5, 1);
     },
     {"Past na (100, 80) zakrývá východ."}},
    {"trap 5 columns left of an exit",
     [](ValidatorLevel& level) {
         level.spec.traps = {trap_at_100_80()};
         level.spec.exits = {{109, 75}};
         paint_rect(level.terrain, 107, 76, 5, 1);
     },
     {}},
    {"trap over two exits",
     [](ValidatorLevel& level) {
         level.spec.traps = {trap_at_100_80()};
         // Columns 97 and 103 both lie within the trigger's 95..104. The message is given once per
         // covered exit, so the same text is expected twice.
         level.spec.exits = {{97, FLOOR_Y}, {103, FLOOR_Y}};
     },
     {"Past na (100, 80) zakrývá východ.", "Past na (100, 80) zakrývá východ."}},
    {"one message per marker, in the order of the checks",
     [](ValidatorLevel& level) {
         // Hatches come first, then exits, then traps, each kind in the order of its list. A
         // marker outside the level or buried gets that message alone: the hatch at (-1, 0) is not
         // also reported for having no ground.
         level.spec.hatches = {{-1, 0}, {20, FLOOR_Y}};
         level.spec.exits = {{150, 40}, {250, 40}};
         level.spec.traps = {{{100, 40}, {95, 30, 10, 10}, 40}};
     },
     {"Líheň na (-1, 0) je mimo level.", "Líheň na (20, 80) je zarostlá v terénu.",
      "Východ na (150, 40) visí ve vzduchu – postav ho na zem.", "Východ na (250, 40) je mimo level.",
      "Past na (100, 40) visí ve vzduchu – postav ji na zem."}},
};

TEST(LevelValidator, ProblemsFollowTheChecksInOrder) {
    for (const ProblemsCase& test_case : PROBLEMS_CASES) {
        ValidatorLevel level;
        test_case.change(level);
        // EXPECT lets the remaining cases run after a mismatch, and the case name tells which one
        // failed.
        EXPECT_EQ(LevelValidator::problems(level.spec, level.terrain), test_case.expected)
            << "case " << test_case.name;
    }
}

// A hyphen must stand between two non-empty groups, which rules out one at the start, at the end
// or next to another. The empty id has no group at all, and an accented letter such as í is not
// accepted.
TEST(LevelValidator, IdsAreGroupsOfLowerCaseLettersAndDigitsJoinedBySingleHyphens) {
    const struct {
        const char* id;
        bool valid;
    } cases[] = {
        {"mise-01", true},  {"a", true},         {"7", true},       {"les-2-noc", true}, {"", false},
        {"Mise-01", false}, {"mise--01", false}, {"-mise", false},  {"mise-", false},    {"-", false},
        {"mise 01", false}, {"mise_01", false},  {"mís-01", false}, {"mise.01", false},
    };
    for (const auto& test_case : cases) {
        EXPECT_EQ(LevelValidator::is_valid_id(test_case.id), test_case.valid)
            << "case \"" << test_case.id << '"';
    }
}

LevelNode marker_node(NodePayload payload, double x, double y) {
    LevelNode node;
    node.position = {x, y};
    node.payload = std::move(payload);
    return node;
}

// Has the same floor and hatch as ValidatorLevel, but built from nodes. With a valid id the
// missing exit is the one problem left, so any change in the result comes from the id.
LevelDefinition level_without_exit(const std::string& id) {
    LevelDefinition level;
    level.properties.level_id = id;
    level.properties.size = {WIDTH, HEIGHT};
    TerrainShape floor;
    // The points are relative to the node, which is placed at (0, 0), so here they equal level
    // coordinates.
    floor.polygon = {{0, FLOOR_Y}, {WIDTH, FLOOR_Y}, {WIDTH, HEIGHT}, {0, HEIGHT}};
    level.children.push_back(marker_node(floor, 0, 0));
    level.children.push_back(marker_node(MimbleHatch{}, 20, 30));
    return level;
}

TEST(LevelValidator, ProblemsForALevelStartWithTheIdProblem) {
    const Problems no_exit = {"Chybí východ (uzel MimbleExit)."};
    EXPECT_EQ(LevelValidator::problems_for(level_without_exit("les-1")), no_exit);
    Problems bad_id = {"Chybí stabilní identifikátor mise (Level Id: malá písmena, číslice, pomlčky)."};
    // The id message goes in front and the other problems follow unchanged, so a bad id does not
    // cut the remaining checks short.
    bad_id.insert(bad_id.end(), no_exit.begin(), no_exit.end());
    EXPECT_EQ(LevelValidator::problems_for(level_without_exit("")), bad_id);
}

}  // namespace
}  // namespace foldwick
