#include "view/outline_atlas.h"

#include <gtest/gtest.h>

namespace foldwick {
namespace {

float alpha(const Image& image, int x, int y) { return image.pixel(x, y).a; }

TEST(OutlineAtlasTest, EachPartGrowsByTheRadiusIntoItsOwnRoomOnly) {
    // Two 5 x 5 parts side by side with no gap: a dot in the middle of the first, the second solid.
    Image atlas(10, 5);
    atlas.set_pixel(2, 2, Colour{1, 0, 0, 1});
    for (int y = 0; y < 5; ++y)
        for (int x = 5; x < 10; ++x) atlas.set_pixel(x, y, Colour{0, 0, 1, 1});
    const OutlineAtlas outline = OutlineAtlas::build(atlas, {{0, 0, 5, 5}, {5, 0, 5, 5}}, 2.0f);
    ASSERT_EQ(outline.padding, 3);
    ASSERT_EQ(outline.regions.size(), 2u);
    EXPECT_EQ(outline.regions[0], (FloatRect{0, 0, 11, 11}));
    EXPECT_EQ(outline.regions[1], (FloatRect{11, 0, 11, 11}));
    struct Case {
        const char* name;
        int x;
        int y;
        float expected;
    };
    // The dot is at (5, 5) of the first grown part, the solid square from (3, 3) to (7, 7) of the second.
    const Case cases[] = {
        {"the dot", 5, 5, 1.0f},
        {"two texels beside it", 7, 5, 1.0f},
        {"two below", 5, 7, 1.0f},
        {"beyond the radius diagonally", 7, 7, 0.0f},
        {"three beside it", 8, 5, 0.0f},
        {"the first part's edge, next to the solid part in the atlas", 10, 5, 0.0f},
        {"the solid part's grown edge", 11 + 1, 5, 1.0f},
        {"the solid part's grown corner, beyond the radius", 11 + 1, 1, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(alpha(outline.image, c.x, c.y), c.expected) << c.name;
    EXPECT_EQ(outline.image.pixel(5, 5).r, 1.0f) << "rims are white, tinted when drawn";
}

}  // namespace
}  // namespace foldwick
