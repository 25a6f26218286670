/*
 * Checks where the badge that points to an exit out of view is placed, when it is left out and how
 * it is drawn. Exits are chosen by where they should appear on screen and turned back into level
 * points through the camera, so expected positions can be given in screen pixels. The guide
 * borrows the camera by pointer, so the camera must outlive it, and takes the exits at setup.
 */
#include "view/paper_guide.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "support/gl_fixture.h"
#include "view/paper_camera.h"

namespace foldwick {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

PaperCamera make_camera() {
    PaperCamera camera;
    camera.viewport_override = {WIDTH, HEIGHT};
    camera.top_padding = 40.0f;
    camera.bottom_padding = 60.0f;
    camera.setup({4000.0f, 300.0f}, {1000.0f, 150.0f}, 1.0f);
    return camera;
}

// An exit whose middle is shown at `screen`.
Point exit_at(const PaperCamera& camera, Vec2 screen) {
    // An exit's point is half its height below its middle, and y grows downwards, hence the plus.
    // Rounding to whole level pixels shifts it by up to half a pixel, which the tolerance of 2.5
    // in the tests allows for.
    const Vec2 logic = camera.screen_to_logic(screen) + Vec2{0.0f, PaperGuide::EXIT_HEIGHT * 0.5f};
    return {static_cast<int>(std::lround(logic.x)), static_cast<int>(std::lround(logic.y))};
}

TEST(PaperGuideTest, TheBadgeSitsWhereTheLineToTheNearestExitMeetsTheInnerRectangle) {
    const PaperCamera camera = make_camera();
    const FloatRect area{0.0f, 40.0f, WIDTH, HEIGHT - 100.0f};
    // The bars leave y 40 to 300, so this is (320, 170); exits at that height keep the badge at it
    // too.
    const Vec2 c = area.centre();
    const float right = WIDTH - PaperGuide::EDGE_MARGIN;
    const float left = PaperGuide::EDGE_MARGIN;
    struct Case {
        std::vector<Vec2> exits;
        std::optional<Vec2> badge;
    };
    // In the second case 1500 to the right beats 3000 to the left. In the fourth the nearest exit
    // is in view, so the farther one gets no badge either.
    const std::vector<Case> cases = {
        {{{c.x + 2000.0f, c.y}}, Vec2{right, c.y}},
        {{{c.x - 3000.0f, c.y}, {c.x + 1500.0f, c.y}}, Vec2{right, c.y}},
        {{{c.x - 900.0f, c.y}}, Vec2{left, c.y}},
        {{{c.x + 2000.0f, c.y}, {c.x + 100.0f, c.y}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& test_case : cases) {
        PaperGuide guide;
        guide.camera = &camera;
        std::vector<Point> exits;
        for (const Vec2 screen : test_case.exits) exits.push_back(exit_at(camera, screen));
        guide.setup(exits);
        const std::optional<Vec2> badge = guide.arrow_position();
        // Ends the test on a mismatch, so after the next line both positions are known to be set.
        ASSERT_EQ(badge.has_value(), test_case.badge.has_value());
        if (!badge) continue;
        EXPECT_NEAR(badge->x, test_case.badge->x, 2.5f);
        EXPECT_NEAR(badge->y, test_case.badge->y, 2.5f);
    }
}

TEST(PaperGuideTest, NoBadgeWhileTheTagsShowOrTheArrowIsOff) {
    const PaperCamera camera = make_camera();
    PaperGuide guide;
    guide.camera = &camera;
    const std::vector<Point> exits = {exit_at(camera, {3000.0f, 150.0f})};
    guide.setup(exits);
    // Without this the two absences below could have another cause; putting exit_tag back to 0
    // likewise leaves edge_arrow as the one reason.
    ASSERT_TRUE(guide.arrow_position().has_value());
    guide.exit_tag = 0.5f;
    EXPECT_FALSE(guide.arrow_position().has_value());
    guide.exit_tag = 0.0f;
    guide.edge_arrow = false;
    EXPECT_FALSE(guide.arrow_position().has_value());
}

TEST(PaperGuideTest, TheScaledBadgeKeepsItsLargerMargin) {
    const PaperCamera camera = make_camera();
    PaperGuide guide;
    guide.camera = &camera;
    guide.ui_scale = 1.5f;
    const std::vector<Point> exits = {exit_at(camera, {3000.0f, 150.0f})};
    guide.setup(exits);
    EXPECT_NEAR(guide.arrow_position()->x, WIDTH - PaperGuide::EDGE_MARGIN * 1.5f, 2.5f);
}

// The canvas is as large as the camera's viewport, so badge positions serve directly as image
// pixels.
class PaperGuideDrawTest : public test::GlFixture<WIDTH, HEIGHT> {};

TEST_F(PaperGuideDrawTest, TheArrowBadgeIsDrawnAtTheEdgeTowardsTheExit) {
    const PaperCamera camera = make_camera();
    PaperGuide guide;
    guide.camera = &camera;
    const std::vector<Point> exits = {exit_at(camera, {3000.0f, 150.0f})};
    guide.setup(exits);
    const Vec2 badge = *guide.arrow_position();
    begin();
    guide.draw(*canvas);
    const Image image = pixels();
    canvas->end_target();
    canvas->end_frame();
    const Colour paper = image.pixel(static_cast<int>(badge.x), static_cast<int>(badge.y) + 27);
    EXPECT_GT(paper.a, 0.9f);
    EXPECT_NEAR(paper.r, PaperGuide::PAPER.r, 0.05f);
    // At 1.3 radii from the centre the round badge has ended, so colour here belongs to the
    // pointer; the same distance on the other side must be empty.
    const Colour tip =
        image.pixel(static_cast<int>(badge.x + PaperGuide::BADGE_RADIUS * 1.3f), static_cast<int>(badge.y));
    EXPECT_GT(tip.a, 0.9f) << "the pointer reaches out towards the exit";
    const Colour behind =
        image.pixel(static_cast<int>(badge.x - PaperGuide::BADGE_RADIUS * 1.3f), static_cast<int>(badge.y));
    EXPECT_LT(behind.a, 0.1f);
    EXPECT_LT(image.pixel(WIDTH / 2, HEIGHT / 2).a, 0.1f);
}

}  // namespace
}  // namespace foldwick
