/*
 * Paints the interface's paper frames as PNG files and writes a JSON table of their margins and a
 * folder of SVG icons. frame_styles() is the single source for the frames: run() hands each style
 * to UiFramePainter and then passes the same list to write_margins(), so pictures and margins
 * agree. The icons come last, from UiIconSet. The first file that cannot be written ends the run
 * with exit code 1, and the files written before it stay.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/build_info.h"
#include "tools/ui_frame_painter.h"
#include "tools/ui_frame_style.h"
#include "tools/ui_icon_set.h"

namespace foldwick {
namespace {

// Warm cream paper; hover lifts it lighter, selection warms it toward the
// accent, disabled greys and flattens it.
std::vector<UiFrameStyle> frame_styles() {
    // A style's name becomes both its PNG file name and its key in ui.json, so names must be
    // unique or a later style replaces an earlier one. The four tile states share size, margin,
    // tear, wave, bevel and seed and differ in colour, fibre, shadow and fold; change a shared
    // value in all four together. Fields left out, such as `rim` outside tile_selected, keep the
    // defaults of UiFrameStyle, and those given must follow its declaration order.
    return {
        {.name = "toolbar",
         .width = 224,
         .height = 144,
         .margin = 30,
         .paper = 0xe6d5b2,
         .fibre = 1.1,
         .tear = 4.0,
         .wave = 11.0,
         .shadow_opacity = 0.34,
         .shadow_blur = 2.0,
         .shadow_drop = 3.0,
         .fold = 1.0,
         .seed = 11},
        {.name = "tile",
         .width = 128,
         .height = 128,
         .margin = 26,
         .paper = 0xeddfc2,
         .fibre = 0.9,
         .tear = 1.2,
         .wave = 30.0,
         .shadow_opacity = 0.3,
         .shadow_blur = 2.0,
         .shadow_drop = 2.0,
         .fold = 1.2,
         .bevel = 5.0,
         .seed = 21},
        {.name = "tile_hover",
         .width = 128,
         .height = 128,
         .margin = 26,
         .paper = 0xf7eedc,
         .fibre = 0.8,
         .tear = 1.2,
         .wave = 30.0,
         .shadow_opacity = 0.36,
         .shadow_blur = 2.0,
         .shadow_drop = 3.0,
         .fold = 1.2,
         .bevel = 5.0,
         .seed = 21},
        {.name = "tile_selected",
         .width = 128,
         .height = 128,
         .margin = 26,
         .paper = 0xf2d3a0,
         .fibre = 0.9,
         .tear = 1.2,
         .wave = 30.0,
         .shadow_opacity = 0.22,
         .shadow_blur = 1.0,
         .shadow_drop = 1.0,
         .fold = 1.0,
         .bevel = 5.0,
         .rim = 0xe9a84e,
         .rim_opacity = 0.8,
         .seed = 21},
        {.name = "tile_disabled",
         .width = 128,
         .height = 128,
         .margin = 26,
         .paper = 0xd3cfc6,
         .fibre = 0.45,
         .tear = 1.2,
         .wave = 30.0,
         .shadow_opacity = 0.14,
         .shadow_blur = 1.0,
         .shadow_drop = 1.0,
         .fold = 0.5,
         .bevel = 5.0,
         .seed = 21},
        {.name = "dialog",
         .width = 192,
         .height = 192,
         .margin = 40,
         .paper = 0xf3e8d3,
         .fibre = 0.7,
         .tear = 2.2,
         .wave = 40.0,
         .shadow_opacity = 0.38,
         .shadow_blur = 2.0,
         .shadow_drop = 3.0,
         .fold = 0.8,
         .dog_ear = 18.0,
         .seed = 31},
        {.name = "label",
         .width = 96,
         .height = 80,
         .margin = 22,
         .paper = 0xf6edda,
         .fibre = 0.7,
         .tear = 1.8,
         .wave = 9.0,
         .shadow_opacity = 0.28,
         .shadow_blur = 1.0,
         .shadow_drop = 2.0,
         .fold = 0.8,
         .seed = 41},
    };
}

bool write_text(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps "\n" as it is on every platform, so the output does not differ between
    // systems. If the path cannot be opened, the stream is already failed and the result is false.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool write_margins(const std::vector<UiFrameStyle>& styles, const std::filesystem::path& path) {
    nlohmann::json margins = nlohmann::json::object();
    // The plain json type sorts its keys, so ui.json lists the frames by name and not in the order
    // of the styles, as in "dialog": {"margin": 40} before "label".
    for (const UiFrameStyle& style : styles) margins[style.name] = {{"margin", style.margin}};
    return write_text(path, margins.dump(2) + "\n");
}

bool write_icons(const std::filesystem::path& folder) {
    std::error_code error;
    // A failure here is not reported by itself; it shows as the first icon that cannot be written.
    std::filesystem::create_directories(folder, error);
    for (const UiIcon& icon : UiIconSet::icons()) {
        if (!write_text(folder / (icon.name + ".svg"), UiIconSet::svg(icon))) {
            // Reports the exact file here, so run() only has to turn the result into an exit code.
            std::cerr << "cannot write " << (folder / (icon.name + ".svg")).string() << '\n';
            return false;
        }
    }
    return true;
}

int run(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Kept in one list for both uses below, the painting and the margins.
    const std::vector<UiFrameStyle> styles = frame_styles();
    for (const UiFrameStyle& style : styles) {
        const std::filesystem::path path = folder / (style.name + ".png");
        if (!UiFramePainter(style).write_png(path.string())) {
            std::cerr << "cannot write " << path.string() << '\n';
            return 1;
        }
    }
    if (!write_margins(styles, folder / "ui.json")) {
        std::cerr << "cannot write " << (folder / "ui.json").string() << '\n';
        return 1;
    }
    return write_icons(folder / "icons") ? 0 : 1;
}

}  // namespace
}  // namespace foldwick

// Writes the interface's paper frames, their slice margins and the icons into
// the folder given, by default the source folder's assets/origami/ui.
int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, which sets it apart from 1 for a file that could not be
    // written.
    if (argc > 2) {
        std::cerr << "usage: foldwick-make-ui-art [FOLDER]\n";
        return 2;
    }
    return foldwick::run(argc == 2 ? std::filesystem::path(argv[1])
                                   : std::filesystem::path(foldwick::BuildInfo::source_dir()) /
                                         "assets/origami/ui");
}
