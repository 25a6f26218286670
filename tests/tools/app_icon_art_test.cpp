// The game's icon: one square picture per desktop size, made by its generator and committed as made.
#include <filesystem>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "support/art_files.h"
#include "support/temp_folder.h"
#include "tools/app_icon_painter.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using test::ArtFiles;

// Relative, so both tests find the committed pictures only when they run with the project's root
// as the working directory.
const fs::path ICONS = "assets/icons";

TEST(AppIconArtTest, EverySizeIsASquareCardWithTransparentCorners) {
    for (const int side : AppIconPainter::SIZES) {
        // Names the file by its side in pixels, for example foldwick_64.png for a side of 64.
        const fs::path path = ICONS / ("foldwick_" + std::to_string(side) + ".png");
        const ArtFiles::Surface image = ArtFiles::load_png(path);
        ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_EQ(cairo_image_surface_get_width(image.get()), side) << path;
        EXPECT_EQ(cairo_image_surface_get_height(image.get()), side) << path;
        // Cairo's 32-bit pixels hold alpha in the top byte, so the shift by 24 leaves 0 for fully
        // transparent and 255 for opaque, whatever the colour is.
        EXPECT_EQ(ArtFiles::pixel_at(image.get(), 0, 0) >> 24, 0u) << path << ": the corner shows through";
        EXPECT_EQ(ArtFiles::pixel_at(image.get(), side / 2, side / 2) >> 24, 255u)
            << path << ": the card is solid";
    }
}

TEST(AppIconArtTest, CommittedIconsAreWhatTheGeneratorMakes) {
    test::TempFolder made;
    ASSERT_TRUE(ArtFiles::generate(FOLDWICK_MAKE_APP_ICON, made.path())) << "the generator failed";
    // The count ties the output to one file per entry in SIZES, so a size the generator skips or
    // an extra file it writes fails here, apart from the comparison with the committed folder
    // below.
    EXPECT_EQ(ArtFiles::files_below(made.path()).size(), AppIconPainter::SIZES.size());
    EXPECT_EQ(ArtFiles::stale_files(made.path(), ICONS), std::vector<std::string>{})
        << "these files are stale: run build/foldwick-make-app-icon";
}

}  // namespace
}  // namespace foldwick
