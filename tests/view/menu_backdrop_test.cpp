/*
 * Checks the menu's backdrop on a real GL canvas: what each quality level shows, how the camera
 * and layers move with time, and that the picture fills the view. Only the last test draws; the
 * others read the backdrop's state after set_quality or update.
 */
#include "view/menu_backdrop.h"

#include <memory>

#include <gtest/gtest.h>

#include "support/gl_fixture.h"
#include "support/recording_log.h"

namespace foldwick {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

class MenuBackdropTest : public test::GlFixture<WIDTH, HEIGHT> {
protected:
    void SetUp() override {
        test::GlFixture<WIDTH, HEIGHT>::SetUp();
        // Without a canvas there is nothing to build on, so the backdrop stays null.
        if (canvas == nullptr) return;
        backdrop = std::make_unique<MenuBackdrop>(log);
        backdrop->set_viewport({WIDTH, HEIGHT});
    }

    void TearDown() override {
        // The backdrop goes before the base fixture takes down the canvas it was built after.
        backdrop.reset();
        test::GlFixture<WIDTH, HEIGHT>::TearDown();
    }

    test::RecordingLog log;
    std::unique_ptr<MenuBackdrop> backdrop;
};

TEST_F(MenuBackdropTest, TheQualityLevelsSwitchLightGrainHazeAndDrifters) {
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    ASSERT_FALSE(backdrop->layers().front().drifters.empty()) << "the sky life is on the first layer";
    const struct {
        int level;
        bool all;
    } cases[] = {{0, false}, {2, true}, {-3, false}, {9, true}};
    // Levels outside the range act as the nearest end: -3 like 0 and 9 like 2.
    for (const auto& c : cases) {
        backdrop->set_quality(c.level);
        EXPECT_EQ(backdrop->light_visible(), c.all) << c.level;
        EXPECT_EQ(backdrop->grain_visible(), c.all) << c.level;
        EXPECT_EQ(backdrop->layers()[1].haze() > 0.0f, c.all) << c.level;
        EXPECT_EQ(backdrop->layers().front().show_drifters, c.all) << c.level;
    }
}

// The sway takes 90 s, so each 22.5 s is a quarter: from 700 out to 1120, back, to 280 and back,
// 420 either way. The layer's time runs at 17 per second, giving 382.5 after the first quarter.
TEST_F(MenuBackdropTest, TheCameraSwaysOnceEveryPeriodAndTheLayersFollowTheTime) {
    const struct {
        double seconds;
        float focus_x;
    } cases[] = {{0.0, 700.0f}, {22.5, 1120.0f}, {22.5, 700.0f}, {22.5, 280.0f}, {22.5, 700.0f}};
    double elapsed = 0.0;
    for (const auto& c : cases) {
        backdrop->update(c.seconds);
        elapsed += c.seconds;
        EXPECT_NEAR(backdrop->camera().focus.x, c.focus_x, 0.01f) << elapsed;
        EXPECT_FLOAT_EQ(backdrop->camera().focus.y, 130.0f);
        EXPECT_DOUBLE_EQ(backdrop->layers()[2].time, elapsed * 17.0) << elapsed;
    }
}

TEST_F(MenuBackdropTest, ItCoversTheWholeViewAtAnySize) {
    for (const Vec2 size : {Vec2{WIDTH, HEIGHT}, Vec2{WIDTH / 2, HEIGHT}}) {
        backdrop->set_viewport(size);
        begin();
        backdrop->draw(*canvas);
        const Image image = pixels();
        // Opposite corners, one pixel in, have to be opaque; in the narrow view the far one is
        // (318, 358).
        for (const Vec2 corner : {Vec2{1, 1}, Vec2{size.x - 2, size.y - 2}})
            EXPECT_GT(image.pixel(static_cast<int>(corner.x), static_cast<int>(corner.y)).a, 0.99f) << size.x;
    }
}

}  // namespace
}  // namespace foldwick
