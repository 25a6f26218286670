#include <filesystem>
#include <iostream>
#include <string>

#include "platform/core/build_info.h"
#include "tools/app_icon_painter.h"

// Writes the game's icon at every desktop size, as foldwick_SIDE.png, into the folder given, by default the
// source folder's assets/icons.
int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: foldwick-make-app-icon [FOLDER]\n";
        return 2;
    }
    const std::filesystem::path folder =
        argc == 2 ? std::filesystem::path(argv[1])
                  : std::filesystem::path(foldwick::BuildInfo::source_dir()) / "assets/icons";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const int side : foldwick::AppIconPainter::SIZES) {
        const std::filesystem::path path = folder / ("foldwick_" + std::to_string(side) + ".png");
        if (!foldwick::AppIconPainter::write_png(side, path.string())) {
            std::cerr << "cannot write " << path.string() << '\n';
            return 1;
        }
    }
    return 0;
}
