/*
 * Collects warnings about a level by probing its built spec and terrain. problems_for checks the
 * id, builds both inputs with LevelLoader and passes them to problems, which looks at the counts
 * first and then at every hatch, exit and trap. Each check appends to the one list it is given. A
 * marker outside the level gets that single message, since the remaining tests look at the terrain
 * around its cell. y grows downward, so scans towards the ground count upwards.
 */
#include "level_tools/level_validator.h"

#include "level_tools/level_loader.h"
#include "sim/sim_const.h"

namespace foldwick {
namespace {

constexpr const char* MISSING_ID =
    "Chybí stabilní identifikátor mise (Level Id: malá písmena, číslice, pomlčky).";
constexpr const char* NO_HATCH = "Chybí líheň (uzel MimbleHatch).";
constexpr const char* NO_EXIT = "Chybí východ (uzel MimbleExit).";

constexpr const char* HATCH_PREFIX = "Líheň na ";
constexpr const char* EXIT_PREFIX = "Východ na ";
constexpr const char* TRAP_PREFIX = "Past na ";

constexpr const char* OUT_OF_LEVEL = " je mimo level.";
constexpr const char* HATCH_BURIED = " je zarostlá v terénu.";
constexpr const char* HATCH_NO_GROUND = ": pod ní není žádná zem, mimblové vypadnou z mapy.";
constexpr const char* HATCH_INTO_LIQUID = ": mimblové padají rovnou do vody nebo lávy.";
constexpr const char* EXIT_IN_AIR = " visí ve vzduchu – postav ho na zem.";
constexpr const char* EXIT_BURIED = " je zasypaný terénem.";
constexpr const char* EXIT_IN_LIQUID = " leží ve vodě nebo v lávě.";
constexpr const char* TRAP_IN_AIR = " visí ve vzduchu – postav ji na zem.";
constexpr const char* TRAP_COVERS_EXIT = " zakrývá východ.";

// How far around its trigger a trap still reaches a mimble entering an exit.
constexpr int TRAP_EXIT_MARGIN = SimConst::EXIT_REACH_X + 2;

bool is_id_character(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Upper bounds are exclusive: in a level 640 wide, x 639 is inside and 640 is not.
bool is_inside(const LevelSpec& spec, Point cell) {
    return cell.x >= 0 && cell.x < spec.width && cell.y >= 0 && cell.y < spec.height;
}

// The marker's prefix with its cell, such as "Líheň na (120, 40)", then the suffix.
std::string marker_message(const char* prefix, Point cell, const char* suffix) {
    std::string message(prefix);
    message += '(';
    message += std::to_string(cell.x);
    message += ", ";
    message += std::to_string(cell.y);
    message += ')';
    message += suffix;
    return message;
}

// The scan starts at the cell itself, so a hatch buried in solid terrain counts as having ground
// and draws no second message about it. Hazards do not end the scan.
bool has_ground_below(const TerrainMask& terrain, Point cell) {
    for (int y = cell.y; y < terrain.height(); ++y) {
        if (terrain.is_solid(cell.x, y)) return true;
    }
    return false;
}

bool falls_into_liquid(const TerrainMask& terrain, Point cell) {
    for (int y = cell.y; y < terrain.height(); ++y) {
        // The hazard test comes before the solid test, so a cell that is both counts as liquid.
        // Ground met first ends the fall and hides any liquid below it.
        if (terrain.hazard_at(cell.x, y) != TerrainMask::Special::NONE) return true;
        if (terrain.is_solid(cell.x, y)) return false;
    }
    return false;
}

bool has_hazard_in_rect(const TerrainMask& terrain, const Rect& rect) {
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            if (terrain.hazard_at(x, y) != TerrainMask::Special::NONE) return true;
        }
    }
    return false;
}

// The ground cells from which a mimble may enter the exit.
Rect exit_reach(Point exit) {
    // Covers EXIT_REACH_X columns on each side of the exit's own. Rows run from EXIT_REACH_Y above
    // the cell to one below it, hence the + 2 for the exit's row and the row under it.
    return {exit.x - SimConst::EXIT_REACH_X, exit.y - SimConst::EXIT_REACH_Y, 2 * SimConst::EXIT_REACH_X + 1,
            SimConst::EXIT_REACH_Y + 2};
}

Rect grown(const Rect& rect, int margin) {
    return {rect.x - margin, rect.y - margin, rect.w + 2 * margin, rect.h + 2 * margin};
}

}  // namespace

std::vector<std::string> LevelValidator::problems_for(const LevelDefinition& level) {
    std::vector<std::string> found;
    // build_spec copies no id into the spec, so problems cannot check it.
    if (!is_valid_id(level.properties.level_id)) found.emplace_back(MISSING_ID);
    for (std::string& problem : problems(LevelLoader::build_spec(level), LevelLoader::build_mask(level))) {
        found.push_back(std::move(problem));
    }
    return found;
}

bool LevelValidator::is_valid_id(std::string_view id) {
    // The empty test must come first, because front and back need at least one character.
    if (id.empty() || id.front() == '-' || id.back() == '-') return false;
    char previous = '\0';
    for (const char c : id) {
        if (!is_id_character(c) && c != '-') return false;
        // Together with the test on both ends this keeps hyphens single and inside: cave-2 passes,
        // cave--2 fails at its second hyphen.
        if (c == '-' && previous == '-') return false;
        previous = c;
    }
    return true;
}

std::vector<std::string> LevelValidator::problems(const LevelSpec& spec, const TerrainMask& terrain) {
    std::vector<std::string> found;
    check_basics(spec, found);
    for (const Point& hatch : spec.hatches) check_hatch(spec, terrain, hatch, found);
    for (const Point& exit : spec.exits) check_exit(spec, terrain, exit, found);
    for (const TrapSpec& trap : spec.traps) check_trap(spec, terrain, trap, found);
    return found;
}

void LevelValidator::check_basics(const LevelSpec& spec, std::vector<std::string>& found) {
    if (spec.hatches.empty()) found.emplace_back(NO_HATCH);
    if (spec.exits.empty()) found.emplace_back(NO_EXIT);
    if (spec.save_required > spec.mimble_count) {
        found.push_back("Požadavek na záchranu (" + std::to_string(spec.save_required) +
                        ") je vyšší než počet mimblů (" + std::to_string(spec.mimble_count) + ").");
    }
}

void LevelValidator::check_hatch(const LevelSpec& spec, const TerrainMask& terrain, Point hatch,
                                 std::vector<std::string>& found) {
    if (!is_inside(spec, hatch)) {
        found.push_back(marker_message(HATCH_PREFIX, hatch, OUT_OF_LEVEL));
        return;
    }
    // The three tests are independent, so a hatch over liquid with no ground anywhere beneath gets
    // two messages.
    if (terrain.is_solid(hatch.x, hatch.y))
        found.push_back(marker_message(HATCH_PREFIX, hatch, HATCH_BURIED));
    if (!has_ground_below(terrain, hatch))
        found.push_back(marker_message(HATCH_PREFIX, hatch, HATCH_NO_GROUND));
    if (falls_into_liquid(terrain, hatch))
        found.push_back(marker_message(HATCH_PREFIX, hatch, HATCH_INTO_LIQUID));
}

void LevelValidator::check_exit(const LevelSpec& spec, const TerrainMask& terrain, Point exit,
                                std::vector<std::string>& found) {
    if (!is_inside(spec, exit)) {
        found.push_back(marker_message(EXIT_PREFIX, exit, OUT_OF_LEVEL));
        return;
    }
    const Rect reach = exit_reach(exit);
    // Solid terrain anywhere within reach is enough, so an exit need not sit exactly on a ground
    // cell.
    if (!terrain.has_solid_in_rect(reach.x, reach.y, reach.w, reach.h)) {
        found.push_back(marker_message(EXIT_PREFIX, exit, EXIT_IN_AIR));
    } else if (terrain.is_solid(exit.x, exit.y - 1) &&
               terrain.is_solid(exit.x, exit.y - SimConst::EXIT_REACH_Y)) {
        // Buried means solid both one cell and EXIT_REACH_Y cells above the exit. The cells
        // between are not read, and only one of the two being solid gives no warning.
        found.push_back(marker_message(EXIT_PREFIX, exit, EXIT_BURIED));
    }
    if (has_hazard_in_rect(terrain, reach))
        found.push_back(marker_message(EXIT_PREFIX, exit, EXIT_IN_LIQUID));
}

void LevelValidator::check_trap(const LevelSpec& spec, const TerrainMask& terrain, const TrapSpec& trap,
                                std::vector<std::string>& found) {
    if (!is_inside(spec, trap.at)) {
        found.push_back(marker_message(TRAP_PREFIX, trap.at, OUT_OF_LEVEL));
        return;
    }
    // Stricter than for an exit: the trap's own cell must be solid, as its trigger rectangle
    // stands on that row.
    if (!terrain.is_solid(trap.at.x, trap.at.y))
        found.push_back(marker_message(TRAP_PREFIX, trap.at, TRAP_IN_AIR));
    const Rect covered = grown(trap.rect, TRAP_EXIT_MARGIN);
    for (const Point& exit : spec.exits) {
        // Each exit within the grown rectangle adds its own message, though the text names only
        // the trap's cell.
        if (covered.contains(exit.x, exit.y))
            found.push_back(marker_message(TRAP_PREFIX, trap.at, TRAP_COVERS_EXIT));
    }
}

}  // namespace foldwick
