/*
 * Checks the minimap along its whole path: it is set up from a simulation, samples the terrain
 * down to a small image, turns pointer input into points on the level and draws itself with its
 * markers. The fixture puts one Minimap into a ui::Root on a GL canvas and collects in `asked`
 * what the focus_requested signal sends. The tests call setup() before they look at sizes, images
 * or input, and a layout has to run before rect() is read. frame() does that layout itself, then
 * draws and reads the pixels back.
 */
#include "ui/minimap.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/pointer_event.h"
#include "platform/ui/root.h"
#include "sim/level_sim.h"
#include "support/gl_fixture.h"
#include "support/level_fixture.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;
constexpr float TOP_BAR = 72.0f;

// Takes the largest difference among the three colour channels and leaves alpha out, so two
// matching channels cannot hide a third that is off.
float distance(Colour a, Colour b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class MinimapTest : public test::GlFixture<WIDTH, HEIGHT> {
protected:
    void SetUp() override {
        test::GlFixture<WIDTH, HEIGHT>::SetUp();
        // The base SetUp() may skip or fail the test, but that ends only the base function.
        // Without this check the widgets would be made with no canvas to draw on.
        if (IsSkipped() || HasFatalFailure()) return;
        root = std::make_unique<ui::Root>();
        minimap = &root->content().make<Minimap>(TOP_BAR);
        root->set_viewport({WIDTH, HEIGHT});
        minimap->focus_requested.connect([this](Vec2 point) { asked.push_back(point); });
    }

    void TearDown() override {
        // The widgets go first, while the base fixture still stands. `minimap` points into this
        // root, so it dangles from here on.
        root.reset();
        test::GlFixture<WIDTH, HEIGHT>::TearDown();
    }

    Image frame() {
        root->layout();
        begin();
        root->draw(*canvas);
        Image image = pixels();
        canvas->end_target();
        canvas->end_frame();
        return image;
    }

    std::unique_ptr<ui::Root> root;
    Minimap* minimap = nullptr;
    std::vector<Vec2> asked;
};

TEST_F(MinimapTest, TheMapIsSampledDownToFitItsLargestSize) {
    struct Case {
        int width;
        int height;
        float ui_scale;
        int step;
        int pixels_x;
        int pixels_y;
        Vec2 screen_size;
    };
    // At step 2 a level 640 wide would give 320 samples, more than the 240 the map may take, so
    // step 3 is expected: 640 / 3 and 200 / 3 round up to 214 and 67. Stretched to 240 across, the
    // height becomes 240 * 67 / 214 = 75.14. The 200 x 100 level already fits and is not enlarged.
    const Case cases[] = {
        {640, 200, 1.0f, 3, 214, 67, {240.0f, 75.14f}},
        {640, 200, 1.3f, 3, 214, 67, {240.0f, 75.14f}},
        {200, 100, 1.0f, 1, 200, 100, {200.0f, 100.0f}},
        {2000, 100, 1.0f, 9, 223, 12, {240.0f, 12.91f}},
    };
    for (const Case& c : cases) {
        const test::LevelFixture level(c.width, c.height);
        const LevelSim sim = level.sim();
        minimap->ui_scale = c.ui_scale;
        minimap->setup(sim);
        EXPECT_EQ(minimap->step(), c.step);
        EXPECT_EQ(minimap->image().width(), c.pixels_x);
        EXPECT_EQ(minimap->image().height(), c.pixels_y);
        // map_size() is in interface units. At scale 1.3 it must be about 184.6 wide to cover the
        // same 240 pixels, so a larger interface does not enlarge the map.
        const Vec2 on_screen = minimap->map_size() * c.ui_scale;
        EXPECT_NEAR(on_screen.x, c.screen_size.x, 0.05f);
        EXPECT_NEAR(on_screen.y, c.screen_size.y, 0.05f);
    }
}

TEST_F(MinimapTest, PressAndDragAskForPointsOnTheLevel) {
    const test::LevelFixture level(640, 200);
    const LevelSim sim = level.sim();
    minimap->setup(sim);
    root->layout();
    const FloatRect area = minimap->rect();
    EXPECT_NEAR(area.x + area.w, WIDTH - Minimap::RIGHT_GAP, 0.01f);
    EXPECT_NEAR(area.y, TOP_BAR + Minimap::TOP_GAP, 0.01f);
    const Vec2 corner{area.x + Minimap::MARGIN, area.y + Minimap::MARGIN};
    root->handle(ui::PointerEvent::press(corner));
    root->handle(ui::PointerEvent::motion(corner + minimap->map_size() * 0.5f));
    // This point lies 50 right of the map and 40 above it. Both axes are clamped on their own,
    // giving x = 640 and y = 0.
    root->handle(ui::PointerEvent::motion({area.x + area.w + 50.0f, area.y - 40.0f}));
    root->handle(ui::PointerEvent::release(corner));
    // The release ended the drag, so this motion adds no fourth point.
    root->handle(ui::PointerEvent::motion(corner));
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], Vec2(0.0f, 0.0f));
    EXPECT_NEAR(asked[1].x, 320.0f, 2.0f);
    EXPECT_NEAR(asked[1].y, 100.0f, 2.0f);
    EXPECT_EQ(asked[2], Vec2(640.0f, 0.0f)) << "a drag beyond the map keeps to the level's border";
}

TEST_F(MinimapTest, DugTerrainShowsAfterTheRefreshTimeAtTheEarliest) {
    test::LevelFixture level(200, 100);
    level.grant(Skill::DIGGER);
    LevelSim sim = level.sim();
    minimap->setup(sim);
    const Image before = minimap->image();
    ASSERT_TRUE(test::run_until(sim, [](const LevelSim& s) {
        return !s.mimbles().empty() && s.mimbles()[0].state == State::WALKER;
    }));
    sim.apply_command({sim.tick_count(), LevelSim::ASSIGN_SKILL, 0, static_cast<int>(Skill::DIGGER)});
    test::run_to_tick(sim, sim.tick_count() + 20);
    // After 0.1 s the image must still be the old one although the terrain has changed. With the
    // next call 0.3 s have passed, and by then the digging must show.
    minimap->update(0.1f);
    EXPECT_EQ(minimap->image().bytes(), before.bytes());
    minimap->update(0.2f);
    EXPECT_NE(minimap->image().bytes(), before.bytes());
}

TEST_F(MinimapTest, TheDrawingShowsTerrainMarkersAndTheCutViewFrame) {
    test::LevelFixture level(200, 100);
    const LevelSim sim = level.sim();
    minimap->setup(sim);
    // The level is sampled at step 1, so one level unit is one map unit. Cut to the map, this view
    // covers x 0 to 50 and y 20 to 100, which puts the right edge of its frame at 49.5. The ground
    // is sampled at x = 120, clear of the frame.
    minimap->view_rect = {-50.0f, 20.0f, 100.0f, 500.0f};
    const Image image = frame();
    const FloatRect area = minimap->rect();
    const Vec2 o{area.x + Minimap::MARGIN, area.y + Minimap::MARGIN};
    const Colour ground = image.pixel(static_cast<int>(o.x + 120.0f), static_cast<int>(o.y + 90.0f));
    EXPECT_LT(distance(ground, Minimap::DIRT), 0.03f);
    const Colour frame_edge = image.pixel(static_cast<int>(o.x + 49.5f), static_cast<int>(o.y + 60.0f));
    EXPECT_LT(distance(frame_edge, PaperUi::ACCENT), 0.1f) << "the frame's right edge";
    const Colour hatch = image.pixel(static_cast<int>(o.x + 30.0f), static_cast<int>(o.y + 74.0f - 1.0f));
    EXPECT_LT(distance(hatch, Minimap::HATCH), 0.1f);
}

}  // namespace
}  // namespace foldwick
