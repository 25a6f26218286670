/*
 * Drives a camera with input events and checks the scale, centre and zoom factor it ends up with.
 * The tests get a fresh camera from camera_for, feed it events and, where the effect belongs to a
 * frame, call update before reading it back. The two stages matter: a wheel notch changes the zoom
 * factor at once but the scale only at the next update, while a drag moves the centre at once and
 * is clamped only at the next update. Expected centres are in logic pixels, so screen distances
 * are divided by the scale throughout.
 */
#include "view/game_camera.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/input_events.h"

namespace foldwick {
namespace {

using test::button;
using test::key;
using test::motion;
using test::wheel;

// The expected values below use 640 and 360, half of this size, as plain numbers, so a change here
// has to be carried into them.
constexpr Vec2 VIEWPORT{1280.0f, 720.0f};
constexpr float TOP_BAR = 72.0f;
constexpr float BOTTOM_BAR = 160.0f;

// The viewport and both paddings go in before setup, since the tests read the fitted scale and
// clamped centre straight after it, without an update.
GameCamera camera_for(Vec2 level_size, Vec2 focus, Vec2 viewport = VIEWPORT) {
    GameCamera camera;
    camera.set_viewport(viewport);
    camera.top_padding = TOP_BAR;
    camera.bottom_padding = BOTTOM_BAR;
    camera.setup(level_size, focus);
    return camera;
}

InputEvent focus_lost() { return test::event_of(InputEvent::Type::FOCUS_LOST); }

// One fit: scale is in screen pixels per logic pixel, and centre is the logic point expected in
// the middle of the whole viewport, not of the free area between the bars.
struct ClampCase {
    const char* name;
    Vec2 level;
    Vec2 viewport;
    Vec2 focus;
    float scale;
    Vec2 centre;
};

// The scale is the free height over the level height, so 488 / 200 = 2.44, but at least 0.5.
// Sideways the centre stays half a view from each edge: 640 / 2.44 is about 262, so a focus at 0
// moves there. Vertically the view may pass the level by a bar's height: at scale 0.5 the top
// limit is -144 + 720 = 576 and the bottom limit 1000 + 320 - 720 = 600. A height of zero gives
// 488, as a height of 1 would, and not a division by zero.
TEST(GameCameraTest, SetupFitsTheLevelBetweenTheBarsAndClampsTheFocus) {
    // 488 free pixels between the bars at 720.
    const ClampCase cases[] = {
        // Narrower than the view: centred on x; its height and both bars fit, so centred between them too.
        {"narrow level",
         {200, 100},
         VIEWPORT,
         {0, 0},
         4.88f,
         {100.0f, (-TOP_BAR / 4.88f + 100 + BOTTOM_BAR / 4.88f) / 2}},
        {"wide level, left focus",
         {2000, 200},
         VIEWPORT,
         {0, 100},
         2.44f,
         {640 / 2.44f, 100 + (BOTTOM_BAR - TOP_BAR) / 2 / 2.44f}},
        {"wide level, right focus",
         {2000, 200},
         VIEWPORT,
         {5000, 100},
         2.44f,
         {2000 - 640 / 2.44f, 100 + (BOTTOM_BAR - TOP_BAR) / 2 / 2.44f}},
        // 488 / 1000 is below the floor of 0.5; the top may scroll out from under the top bar only.
        {"tall level, top focus",
         {4000, 1000},
         VIEWPORT,
         {2000, 0},
         0.5f,
         {2000, -TOP_BAR / 0.5f + 360 / 0.5f}},
        {"tall level, bottom focus",
         {4000, 1000},
         VIEWPORT,
         {2000, 1000},
         0.5f,
         {2000, 1000 + BOTTOM_BAR / 0.5f - 360 / 0.5f}},
        // The bars are taller than the viewport.
        {"short viewport",
         {4000, 200},
         {1280, 200},
         {2000, -500},
         0.5f,
         {2000, -TOP_BAR / 0.5f + 100 / 0.5f}},
        {"zero height level",
         {4000, 0},
         VIEWPORT,
         {2000, 0},
         488.0f,
         {2000, (-TOP_BAR / 488.0f + BOTTOM_BAR / 488.0f) / 2}},
    };
    // The short viewport has 200 - 72 - 160 = -32 free pixels, so its scale comes from the floor
    // and never turns negative.
    for (const ClampCase& c : cases) {
        const GameCamera camera = camera_for(c.level, c.focus, c.viewport);
        EXPECT_NEAR(camera.scale(), c.scale, 1e-3) << "case " << c.name;
        EXPECT_NEAR(camera.centre().x, c.centre.x, 1e-2) << "case " << c.name;
        EXPECT_NEAR(camera.centre().y, c.centre.y, 1e-2) << "case " << c.name;
    }
}

TEST(GameCameraTest, WheelZoomStopsAtItsLimitsAndTakesEffectAtTheNextFrame) {
    GameCamera camera = camera_for({4000, 200}, {2000, 100});
    // A notch multiplies the zoom by 1.1. Nine give about 2.36 and the tenth would give 2.59, so
    // it is cut to the limit of 2.5 and still counts as handled.
    for (int step = 0; step < 10; ++step) EXPECT_TRUE(camera.handle_input(wheel(1)));
    EXPECT_FLOAT_EQ(camera.zoom_factor(), GameCamera::MAX_ZOOM_FACTOR);
    EXPECT_NEAR(camera.scale(), 2.44f, 1e-4) << "the scale changes at the next update only";
    // An update of zero seconds is enough to apply the zoom, and no scrolling can shift the centre
    // in it.
    camera.update(0.0f);
    EXPECT_NEAR(camera.scale(), 2.44f * 2.5f, 1e-3);
    EXPECT_NEAR(camera.centre().x, 2000.0f, 1e-3) << "zooming keeps the view's centre";
    // A notch past the limit is not saved up: the next notch back starts from 2.5 and gives about
    // 2.27.
    camera.handle_input(wheel(1));
    EXPECT_FLOAT_EQ(camera.zoom_factor(), 2.5f);
    camera.handle_input(wheel(-1));
    EXPECT_NEAR(camera.zoom_factor(), 2.5f / 1.1f, 1e-5);
    // Twenty notches out would bring 2.27 down to about 0.34, so the result of 1 shows the lower
    // limit, which is the fitted scale.
    for (int step = 0; step < 20; ++step) camera.handle_input(wheel(-1));
    EXPECT_FLOAT_EQ(camera.zoom_factor(), 1.0f);
    // A flood of notches in one event, as a hostile script sends, zooms fully in at once.
    camera.handle_input(wheel(std::numeric_limits<int>::max()));
    EXPECT_FLOAT_EQ(camera.zoom_factor(), GameCamera::MAX_ZOOM_FACTOR);
    // The smallest int has no positive counterpart, so code that negated the notch count as an int
    // would overflow here.
    camera.handle_input(wheel(std::numeric_limits<int>::min()));
    EXPECT_FLOAT_EQ(camera.zoom_factor(), 1.0f);
}

// Leaves three notches of zoom and a button that was never released, then sets up again on the
// same camera. Neither may carry over, or the new level would open zoomed in and follow the
// pointer.
TEST(GameCameraTest, NewLevelResetsZoomAndDragging) {
    GameCamera camera = camera_for({4000, 200}, {2000, 100});
    camera.handle_input(wheel(3));
    camera.handle_input(button(InputEvent::Button::MIDDLE, true));
    camera.setup({4000, 200}, {1000, 100});
    EXPECT_FLOAT_EQ(camera.zoom_factor(), 1.0f);
    EXPECT_FALSE(camera.is_dragging());
    EXPECT_NEAR(camera.centre().x, 1000.0f, 1e-3);
}

// The moves are in logic pixels from the starting centre; positive x is right and positive y is
// down.
struct ScrollCase {
    const char* name;
    std::vector<InputEvent> events;
    float moved_x;
    float moved_y;
};

TEST(GameCameraTest, HeldKeysAndEdgeStripsScroll) {
    // A tall level, shown at the scale floor 0.5: 0.05 s moves 1400 * 0.05 / 0.5 logic pixels per unit.
    const float unit = GameCamera::SCROLL_SPEED * 0.05f / 0.5f;
    // A strip looks at the pointer's x only, and only while the pointer is in the viewport: 5 and
    // 17.9 scroll left, 1275 scrolls right, -3 does nothing. A drag switches the strips off, so
    // that the two don't both move the view. After the pointer has left, a strip works again only
    // once a new motion arrives.
    const ScrollCase cases[] = {
        {"nothing held", {}, 0, 0},
        {"right arrow", {key(Key::ARROW_RIGHT, true)}, unit, 0},
        {"A", {key(Key::KEY_A, true)}, -unit, 0},
        {"left and right cancel", {key(Key::ARROW_LEFT, true), key(Key::KEY_D, true)}, 0, 0},
        {"released key", {key(Key::KEY_D, true), key(Key::KEY_D, false)}, 0, 0},
        {"diagonal is not normalised", {key(Key::KEY_S, true), key(Key::ARROW_RIGHT, true)}, unit, unit},
        {"up", {key(Key::KEY_W, true)}, 0, -unit},
        {"left strip", {motion({5, 300})}, -unit, 0},
        {"right strip", {motion({1275, 300})}, unit, 0},
        {"just inside the left strip", {motion({17.9f, 300})}, -unit, 0},
        {"middle of the view", {motion({640, 300})}, 0, 0},
        {"pointer outside the viewport", {motion({-3, 300})}, 0, 0},
        {"no vertical strips", {motion({640, 2})}, 0, 0},
        {"window lost focus", {motion({5, 300}), focus_lost()}, 0, 0},
        {"pointer left the window", {motion({5, 300}), test::event_of(InputEvent::Type::POINTER_LEFT)}, 0, 0},
        {"pointer back in the window",
         {motion({5, 300}), test::event_of(InputEvent::Type::POINTER_LEFT), motion({1275, 300})},
         unit,
         0},
        {"lost focus releases keys", {key(Key::KEY_D, true), focus_lost()}, 0, 0},
        {"dragging", {motion({5, 300}), button(InputEvent::Button::RIGHT, true)}, 0, 0},
        {"key and strip add up", {key(Key::KEY_D, true), motion({1275, 300})}, 2 * unit, 0},
    };
    for (const ScrollCase& c : cases) {
        // The start is far enough from the limits for clamping not to hide a move: at scale 0.5
        // the centre's x may range from 1280 to 2720, and the largest move is 2 * 140 = 280.
        GameCamera camera = camera_for({4000, 2000}, {2000, 1000});
        // All events arrive before the single update, so only the state they leave behind counts;
        // a key pressed and released in between moves nothing.
        for (const InputEvent& event : c.events) camera.handle_input(event);
        camera.update(0.05f);
        EXPECT_NEAR(camera.centre().x - 2000.0f, c.moved_x, 1e-2) << "case " << c.name;
        EXPECT_NEAR(camera.centre().y - 1000.0f, c.moved_y, 1e-2) << "case " << c.name;
    }
}

// The return value tells whether the camera used the event, so motion without a drag and left
// clicks return false and stay available to others.
TEST(GameCameraTest, DragMovesTheLevelWithThePointerUntilRelease) {
    GameCamera camera = camera_for({4000, 200}, {2000, 100});
    // This motion must not be remembered: if its 50 pixels were added to the later 100, the centre
    // would end near 1938.5 and not near 1959.
    EXPECT_FALSE(camera.handle_input(motion({600, 300}, {50, 0}))) << "no drag yet";
    EXPECT_TRUE(camera.handle_input(button(InputEvent::Button::RIGHT, true)));
    EXPECT_TRUE(camera.is_dragging());
    EXPECT_TRUE(camera.handle_input(motion({700, 300}, {100, 0})));
    // The pointer's 100 screen pixels are about 41 logic pixels. The centre moves against the
    // pointer so that the level moves with it, and no update is needed first.
    EXPECT_NEAR(camera.centre().x, 2000.0f - 100.0f / 2.44f, 1e-2);
    EXPECT_TRUE(camera.handle_input(button(InputEvent::Button::RIGHT, false)));
    EXPECT_FALSE(camera.is_dragging());
    EXPECT_FALSE(camera.handle_input(motion({800, 300}, {100, 0})));
    EXPECT_FALSE(camera.handle_input(button(InputEvent::Button::LEFT, true))) << "left clicks are the game's";
}

// Pairs the right and middle buttons in different orders. A single flag cleared by any release
// would fail the cases where the other button is let go, and focus loss has to end the drag even
// with both held, as their releases may never arrive.
TEST(GameCameraTest, ADragEndsWithTheReleaseOfItsOwnButtonOrTheFocus) {
    using Button = InputEvent::Button;
    struct Case {
        const char* name;
        std::vector<InputEvent> events;
        bool dragging;
    };
    const Case cases[] = {
        {"right held", {button(Button::RIGHT, true)}, true},
        {"right released", {button(Button::RIGHT, true), button(Button::RIGHT, false)}, false},
        {"middle released", {button(Button::MIDDLE, true), button(Button::MIDDLE, false)}, false},
        {"middle let go during a right drag",
         {button(Button::RIGHT, true), button(Button::MIDDLE, false)},
         true},
        {"right let go during a middle drag",
         {button(Button::MIDDLE, true), button(Button::RIGHT, false)},
         true},
        {"one of both let go",
         {button(Button::RIGHT, true), button(Button::MIDDLE, true), button(Button::RIGHT, false)},
         true},
        {"left let go during a right drag", {button(Button::RIGHT, true), button(Button::LEFT, false)}, true},
        {"focus lost", {button(Button::RIGHT, true), button(Button::MIDDLE, true), focus_lost()}, false},
    };
    for (const Case& c : cases) {
        GameCamera camera = camera_for({4000, 200}, {2000, 100});
        for (const InputEvent& event : c.events) camera.handle_input(event);
        EXPECT_EQ(camera.is_dragging(), c.dragging) << "case " << c.name;
        camera.handle_input(motion({700, 300}, {100, 0}));
        // Exact comparison works here because the centre starts at 2000, well inside its limits,
        // and nothing moves it unless the motion pans.
        EXPECT_EQ(camera.centre().x != 2000.0f, c.dragging)
            << "case " << c.name << ": motion pans only a drag";
    }
}

TEST(GameCameraTest, DragBeyondTheLevelIsClampedAtTheNextFrame) {
    GameCamera camera = camera_for({2000, 200}, {1000, 100});
    camera.handle_input(button(InputEvent::Button::MIDDLE, true));
    // This would carry the centre about 41000 logic pixels past the left edge; the update brings
    // it back to half a view from that edge.
    camera.handle_input(motion({700, 300}, {100000, 0}));
    camera.update(0.0f);
    EXPECT_NEAR(camera.centre().x, 640 / 2.44f, 1e-2);
}

TEST(GameCameraTest, ScreenAndLogicPointsConvertBothWays) {
    GameCamera camera = camera_for({4000, 200}, {2000, 100});
    // Two notches make the scale 2.44 * 1.21, about 2.95, so the conversions are checked at a
    // zoomed scale.
    camera.handle_input(wheel(2));
    camera.update(0.0f);
    const Vec2 logic{1990.25f, 42.5f};
    const Vec2 screen = camera.logic_to_screen(logic);
    // The expected point is built from the camera's own centre because its y is not the focus:
    // fitting between unequal bars puts it at about 118, not 100.
    EXPECT_NEAR(screen.x, (logic.x - camera.centre().x) * camera.scale() + 640, 1e-2);
    EXPECT_NEAR(screen.y, (logic.y - camera.centre().y) * camera.scale() + 360, 1e-2);
    // The transform and the point conversion have to agree, or what is drawn with one would not
    // lie where the other says.
    const Vec2 through = camera.transform().apply(logic);
    EXPECT_NEAR(through.x, screen.x, 1e-2);
    EXPECT_NEAR(through.y, screen.y, 1e-2);
    const Vec2 back = camera.screen_to_logic(screen);
    EXPECT_NEAR(back.x, logic.x, 1e-3);
    EXPECT_NEAR(back.y, logic.y, 1e-3);
}

}  // namespace
}  // namespace foldwick
