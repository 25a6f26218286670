/*
 * Rasterises one small SVG at several sizes and probes a few points whose colours are known. The
 * probes use fractions of the icon's size plus an offset, so the same helper serves square images,
 * an icon centred in a wider image and one read from a file. Failure of any kind is expected as an
 * empty optional.
 */
#include "platform/gfx/svg_rasteriser.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace foldwick {
namespace {

// A square icon: the left half red, the right half transparent, a blue dot in the lower right quarter.
constexpr std::string_view ICON = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
<rect x="0" y="0" width="5" height="10" fill="#ff0000"/>
<circle cx="7.5" cy="7.5" r="1.5" fill="#0000ff" fill-opacity="0.5"/>
</svg>)";

::testing::AssertionResult looks_like_icon(const Image& image, int x_offset, int y_offset, int size) {
    // Maps a fraction of the icon to a pixel: at size 40 with offset 10, 0.25 becomes x = 20.
    const auto at = [&](float fx, float fy) {
        return image.pixel(x_offset + static_cast<int>(fx * size), y_offset + static_cast<int>(fy * size));
    };
    // An exact comparison works because the probe lies well inside the rectangle, away from
    // smoothed edges.
    if (at(0.25f, 0.5f) != Colour{1, 0, 0, 1}) return ::testing::AssertionFailure() << "left half not red";
    if (at(0.75f, 0.25f).a != 0) return ::testing::AssertionFailure() << "right half not transparent";
    // The dot's centre, 7.5 of 10 units, is at 0.75 on both axes.
    const Colour dot = at(0.75f, 0.75f);
    // Blue must stay near 1 although alpha is 0.5; premultiplied pixels would give about 0.5. The
    // margins absorb 8-bit rounding.
    if (dot.b < 0.98f || std::abs(dot.a - 0.5f) > 0.02f || dot.r > 0.02f) {
        return ::testing::AssertionFailure()
               << "the half-transparent dot is not straight blue at half opacity";
    }
    return ::testing::AssertionSuccess();
}

TEST(SvgRasteriserTest, RasterisesAtEveryRequestedSize) {
    for (const int size : {16, 48, 200}) {
        const std::optional<Image> image = SvgRasteriser::rasterise(ICON, size, size);
        ASSERT_TRUE(image.has_value()) << "size " << size;
        EXPECT_EQ(image->width(), size);
        EXPECT_EQ(image->height(), size);
        EXPECT_TRUE(looks_like_icon(*image, 0, 0, size)) << "size " << size;
    }
}

TEST(SvgRasteriserTest, KeepsTheAspectAndCentres) {
    const std::optional<Image> image = SvgRasteriser::rasterise(ICON, 60, 40);
    ASSERT_TRUE(image.has_value());
    // The smaller side sets the scale: 40 / 10 = 4 pixels per unit. The icon is 40 wide, which
    // leaves (60 - 40) / 2 = 10 on each side.
    EXPECT_TRUE(looks_like_icon(*image, 10, 0, 40));
    EXPECT_EQ(image->pixel(5, 20).a, 0) << "the margin left of the centred icon stays empty";
}

TEST(SvgRasteriserTest, ReadsFilesAndRefusesBadInput) {
    const test::TempFolder folder;
    const std::string path = (folder / "icon.svg").string();
    std::ofstream(path) << ICON;
    const std::optional<Image> image = SvgRasteriser::rasterise_file(path, 32, 32);
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(looks_like_icon(*image, 0, 0, 32));
    EXPECT_FALSE(SvgRasteriser::rasterise_file((folder / "missing.svg").string(), 32, 32).has_value());
    EXPECT_FALSE(SvgRasteriser::rasterise("<svg", 32, 32).has_value()) << "broken document";
    EXPECT_FALSE(SvgRasteriser::rasterise(ICON, 0, 32).has_value()) << "zero width";
}

}  // namespace
}  // namespace foldwick
