#include "main/mission_input.h"

#include <memory>

#include <gtest/gtest.h>

#include "main/game.h"
#include "main/game_scene.h"
#include "platform/ui/button.h"
#include "support/input_events.h"
#include "support/recording_log.h"
#include "ui/hud.h"

namespace foldwick {
namespace {

using test::button;
using test::motion;

// Five mimbles walk about a walled pen 160 logic pixels wide, with its hatch in the middle; bombers come
// first among its skills, then builders and a digger.
constexpr const char* PEN = "tests/fixtures/levels/pen.json";
// In the play field, and on the bottom bar away from its buttons' edges, of a 1280 x 720 window.
constexpr Vec2 FIELD{640, 300};
constexpr Vec2 BOTTOM_BAR{640, 700};
constexpr Vec2 LEFT_STRIP{5, 300};

// The plain mission scene on the pen, zoomed in so that the level is wider than the view and the
// camera has room to scroll both ways.
class MissionInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<GameScene>(log);
        scene->set_viewport({1280, 720});
        scene->game().level_scene = PEN;
        ASSERT_TRUE(scene->game().start());
        InputEvent zoom = motion(FIELD);
        zoom.type = InputEvent::Type::MOUSE_WHEEL;
        zoom.steps_y = 5;
        send(zoom);
        frame();
    }

    bool send(const InputEvent& event) { return scene->game().handle_input(event); }
    void frame() { scene->update(Game::TICK_SECONDS); }
    float camera_x() { return scene->plain_world()->camera.centre().x; }

    // The camera's horizontal movement over `frames` frames.
    float scrolled_over(int frames) {
        const float before = camera_x();
        for (int count = 0; count < frames; ++count) frame();
        return camera_x() - before;
    }

    test::RecordingLog log;
    std::unique_ptr<GameScene> scene;
};

TEST_F(MissionInputTest, PointerMotionOverTheHudStillEndsAnEdgeScroll) {
    send(motion(LEFT_STRIP));
    ASSERT_LT(scrolled_over(1), 0.0f) << "the left strip scrolls";
    EXPECT_TRUE(send(motion(BOTTOM_BAR))) << "the bottom bar takes the motion";
    EXPECT_EQ(scrolled_over(3), 0.0f) << "and the camera knows the pointer left the strip";
}

TEST_F(MissionInputTest, ThePointerLeavingTheWindowEndsAnEdgeScroll) {
    send(motion(LEFT_STRIP));
    ASSERT_LT(scrolled_over(1), 0.0f);
    send(test::event_of(InputEvent::Type::POINTER_LEFT));
    EXPECT_EQ(scrolled_over(3), 0.0f);
}

TEST_F(MissionInputTest, ADragReleasedOverTheHudEnds) {
    send(button(InputEvent::Button::RIGHT, true, FIELD));
    send(motion(BOTTOM_BAR, BOTTOM_BAR - FIELD));
    ASSERT_TRUE(scene->plain_world()->camera.is_dragging());
    EXPECT_TRUE(send(button(InputEvent::Button::RIGHT, false, BOTTOM_BAR))) << "the bottom bar takes it";
    EXPECT_FALSE(scene->plain_world()->camera.is_dragging());
    const float before = camera_x();
    send(motion(FIELD, {40, 0}));
    EXPECT_EQ(camera_x(), before) << "plain motion does not pan";
}

TEST_F(MissionInputTest, AHudButtonHeldWhenTheFocusGoesLetsTheNextClickThrough) {
    while (scene->game().sim()->tick_count() < 200) frame();
    const ui::Button* digger = scene->hud().skill_button(static_cast<int>(Skill::DIGGER));
    ASSERT_NE(digger, nullptr);
    scene->hud().root().layout();
    const FloatRect rect = digger->rect();
    send(button(InputEvent::Button::LEFT, true, {rect.x + rect.w / 2, rect.y + rect.h / 2}));
    send(test::event_of(InputEvent::Type::FOCUS_LOST));
    send(test::event_of(InputEvent::Type::FOCUS_GAINED));

    const Mimble& target = scene->game().sim()->mimbles().front();
    const Vec2 at = scene->game().screen_position({target.x + 0.5f, target.y - 5.0f});
    EXPECT_TRUE(send(button(InputEvent::Button::LEFT, true, at)));
    EXPECT_EQ(scene->game().sim()->command_log().size(), 1u)
        << "the click reached the mission and assigned the selected bomber";
    EXPECT_EQ(scene->game().selected_skill(), static_cast<int>(Skill::BOMBER));
}

}  // namespace
}  // namespace foldwick
