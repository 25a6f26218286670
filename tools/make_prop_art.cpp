/*
 * Paints the props and each theme's plants from their designs, and writes props.json with the
 * anchors and attachment points that go with the images. paint() handles one picture: it writes
 * the PNG and enters it on the contact sheet. The plants are painted before props.json because
 * their lists, one per theme, become part of it. A failed image or JSON file ends the run with
 * exit code 1, while trouble with the contact sheet is at most reported.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/core/build_info.h"
#include "platform/core/packaged_data.h"
#include "tools/contact_sheet.h"
#include "tools/plant_designs.h"
#include "tools/prop_card_painter.h"
#include "tools/prop_designs.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

// Where the props stand on their images and how the hatch's supports and the trap's jaws attach, in
// logic pixels; they follow the designs.
constexpr double POST_LEFT = -11.25;
constexpr double POST_RIGHT = 8.75;
constexpr double POST_TOP = -3.0;
constexpr double LADDER_X = -8.0;
constexpr double TRAP_HINGE_Y = -5.8;
constexpr double FLAG_POLE_X = 0.75;
constexpr double FLAG_POLE_Y = -33.4;

// The frame's left and top are measured from the design's origin, so their negatives give the
// origin's place from the image's top left corner: left -20 and top -40 give 20, 40.
nlohmann::json anchor_of(const PropArt& art) { return {-art.frame.left, -art.frame.top}; }

// Writes the image first and adds it to the sheet only on success, since the sheet's entry refers
// to the file by its path.
bool paint(const PropArt& art, const fs::path& path, ContactSheet& sheet) {
    PropCardPainter painter(art.frame, art.seed);
    painter.add_all(art.pieces);
    if (!painter.write_png(path.string())) {
        std::cerr << "cannot write " << path.string() << '\n';
        return false;
    }
    // The sheet's anchor is multiplied by the frame's scale, unlike the one from anchor_of: a left
    // of -20 at a scale of 4 gives 80.
    sheet.add({art.name,
               path.string(),
               {-art.frame.left * art.frame.scale, -art.frame.top * art.frame.scale},
               !art.frame.tiles_vertically});
    return true;
}

// Needs one plant list per theme, in the order of PlantDesigns::themes(), and at least one, as
// front() is taken unasked. The anchors come from the designs themselves, so they move along when
// a frame changes; the posts, ladder, hinge and flag pole are the constants above and do not.
nlohmann::json props_file(const std::vector<nlohmann::json>& plant_lists) {
    const PropArt hatch = PropDesigns::hatch();
    const PropArt exit = PropDesigns::exit();
    const PropArt trap = PropDesigns::trap_base();
    const PropArt lobe = PropDesigns::trap_lobe();
    nlohmann::json file = {
        {"hatch",
         {{"scale", PropDesigns::SCALE},
          {"anchor", anchor_of(hatch)},
          {"posts", {{POST_LEFT, POST_TOP}, {POST_RIGHT, POST_TOP}}},
          {"ladder_x", LADDER_X}}},
        {"trap",
         {{"scale", PropDesigns::SCALE},
          {"anchor", anchor_of(trap)},
          {"hinge", {0.0, TRAP_HINGE_Y}},
          {"lobe_pivot", anchor_of(lobe)}}},
        {"exit",
         {{"scale", PropDesigns::SCALE},
          {"anchor", anchor_of(exit)},
          {"flag", {{"pole_top", {FLAG_POLE_X, FLAG_POLE_Y}}}}}},
        {"plants", plant_lists.front()},
        {"theme_plants", nlohmann::json::object()},
    };
    const std::vector<std::string>& themes = PlantDesigns::themes();
    // Starts at 1 because the first theme's list already stands under "plants"; the others are
    // keyed by theme name.
    for (std::size_t i = 1; i < themes.size(); ++i) file["theme_plants"][themes[i]] = plant_lists[i];
    return file;
}

// Plant images go to plants/ below the props; the file names them relative to assets/origami.
bool paint_plants(const fs::path& folder, ContactSheet& sheet, std::vector<nlohmann::json>& lists) {
    for (const std::string& theme : PlantDesigns::themes()) {
        nlohmann::json list = nlohmann::json::array();
        for (const PropArt& art : PlantDesigns::plants(theme)) {
            // The path holds the plant's name but not its theme, so plants of different themes
            // need different names to keep their own images.
            if (!paint(art, folder / "plants" / (art.name + ".png"), sheet)) return false;
            list.push_back({{"texture", "props/plants/" + art.name + ".png"}, {"anchor", anchor_of(art)}});
        }
        // Adds a list even for a theme without plants, which keeps the lists in step with the
        // theme indices.
        lists.push_back(list);
    }
    return true;
}

// The contact sheet goes beside the generator in the build folder, written whole before it replaces
// the last one, as two runs may write it at once.
void write_sheet(const ContactSheet& sheet) {
    const fs::path executable = PackagedData::executable();
    // Without the program's own path there is no folder to put the sheet in, so it is left out
    // silently.
    if (executable.empty()) return;
    const fs::path path = executable.parent_path() / "prop_art_sheet.png";
    // The process number gives each running generator its own temporary file. It lies in the same
    // folder as the target, so the rename stays within one file system and swaps the sheet in one
    // step.
    const fs::path part = path.string() + "." + std::to_string(::getpid());
    std::error_code error;
    if (sheet.write_png(part.string())) fs::rename(part, path, error);
    if (error || !fs::exists(path)) std::cerr << "cannot write the contact sheet " << path.string() << '\n';
}

int run(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder / "plants", error);
    ContactSheet sheet;
    // These eight are written under their design names directly into the folder.
    const PropArt pieces[] = {PropDesigns::hatch(),      PropDesigns::hatch_door(),
                              PropDesigns::hatch_post(), PropDesigns::hatch_ladder(),
                              PropDesigns::exit(),       PropDesigns::exit_flag(),
                              PropDesigns::trap_base(),  PropDesigns::trap_lobe()};
    for (const PropArt& art : pieces) {
        if (!paint(art, folder / (art.name + ".png"), sheet)) return 1;
    }
    std::vector<nlohmann::json> plant_lists;
    if (!paint_plants(folder, sheet, plant_lists)) return 1;
    // Written after all the images, so a picture that fails leaves the previous props.json
    // untouched.
    std::ofstream out(folder / "props.json", std::ios::binary);
    out << props_file(plant_lists).dump(2) << '\n';
    if (!out) {
        std::cerr << "cannot write " << (folder / "props.json").string() << '\n';
        return 1;
    }
    // Returns nothing, so the sheet has no effect on the exit code.
    write_sheet(sheet);
    return 0;
}

}  // namespace
}  // namespace foldwick

// Writes the props' images and props.json into the folder given, by default the source folder's
// assets/origami/props, and a contact sheet of them into the build folder.
int main(int argc, char** argv) {
    // Wrong usage exits with 2, before anything is painted.
    if (argc > 2) {
        std::cerr << "usage: foldwick-make-prop-art [FOLDER]\n";
        return 2;
    }
    return foldwick::run(argc == 2 ? std::filesystem::path(argv[1])
                                   : std::filesystem::path(foldwick::BuildInfo::source_dir()) /
                                         "assets/origami/props");
}
