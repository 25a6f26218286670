/*
 * Runs PaperFlyover on a PaperCamera and checks its timing and the view it leaves. Creating the
 * flyover moves the camera to the exit at once; advance() holds there, glides back with a dip in
 * zoom and holds again, and finish() ends it at any time with the play view restored.
 */
#include "view/paper_flyover.h"

#include <gtest/gtest.h>

#include "view/paper_camera.h"

namespace foldwick {
namespace {

class PaperFlyoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera.viewport_override = {1280.0f, 720.0f};
        camera.top_padding = 0.0f;
        camera.bottom_padding = 0.0f;
        camera.setup({3000.0f, 400.0f}, {400.0f, 200.0f}, 2.0f);
    }

    PaperCamera camera;
};

TEST_F(PaperFlyoverTest, TheFlightIsSizedByItsDistance) {
    struct Case {
        float exit_x;
        float flight;
        float dip;
    };
    // The exits lie 170, 1000 and 340 away. The last takes 1.0 s; at that pace 170 would take 0.5
    // and 1000 about 2.9, but 0.7 and 2.4 are expected. The dip grows with distance / 500 and
    // stops at 0.3.
    const Case cases[] = {
        {570.0f, 0.7f, 0.3f * 170.0f / 500.0f},
        {1400.0f, 2.4f, 0.3f},
        {740.0f, 1.0f, 0.3f * 340.0f / 500.0f},
    };
    for (const Case& c : cases) {
        const Vec2 play = camera.focus;
        PaperFlyover flyover(camera, {c.exit_x, play.y + PaperFlyover::EXIT_LIFT});
        SCOPED_TRACE(c.exit_x);
        EXPECT_NEAR(flyover.flight(), c.flight, 1e-4f);
        EXPECT_NEAR(flyover.dip(), c.dip, 1e-4f);
        EXPECT_NEAR(flyover.duration(), PaperFlyover::HOLD_EXIT + c.flight + PaperFlyover::HOLD_END, 1e-4f);
        // Restores the play view, which the next case reads as its starting focus.
        flyover.finish();
    }
}

TEST_F(PaperFlyoverTest, TheViewHoldsOnTheExitThenGlidesBackAndTheTagsFade) {
    const Vec2 play = camera.focus;
    PaperFlyover flyover(camera, {1400.0f, 218.0f});
    EXPECT_NEAR(camera.focus.x, 1400.0f, 0.01f);
    EXPECT_NEAR(camera.zoom_factor, 1.6f, 1e-4f);
    EXPECT_FLOAT_EQ(flyover.exit_tag(), 0.0f);
    flyover.advance(1.5f);
    EXPECT_NEAR(camera.focus.x, 1400.0f, 0.01f) << "still holding";
    EXPECT_FLOAT_EQ(flyover.exit_tag(), 1.0f);
    flyover.advance(0.1f + 1.2f);
    EXPECT_NEAR(camera.focus.x, (1400.0f + play.x) * 0.5f, 0.5f) << "half way";
    // Half way the zoom is the mean of 1.6 and 2.0, cut by the dip of 0.3: 1.8 x 0.7 = 1.26.
    EXPECT_NEAR(camera.zoom_factor, 1.8f * 0.7f, 1e-3f) << "the full dip in the middle";
    EXPECT_FLOAT_EQ(flyover.exit_tag(), 0.0f);
    flyover.advance(1.2f);
    EXPECT_FALSE(flyover.done());
    flyover.advance(0.35f);
    EXPECT_TRUE(flyover.done());
    EXPECT_NEAR(camera.focus.x, play.x, 0.01f);
    EXPECT_NEAR(camera.zoom_factor, 2.0f, 1e-4f);
}

TEST_F(PaperFlyoverTest, SkippingAtAnyMomentLeavesThePlayViewExactly) {
    for (const float at : {0.0f, 1.0f, 2.0f, 3.5f}) {
        // The exit zoom is 0.8 times the play zoom, as 2.0 gave 1.6; here that would be 0.88, so
        // the limit of 1 takes effect.
        camera.setup({3000.0f, 400.0f}, {400.0f, 200.0f}, 1.1f);
        const Vec2 play = camera.focus;
        PaperFlyover flyover(camera, {1200.0f, 218.0f});
        EXPECT_FLOAT_EQ(camera.zoom_factor, 1.0f) << "the start zoom never goes below the smallest";
        flyover.advance(at);
        flyover.finish();
        EXPECT_EQ(camera.focus, play);
        EXPECT_FLOAT_EQ(camera.zoom_factor, 1.1f);
        EXPECT_TRUE(flyover.done());
    }
}

}  // namespace
}  // namespace foldwick
