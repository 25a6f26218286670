/*
 * Fills a glyph atlas with flat-coloured bitmaps and reads its pixels back, checking that packing
 * neither mixes glyphs nor loses them. Each glyph gets a fill value of its own where mix-ups
 * matter, so a region that was overwritten or misplaced shows the wrong number. Growth in height
 * and width, repeated adds and inkless glyphs are provoked through narrow starting sizes and
 * chosen bitmaps.
 */
#include "platform/text/glyph_atlas.h"

#include <gtest/gtest.h>

namespace foldwick {
namespace {

// A `width` x `height` bitmap filled with `value`.
GlyphBitmap solid(int width, int height, std::uint8_t value) {
    GlyphBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // Both offsets are known from the bitmap's size, so a test can check that the atlas passes
    // them on: left is 1 and top equals the region's height.
    bitmap.left = 1;
    bitmap.top = height;
    bitmap.coverage.assign(static_cast<std::size_t>(width * height), value);
    return bitmap;
}

// Pixels lie row by row, one byte each, and the stride is the current width, so a position has to
// be looked up again after the atlas widens.
std::uint8_t at(const GlyphAtlas& atlas, int x, int y) {
    return atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)];
}

// Boxes collide when they overlap on both axes. With a at x 0 and width 5, b at x 5 gives 5 < 6
// and touches, while b at x 6 is clear.
bool overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
    // One pixel of gap counts as touching.
    return a.x < b.x + b.width + 1 && b.x < a.x + a.width + 1 && a.y < b.y + b.height + 1 &&
           b.y < a.y + a.height + 1;
}

TEST(GlyphAtlasTest, PacksGlyphsApartAndCopiesTheirCoverage) {
    GlyphAtlas atlas(20, 64);
    std::vector<AtlasGlyph> regions;
    // Sizes run from 5 x 7 to 11 x 13 and hold 3265 pixels together, more than 163 rows of a
    // 20-wide atlas, so the atlas has to grow while packing. Fill values 100 to 139 fit a byte and
    // differ for each glyph.
    for (std::uint32_t index = 0; index < 40; ++index) {
        const int size = 5 + static_cast<int>(index % 7);
        regions.push_back(
            atlas.add({0, index + 1}, solid(size, size + 2, static_cast<std::uint8_t>(index + 100))));
    }
    for (std::size_t index = 0; index < regions.size(); ++index) {
        const AtlasGlyph& region = regions[index];
        ASSERT_LE(region.x + region.width, atlas.width()) << "glyph " << index;
        ASSERT_LE(region.y + region.height, atlas.height()) << "glyph " << index;
        EXPECT_EQ(at(atlas, region.x, region.y), index + 100) << "glyph " << index;
        EXPECT_EQ(at(atlas, region.x + region.width - 1, region.y + region.height - 1), index + 100)
            << "glyph " << index;
        EXPECT_EQ(region.left, 1);
        EXPECT_EQ(region.top, region.height);
        // Comparing with earlier regions is enough, since overlap() is symmetric and each pair
        // comes up once.
        for (std::size_t other = 0; other < index; ++other) {
            EXPECT_FALSE(overlap(region, regions[other])) << "glyphs " << other << " and " << index;
        }
    }
    EXPECT_EQ(atlas.height() % 64, 0);
}

TEST(GlyphAtlasTest, GrowingKeepsTheGlyphsAlreadyPacked) {
    GlyphAtlas atlas(20, 32);
    const AtlasGlyph first = atlas.add({0, 1}, solid(10, 10, 7));
    // Taken after the first glyph, so the later comparison measures growth caused by the others.
    // Two 12-wide glyphs cannot share a row 20 wide.
    const int height = atlas.height();
    for (std::uint32_t index = 2; index < 30; ++index) {
        atlas.add({0, index}, solid(12, 12, 9));
    }
    const AtlasGlyph wide = atlas.add({1, 1}, solid(100, 4, 5));
    EXPECT_GT(atlas.height(), height);
    EXPECT_GE(atlas.width(), 102);
    EXPECT_EQ(atlas.find({0, 1})->x, first.x);
    // The far corner of the first 10 x 10 glyph still holds 7, although widening to at least 102
    // changes where each row starts in the pixel array.
    EXPECT_EQ(at(atlas, first.x + 9, first.y + 9), 7);
    EXPECT_EQ(at(atlas, wide.x + 99, wide.y + 3), 5);
}

TEST(GlyphAtlasTest, FindsOnlyAddedGlyphsAndAddsEachOnce) {
    GlyphAtlas atlas(16);
    EXPECT_FALSE(atlas.find({0, 3}).has_value());
    const std::uint64_t empty_version = atlas.version();
    const AtlasGlyph first = atlas.add({0, 3}, solid(4, 4, 1));
    EXPECT_GT(atlas.version(), empty_version);
    const std::uint64_t version = atlas.version();
    // The larger bitmap differs on purpose: the first region must come back, and an unchanged
    // version shows that nothing was written.
    const AtlasGlyph again = atlas.add({0, 3}, solid(9, 9, 2));
    EXPECT_EQ(atlas.version(), version);
    EXPECT_EQ(again.width, first.width);
    EXPECT_FALSE(atlas.find({1, 3}).has_value()) << "the same index in another face is another glyph";
}

TEST(GlyphAtlasTest, GlyphsWithoutInkTakeNoRoom) {
    GlyphAtlas atlas(16);
    // An empty bitmap is still remembered, so find() can tell a known blank glyph from one not yet
    // added.
    const AtlasGlyph space = atlas.add({0, 3}, GlyphBitmap{});
    EXPECT_EQ(space.width, 0);
    EXPECT_EQ(atlas.height(), 0);
    EXPECT_TRUE(atlas.find({0, 3}).has_value());
}

}  // namespace
}  // namespace foldwick
