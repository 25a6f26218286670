/*
 * Checks that an image is scaled to the largest size that fits an area at its own aspect, then
 * centred along the side with room to spare.
 */
#include "platform/ui/image_view.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_test_support.h"

namespace foldwick::ui {
namespace {

TEST(ImageViewTest, FitsKeepingTheAspectAndCentres) {
    struct Case {
        std::string name;
        Vec2 image;
        FloatRect area;
        FloatRect expected;
    };
    // The smaller ratio decides: for the wide image min(100 / 40, 100 / 20) = 2.5 gives 100 x 50
    // at y 25.
    const Case cases[] = {
        {"wide image in a square", {40, 20}, {0, 0, 100, 100}, {0, 25, 100, 50}},
        {"tall image in a wide box", {10, 30}, {10, 20, 90, 60}, {45, 20, 20, 60}},
        {"same aspect fills", {26, 26}, {5, 5, 14, 14}, {5, 5, 14, 14}},
        {"small image grows", {8, 4}, {0, 0, 64, 64}, {0, 16, 64, 32}},
        {"no image, nothing", {0, 0}, {3, 4, 10, 10}, {3, 4, 0, 0}},
    };
    for (const Case& fit : cases) {
        EXPECT_EQ(ImageView::fitted(fit.image, fit.area), fit.expected) << "case " << fit.name;
    }
}

}  // namespace
}  // namespace foldwick::ui
