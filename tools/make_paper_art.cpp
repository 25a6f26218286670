/*
 * Paints the scenery pictures, writes them as PNG files below one root folder and gathers them on
 * a contact sheet. The foreground clumps and paper textures come first, then each theme with its
 * layers, clouds, flyer frames and a sky.json that places the clouds and the flock. The sheet
 * object is passed through all these steps and written last. The first failed write ends the run
 * with exit code 1, leaving the files written so far.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/build_info.h"
#include "tools/foreground_painter.h"
#include "tools/paper_art_sheet.h"
#include "tools/paper_textures.h"
#include "tools/scenery_backdrop.h"
#include "tools/sky_life_painter.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

// write_theme paints the layers and fills ThemePictures::layers in this order.
const SceneryLayer LAYERS[] = {SceneryLayer::SKY_DECOR, SceneryLayer::MOUNTAINS, SceneryLayer::MIDGROUND,
                               SceneryLayer::NEAR};

// Writes the image without showing it on the sheet, which suits the clumps, as run() adds those in
// another way.
bool write_file(cairo_surface_t* image, const fs::path& root, const std::string& relative) {
    const fs::path path = root / relative;
    std::error_code error;
    // The error is not looked at here, because a missing folder makes the PNG write below fail and
    // be reported.
    fs::create_directories(path.parent_path(), error);
    if (cairo_surface_write_to_png(image, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

// Writes `image` to `root`/`relative` and shows it on the sheet under that name.
bool write_png(cairo_surface_t* image, const fs::path& root, const std::string& relative,
               PaperArtSheet& sheet) {
    if (!write_file(image, root, relative)) return false;
    sheet.add_piece(relative, image);
    return true;
}

// The theme's layer folder below assets/origami/, with a trailing slash.
std::string layer_folder(const SceneryTheme& theme) {
    // The theme with an empty folder name writes straight into layers/, where an empty middle part
    // would give a double slash.
    return theme.dir.empty() ? std::string("layers/") : "layers/" + theme.dir + "/";
}

// Clouds spread over the sky layer's width in the upper sky, slow, each its own pace; the
// flock crosses a little faster.
std::string sky_life(const SceneryTheme& theme) {
    // The texture names built here must match the cloud_ and bird_ files that write_theme writes.
    const std::string folder = layer_folder(theme);
    nlohmann::json clouds = nlohmann::json::array();
    const double rows[] = {150, 250, 110, 320, 200, 280};
    const double podzemi_rows[] = {560, 520, 590, 540};
    // The count must not exceed the row table in use: podzemi_rows holds 4 heights and rows holds
    // 6.
    const int count = theme.bats ? 4 : 6;
    for (int i = 0; i < count; ++i) {
        // There may be more clouds than images, so the images are used in turn.
        const int image = i % SkyLifePainter::CLOUDS;
        // The width and height serve only for the anchor, at half of each: image 1 counts as 360
        // by 130 and is anchored at 180, 65. They have to follow the size of the painted clouds.
        const int width = 300 + 60 * image;
        const int height = 120 + 10 * image;
        // Odd clouds shift by a further 60 to break the even spacing: cloud 3 stands at 150 + 1020
        // + 60 = 1230. The speeds run 0.04, 0.115, 0.09, 0.065 and then start again, so
        // neighbouring clouds differ.
        clouds.push_back({{"texture", folder + "cloud_" + std::to_string(image) + ".png"},
                          {"pos", {150 + i * 340 + (i % 2) * 60, theme.bats ? podzemi_rows[i] : rows[i]}},
                          {"anchor", {width / 2, height / 2}},
                          {"speed", 0.04 + 0.025 * ((i * 7) % 4)}});
    }
    nlohmann::json frames = nlohmann::json::array();
    for (int f = 0; f < SkyLifePainter::FRAMES; ++f)
        frames.push_back(folder + "bird_" + std::to_string(f) + ".png");
    const nlohmann::json birds = {
        {"frames", frames},
        {"start", {420, theme.bats ? 330 : 230}},
        {"anchor", {32, 22}},
        {"speed", theme.bats ? 0.9 : 0.6},
        {"flock", {{0, 0, 1.0}, {46, -18, 0.8}, {80, 12, 0.9}, {-40, 20, 0.75}, {118, -4, 0.7}}}};
    return nlohmann::json{{"clouds", clouds}, {"birds", birds}}.dump(2) + "\n";
}

bool write_theme(const SceneryTheme& theme, const fs::path& root, PaperArtSheet& sheet) {
    const std::string folder = layer_folder(theme);
    // Holds the painted surfaces until add_theme at the end, which takes the whole theme at once.
    ThemePictures pictures{theme, {}, {}, {}};
    for (const SceneryLayer layer : LAYERS) {
        pictures.layers.push_back(SceneryBackdrop::paint(theme, layer).surface());
        const std::string name = folder + SceneryBackdrop::frame(layer).name + ".png";
        if (!write_png(pictures.layers.back().get(), root, name, sheet)) return false;
    }
    for (int i = 0; i < SkyLifePainter::CLOUDS; ++i) {
        pictures.clouds.push_back(SkyLifePainter::cloud(theme, i).surface());
        if (!write_png(pictures.clouds.back().get(), root, folder + "cloud_" + std::to_string(i) + ".png",
                       sheet)) {
            return false;
        }
    }
    for (int f = 0; f < SkyLifePainter::FRAMES; ++f) {
        pictures.flyers.push_back(SkyLifePainter::flyer(theme, f).surface());
        if (!write_png(pictures.flyers.back().get(), root, folder + "bird_" + std::to_string(f) + ".png",
                       sheet)) {
            return false;
        }
    }
    // The same text goes to sky.json and to the sheet, so the sheet is given just what the file
    // holds. The folder exists by now, as the layer images were written into it.
    const std::string life = sky_life(theme);
    std::ofstream out(root / folder / "sky.json", std::ios::binary);
    out << life;
    // This also catches a file that could not be opened, since writing to such a stream sets its
    // fail state.
    if (!out) {
        std::cerr << "cannot write " << (root / folder / "sky.json").string() << '\n';
        return false;
    }
    sheet.add_theme(pictures, life);
    return true;
}

// Returns the exit code for main.
int run(const fs::path& root) {
    PaperArtSheet sheet;
    // In the order of the foreground's clump numbers.
    const std::pair<const char*, CardCanvas (*)()> clumps[] = {
        {"layers/fg_leaves_teal.png", ForegroundPainter::teal_leaves},
        {"layers/fg_leaves_rust.png", ForegroundPainter::rust_leaves},
        {"layers/fg_fern_sage.png", ForegroundPainter::sage_fern}};
    // Each clump is painted only when its turn comes, and its surface is released at the end of
    // the round, after the sheet has been given it.
    for (const auto& [name, paint] : clumps) {
        const CardCanvas::Surface image = paint().surface();
        if (!write_file(image.get(), root, name)) return 1;
        sheet.add_clump(name, image.get());
    }
    if (!write_png(PaperTextures::fibre().get(), root, "paper/paper_fiber.png", sheet) ||
        !write_png(PaperTextures::smooth_noise().get(), root, "paper/noise_smooth.png", sheet)) {
        return 1;
    }
    for (const SceneryTheme& theme : SceneryBackdrop::themes()) {
        if (!write_theme(theme, root, sheet)) return 1;
    }
    // A sheet that cannot be written fails the run too, although the art itself is in place by
    // then.
    return sheet.write(FOLDWICK_CONTACT_SHEET) ? 0 : 1;
}

}  // namespace
}  // namespace foldwick

// Writes the scenery art (layer images, sky life, foreground clumps, paper
// textures) into the folder given, by default the source folder's assets/origami,
// and its contact sheet into the build folder.
int main(int argc, char** argv) {
    // Wrong usage exits with 2, a failed write with 1.
    if (argc > 2) {
        std::cerr << "usage: foldwick-make-paper-art [FOLDER]\n";
        return 2;
    }
    return foldwick::run(argc == 2
                             ? std::filesystem::path(argv[1])
                             : std::filesystem::path(foldwick::BuildInfo::source_dir()) / "assets/origami");
}
