/*
 * Checks the paper art committed under assets/origami and confirms that the generator still makes
 * it. The picture tests load files through ArtFiles and judge size, opacity and tiling from single
 * pixels: column_step() sums the differences between two neighbouring columns, and
 * expect_seamless_sideways() holds the sum at the seam against sums taken inside the tile. The sky
 * test follows the texture names in each sky.json to files on disk. The last test runs the
 * generator into a temporary folder and compares the result with the committed art.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/build_info.h"
#include "support/art_files.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

// Texture names in sky.json and in the tables below are relative to this folder.
const fs::path ART = fs::path(BuildInfo::source_dir()) / "assets/origami";

// Each entry ends with a slash because the tests append a file name straight to it.
const char* const THEME_FOLDERS[] = {"layers/", "layers/les/", "layers/sopka/", "layers/bourka/",
                                     "layers/podzemi/"};

// Each layer and the image row the game places at its anchor on screen.
const struct {
    const char* name;
    int anchor_row;
} LAYERS[] = {{"sky_decor", 560}, {"mountains", 640}, {"midground", 720}, {"near", 620}};

const char* const CLUMPS[] = {"layers/fg_leaves_teal.png", "layers/fg_leaves_rust.png",
                              "layers/fg_fern_sage.png"};

using test::ArtFiles;
using Surface = ArtFiles::Surface;

// The largest difference of any channel between two premultiplied pixels.
int step_between(std::uint32_t a, std::uint32_t b) {
    // Compares one byte a round: 0xff102030 against 0xff142028 differs by 8, 0, 4 and 0 from the
    // lowest byte up, so the result is 8.
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    }
    return most;
}

// The summed steps down the whole height between column `x` and the next (wrapping).
double column_step(cairo_surface_t* image, int x) {
    const int width = cairo_image_surface_get_width(image);
    double sum = 0.0;
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
        // The modulo pairs column width - 1 with column 0, which is how a caller measures the
        // seam.
        sum += step_between(ArtFiles::pixel_at(image, x, y), ArtFiles::pixel_at(image, (x + 1) % width, y));
    }
    return sum;
}

// A tile that repeats seamlessly jumps no more across its seam (last column to first) than
// between the neighbouring columns at its roughest place inside.
void expect_seamless_sideways(cairo_surface_t* image, const std::string& name) {
    const int width = cairo_image_surface_get_width(image);
    double roughest = 0.0;
    // Samples fifteen inner places; at a width of 1024 they are columns 64, 128 and so on up to
    // 960, so the seam at 1023 is never part of its own yardstick.
    for (int k = 1; k < 16; ++k) roughest = std::max(roughest, column_step(image, k * width / 16));
    // Adding the height allows one extra level per row on average, so a tile that is flat at the
    // sampled places may still differ slightly at its seam.
    EXPECT_LE(column_step(image, width - 1), roughest + cairo_image_surface_get_height(image))
        << name << " shows a seam where it repeats";
}

TEST(PaperArtTest, LayersAreWideTilesTallEnoughForTheirAnchorRows) {
    for (const char* folder : THEME_FOLDERS) {
        for (const auto& layer : LAYERS) {
            const std::string name = std::string(folder) + layer.name + ".png";
            Surface image = ArtFiles::load_png(ART / name);
            ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << name << " is missing";
            const int width = cairo_image_surface_get_width(image.get());
            EXPECT_TRUE(width >= 1024 && width <= 2048) << name << " is " << width << " wide";
            // The picture must reach more than 60 rows below its anchor row: sky_decor, anchored
            // at 560, has to be at least 621 pixels tall.
            EXPECT_GT(cairo_image_surface_get_height(image.get()), layer.anchor_row + 60) << name;
            expect_seamless_sideways(image.get(), name);
        }
    }
}

TEST(PaperArtTest, SkyLifeNamesImagesThatExist) {
    for (const char* folder : THEME_FOLDERS) {
        // With exceptions turned off, broken JSON parses to a discarded value, which is_object()
        // then rejects.
        const nlohmann::json sky =
            nlohmann::json::parse(ArtFiles::read_bytes(ART / folder / "sky.json"), nullptr, false);
        ASSERT_TRUE(sky.is_object()) << folder << "sky.json is not a JSON object";
        ASSERT_TRUE(sky["clouds"].is_array() && !sky["clouds"].empty()) << folder;
        for (const auto& cloud : sky["clouds"]) {
            // Cloud and bird textures resolve against ART, not against the theme folder that holds
            // the sky.json.
            EXPECT_TRUE(fs::is_regular_file(ART / cloud["texture"].get<std::string>())) << cloud.dump();
            EXPECT_EQ(cloud["pos"].size(), 2u) << cloud.dump();
            EXPECT_EQ(cloud["anchor"].size(), 2u) << cloud.dump();
            EXPECT_TRUE(cloud["speed"].is_number()) << cloud.dump();
        }
        const auto& birds = sky["birds"];
        ASSERT_EQ(birds["frames"].size(), 3u) << folder << ": a wing beat needs three frames";
        for (const auto& frame : birds["frames"]) {
            EXPECT_TRUE(fs::is_regular_file(ART / frame.get<std::string>())) << frame;
        }
        for (const auto& member : birds["flock"]) EXPECT_EQ(member.size(), 3u) << member.dump();
    }
}

TEST(PaperArtTest, PaperTexturesAreOpaqueSquareTiles) {
    for (const char* name : {"paper/paper_fiber.png", "paper/noise_smooth.png"}) {
        Surface image = ArtFiles::load_png(ART / name);
        ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << name << " is missing";
        const int size = cairo_image_surface_get_width(image.get());
        EXPECT_EQ(cairo_image_surface_get_height(image.get()), size) << name;
        // The top byte of a pixel is its alpha; one sample inside the tile is tested, not every
        // pixel.
        EXPECT_EQ(ArtFiles::pixel_at(image.get(), size / 2, size / 3) >> 24, 0xffu)
            << name << " is not opaque";
        expect_seamless_sideways(image.get(), name);
    }
    for (const char* name : CLUMPS) EXPECT_TRUE(fs::is_regular_file(ART / name)) << name << " is missing";
}

class PaperArtGeneratorTest : public ::testing::Test {
protected:
    test::TempFolder _made;
};

// The committed art is what the generator makes: texts byte for byte, pictures pixel for pixel
// (a different PNG compressor may pack the same pixels differently).
TEST_F(PaperArtGeneratorTest, CommittedArtIsWhatTheGeneratorMakes) {
    ASSERT_TRUE(ArtFiles::generate(FOLDWICK_MAKE_PAPER_ART, _made.path())) << "the generator failed";
    // The exact count notices a generator that starts or stops writing a file: 5 files plus 11 for
    // each of the five folders make 5 + 5 * 11 = 60.
    EXPECT_EQ(ArtFiles::files_below(_made.path()).size(),
              2u + 3u + std::size(THEME_FOLDERS) * (4u + 3u + 3u + 1u));
    EXPECT_EQ(ArtFiles::stale_files(_made.path(), ART), std::vector<std::string>{})
        << "these files are stale: run build/foldwick-make-paper-art";
}

}  // namespace
}  // namespace foldwick
