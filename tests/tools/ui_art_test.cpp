/*
 * Checks the interface art: stretchable PNG frames with their margins in ui.json, and SVG icons.
 * Frames are judged from their pixels through alpha_at(), icons by drawing them with librsvg at
 * two sizes and counting the pixels they touch in inked_pixels(). The FRAMES and ICONS lists serve
 * both as the names to look up and as the expected size of the generator's output, so a new frame
 * or icon must be added there. The generator tests compare two runs with each other and one run
 * with the committed files.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>
#include <nlohmann/json.hpp>

#include "platform/core/build_info.h"
#include "support/art_files.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

const fs::path ART = fs::path(BuildInfo::source_dir()) / "assets/origami/ui";

// These names are both the PNG file names and the keys of ui.json.
const char* const FRAMES[] = {"toolbar",       "tile",   "tile_hover", "tile_selected",
                              "tile_disabled", "dialog", "label"};

// Each name is an SVG file in the icons folder.
const char* const ICONS[] = {"star",     "star_empty", "dot",       "dot_empty", "play",    "menu",
                             "settings", "info",       "back",      "lock",      "check",   "restart",
                             "next",     "sound_on",   "sound_off", "levels",    "climber", "floater",
                             "bomber",   "blocker",    "builder",   "basher",    "miner",   "digger"};

// The width of the ring along the image's border that must stay fully transparent.
constexpr int CLEAR_BORDER = 2;

using test::ArtFiles;
using Surface = ArtFiles::Surface;

// Steps by the stride, as cairo may pad a row beyond its width, and takes the top byte of the
// ARGB32 pixel. The caller keeps x and y inside the image.
int alpha_at(cairo_surface_t* image, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const std::uint32_t*>(row)[x] >> 24;
}

// The PNG header's colour type: 6 is RGBA with 8 bits a channel.
int png_colour_type(const fs::path& path) {
    const std::string bytes = ArtFiles::read_bytes(path);
    // Offset 25 follows the 8 signature bytes, 8 bytes of chunk length and type, 8 of width and
    // height and 1 of bit depth. A file too short to hold it gives -1, which matches no colour
    // type.
    return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
}

// Broken JSON gives a discarded value, which the caller's is_object() check turns into a failure.
nlohmann::json read_margins(const fs::path& folder) {
    return nlohmann::json::parse(ArtFiles::read_bytes(folder / "ui.json"), nullptr, false);
}

// Pixels of the icon drawn at `size` that are not transparent.
int inked_pixels(RsvgHandle* handle, int size) {
    // A new ARGB32 surface starts fully transparent, so a pixel with alpha above 0 was touched by
    // the icon.
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(image.get());
    // The viewport makes librsvg scale the icon to the whole square, whatever size the file
    // states.
    const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(image.get());
    int inked = 0;
    // When rendering fails the loop does not run, and the count of 0 fails the caller's lower
    // limit.
    for (int y = 0; drawn && y < size; ++y) {
        for (int x = 0; x < size; ++x) inked += alpha_at(image.get(), x, y) > 0 ? 1 : 0;
    }
    return inked;
}

TEST(UiArtTest, MarginsListEveryFrameAndStayWithinHalfItsSize) {
    const nlohmann::json margins = read_margins(ART);
    ASSERT_TRUE(margins.is_object()) << "ui.json is not a JSON object";
    // The loop below finds absent frames; the equal count also rules out extra entries that no
    // frame uses.
    EXPECT_EQ(margins.size(), std::size(FRAMES)) << margins.dump();
    for (const char* name : FRAMES) {
        ASSERT_TRUE(margins.contains(name) && margins[name]["margin"].is_number()) << "frame " << name;
        const double margin = margins[name]["margin"].get<double>();
        Surface image = ArtFiles::load_png(ART / (std::string(name) + ".png"));
        ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << "frame " << name;
        const int width = cairo_image_surface_get_width(image.get());
        const int height = cairo_image_surface_get_height(image.get());
        EXPECT_GT(margin, 0.0) << "frame " << name;
        // The margins on two opposite sides must leave something between them: a frame of 40x30
        // needs a margin under 15.
        EXPECT_LT(2.0 * margin, std::min(width, height))
            << "frame " << name << " is " << width << "x" << height;
    }
}

TEST(UiArtTest, FramesAreRgbaPaperInsideATransparentBorder) {
    for (const char* name : FRAMES) {
        const fs::path path = ART / (std::string(name) + ".png");
        // Read from the file itself, because the loaded cairo surface no longer tells how the PNG
        // stored its colours.
        EXPECT_EQ(png_colour_type(path), 6) << "frame " << name << " should be RGBA";
        Surface image = ArtFiles::load_png(path);
        ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << "frame " << name;
        const int width = cairo_image_surface_get_width(image.get());
        const int height = cairo_image_surface_get_height(image.get());
        // Keeps the highest alpha found on the ring, so a single faint pixel is enough to fail the
        // frame.
        int border_alpha = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The smallest distance to the four edges decides: at width 100, x = 98 lies 1
                // from the right edge and counts as border, x = 97 lies 2 away and does not.
                const bool on_border = std::min({x, y, width - 1 - x, height - 1 - y}) < CLEAR_BORDER;
                if (on_border) border_alpha = std::max(border_alpha, alpha_at(image.get(), x, y));
            }
        }
        EXPECT_EQ(border_alpha, 0) << "frame " << name << " reaches its outer border";
        // The centre must be fully opaque, so an empty picture cannot pass merely by having a
        // clear border.
        EXPECT_EQ(alpha_at(image.get(), width / 2, height / 2), 255)
            << "frame " << name << " has no paper inside";
    }
}

TEST(UiArtTest, IconsAreSquareSvgThatDrawInsideTheirViewBox) {
    for (const char* name : ICONS) {
        const fs::path path = ART / "icons" / (std::string(name) + ".svg");
        // Has to start as null, as GLib functions expect, and is set only when loading fails.
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
        ASSERT_NE(handle, nullptr) << "icon " << name << ": "
                                   << (error != nullptr ? error->message : "missing");
        gboolean has_width = false;
        gboolean has_height = false;
        gboolean has_view_box = false;
        RsvgLength width;
        RsvgLength height;
        RsvgRectangle view_box;
        rsvg_handle_get_intrinsic_dimensions(handle, &has_width, &width, &has_height, &height, &has_view_box,
                                             &view_box);
        EXPECT_TRUE(has_view_box && view_box.width == view_box.height)
            << "icon " << name << " needs a square view box";
        // A small and a larger size, to catch lines that vanish when scaled down. The icon must
        // touch more than 12 of 256 pixels at 16 px and more than 204 of 4096 at 64 px, but never
        // all of them.
        for (const int size : {16, 64}) {
            const int inked = inked_pixels(handle, size);
            EXPECT_GT(inked, size * size / 20) << "icon " << name << " at " << size << " px draws too little";
            EXPECT_LT(inked, size * size) << "icon " << name << " at " << size << " px fills its whole box";
        }
        // The handle is a GObject reference that this loop owns, so each round gives its own back.
        g_object_unref(handle);
    }
}

class UiArtGeneratorTest : public ::testing::Test {
protected:
    test::TempFolder _first;
    test::TempFolder _second;
};

TEST_F(UiArtGeneratorTest, WritesTheSameBytesOnEveryRun) {
    ASSERT_TRUE(ArtFiles::generate(FOLDWICK_MAKE_UI_ART, _first.path()) &&
                ArtFiles::generate(FOLDWICK_MAKE_UI_ART, _second.path()))
        << "the generator failed";
    const std::set<fs::path> files = ArtFiles::files_below(_first.path());
    ASSERT_EQ(files, ArtFiles::files_below(_second.path()));
    // 7 frames, 24 icons and ui.json make 32 files.
    EXPECT_EQ(files.size(), std::size(FRAMES) + std::size(ICONS) + 1);
    EXPECT_EQ(ArtFiles::differing_files(_first.path(), _second.path()), std::vector<std::string>{})
        << "these files differ between two runs";
}

// The committed art is what the generator makes: texts byte for byte, frames pixel for pixel.
TEST_F(UiArtGeneratorTest, CommittedArtIsWhatTheGeneratorMakes) {
    ASSERT_TRUE(ArtFiles::generate(FOLDWICK_MAKE_UI_ART, _first.path())) << "the generator failed";
    EXPECT_EQ(ArtFiles::stale_files(_first.path(), ART), std::vector<std::string>{})
        << "these files are stale: run build/foldwick-make-ui-art";
}

}  // namespace
}  // namespace foldwick
