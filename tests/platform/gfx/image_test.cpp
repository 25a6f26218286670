/*
 * Checks Image as a store of RGBA pixels: PNG writing and reading, access outside its bounds,
 * cutting out regions and flipping. Most tests compare against checkerboard(), whose pixels all
 * differ, so a shifted, swapped or mirrored copy cannot pass. File tests work in a temporary
 * folder.
 */
#include "platform/gfx/image.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace foldwick {
namespace {

// Width and height differ, so mixing them up shows. Alpha runs from 40 to 200, never 0 or 255,
// which would expose a save that multiplies colours by alpha. Pixel (4, 2) is 200, 200, 255, 200.
Image checkerboard() {
    Image image(5, 3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.set_pixel(
                x, y,
                Colour::from_rgba8(static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100),
                                   (x + y) % 2 == 0 ? 255 : 0, static_cast<std::uint8_t>(40 + x * 40)));
        }
    }
    return image;
}

TEST(ImageTest, PngRoundTripKeepsEveryByte) {
    const test::TempFolder folder;
    const Image original = checkerboard();
    const std::string path = (folder / "picture.png").string();
    ASSERT_TRUE(original.write_png(path));
    const std::optional<Image> loaded = Image::load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width(), 5);
    EXPECT_EQ(loaded->height(), 3);
    EXPECT_EQ(loaded->bytes(), original.bytes());
}

TEST(ImageTest, UnreadableInputGivesNothing) {
    const test::TempFolder folder;
    const std::string path = (folder / "broken.png").string();
    std::ofstream(path) << "not a picture";
    EXPECT_FALSE(Image::load(path).has_value()) << "garbage file";
    EXPECT_FALSE(Image::load((folder / "missing.png").string()).has_value()) << "missing file";
    // Starts like a PNG signature but goes wrong after four bytes.
    const std::uint8_t bytes[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    EXPECT_FALSE(Image::decode(bytes).has_value()) << "truncated PNG in memory";
    EXPECT_FALSE(Image().write_png((folder / "empty.png").string())) << "an empty image is not written";
    EXPECT_FALSE(checkerboard().write_png((folder / "no/such/folder.png").string()));
    // On Linux this device opens normally and then refuses the data as if the disk were full, so
    // write_png() has to check the writing as well as the opening.
    EXPECT_FALSE(checkerboard().write_png("/dev/full")) << "a full disk is a failed write";
}

TEST(ImageTest, PixelsOutsideAreTransparentAndIgnored) {
    Image image(2, 2, Colour{1, 0, 0, 1});
    image.set_pixel(-1, 0, Colour{0, 1, 0, 1});
    image.set_pixel(2, 1, Colour{0, 1, 0, 1});
    EXPECT_EQ(image.pixel(0, 0), (Colour{1, 0, 0, 1}));
    EXPECT_EQ(image.pixel(1, 1), (Colour{1, 0, 0, 1}));
    // In a flat array, (2, 0) would be the same slot as (0, 1), which is red. Getting transparent
    // proves x is checked by itself.
    EXPECT_EQ(image.pixel(2, 0), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(image.pixel(0, -1), (Colour{0, 0, 0, 0}));
    // A negative size gives an empty image instead of a huge allocation.
    EXPECT_TRUE(Image(-3, 4).is_empty());
}

TEST(ImageTest, RegionIsClippedToTheImage) {
    const Image image = checkerboard();
    // From (3, 1) a 5 by 3 image has 2 columns and 2 rows left, so the 10 by 10 request shrinks to
    // that.
    const Image part = image.region(3, 1, 10, 10);
    ASSERT_EQ(part.width(), 2);
    ASSERT_EQ(part.height(), 2);
    EXPECT_EQ(part.pixel(0, 0), image.pixel(3, 1));
    EXPECT_EQ(part.pixel(1, 1), image.pixel(4, 2));
    // Column 7 is past the width of 5, so nothing remains.
    EXPECT_TRUE(image.region(7, 0, 2, 2).is_empty());
}

TEST(ImageTest, FlipRowsTurnsThePictureUpsideDown) {
    const Image image = checkerboard();
    Image flipped = image;
    // With three rows, the first and last change places and the middle one stays.
    flipped.flip_rows();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            EXPECT_EQ(flipped.pixel(x, y), image.pixel(x, image.height() - 1 - y)) << "at " << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace foldwick
