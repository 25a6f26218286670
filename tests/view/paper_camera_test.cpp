/*
 * Pins down how PaperCamera maps level coordinates to the screen and how input moves the view.
 * Events go through handle_input(), which zooms and drags at once but only records held keys and
 * the pointer; update() then turns those into scrolling for the elapsed time. Focus and zoom are
 * clamped by setup() and update(), so expected values are either chosen well inside the level or
 * equal to a limit.
 */
#include "view/paper_camera.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "support/input_events.h"

namespace foldwick {
namespace {

using test::button;
using test::event_of;
using test::key;
using test::magnify;
using test::motion;
using test::pan;
using test::wheel;

using Button = InputEvent::Button;
using Type = InputEvent::Type;
// A point in the play field of a 1280 x 720 window, away from its edges.
constexpr Vec2 FIELD{640, 300};

constexpr Vec2 VIEWPORT{1280.0f, 720.0f};

// A camera on a 1280 x 720 viewport with bars of 72 and 160: a play area 488 high centred at y 316.
PaperCamera camera_for(Vec2 level, Vec2 focus, float zoom = 1.0f) {
    PaperCamera camera;
    camera.set_viewport(VIEWPORT);
    // The viewport has to be known first, because setup() clamps the focus at once and the limits
    // depend on the visible width.
    camera.setup(level, focus, zoom);
    return camera;
}

void expect_near(Vec2 got, Vec2 expected, const char* name, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, expected.x, tolerance) << name;
    EXPECT_NEAR(got.y, expected.y, tolerance) << name;
}

TEST(PaperCameraTest, DerivedQuantitiesFollowTheViewportAndTheBars) {
    struct Case {
        const char* name;
        std::optional<Vec2> viewport;
        Vec2 override_size;
        float top;
        float bottom;
        float usable;
        Vec2 centre;
    };
    // Usable height is what the bars leave, but at least 100: 720 - 500 - 400 is negative, so the
    // play area is 100 high and centred at 500 + 100 / 2 = 550. With no viewport set, 848 and the
    // centre (960, 496) follow from a size of 1920 x 1080. The override wins over a viewport that
    // is set: 600 - 72 - 160 = 368, centred at 72 + 184 = 256.
    const Case cases[] = {
        {"the usual bars", VIEWPORT, {}, 72, 160, 488, {640, 316}},
        {"no bars", VIEWPORT, {}, 0, 0, 720, {640, 360}},
        {"bars taller than the viewport", VIEWPORT, {}, 500, 400, 100, {640, 550}},
        {"no viewport", std::nullopt, {}, 72, 160, 848, {960, 496}},
        {"override", VIEWPORT, {800, 600}, 72, 160, 368, {400, 256}},
    };
    for (const Case& c : cases) {
        PaperCamera camera;
        if (c.viewport) camera.set_viewport(*c.viewport);
        camera.viewport_override = c.override_size;
        camera.top_padding = c.top;
        camera.bottom_padding = c.bottom;
        camera.setup({640, 200}, {320, 100}, 2.0f);
        EXPECT_FLOAT_EQ(camera.usable_height(), c.usable) << c.name;
        EXPECT_FLOAT_EQ(camera.fit_scale(), c.usable / 200) << c.name;
        EXPECT_FLOAT_EQ(camera.pixel_scale(), c.usable / 200 * 2) << c.name;
        expect_near(camera.screen_center(), c.centre, c.name);
        expect_near(camera.logic_to_screen(camera.focus), c.centre, c.name);
    }
}

TEST(PaperCameraTest, ConversionsAreInversesAndAgreeWithTheTransform) {
    struct Case {
        const char* name;
        Vec2 level;
        Vec2 focus;
        float zoom;
    };
    const Case cases[] = {
        {"fit", {640, 200}, {320, 100}, 1.0f},
        {"zoomed left", {2000, 300}, {0, 0}, 2.0f},
        {"closest", {2000, 300}, {1500, 250}, 3.2f},
        {"narrow", {100, 400}, {50, 50}, 1.7f},
    };
    // Two points lie outside the levels, such as (-40, 700): the conversions are plain arithmetic
    // and must not clamp.
    const Vec2 points[] = {{0, 0}, {12.5f, 190.25f}, {-40, 700}, {1999, -3}};
    for (const Case& c : cases) {
        const PaperCamera camera = camera_for(c.level, c.focus, c.zoom);
        const Affine transform = camera.game_transform();
        for (const Vec2 point : points) {
            // The same screen point is reached by the conversion, the matrix and the formula
            // written out. Screen values get a looser tolerance since they grow large: in the case
            // zoomed left, x 1999 lands near 6503, where neighbouring floats are about 0.0005
            // apart.
            const Vec2 screen = camera.logic_to_screen(point);
            expect_near(camera.screen_to_logic(screen), point, c.name, 1e-3f);
            expect_near(transform.apply(point), screen, c.name, 1e-2f);
            expect_near((point - camera.focus) * camera.pixel_scale() + camera.screen_center(), screen,
                        c.name, 1e-2f);
        }
    }
}

TEST(PaperCameraTest, TheSpecimenViewHasItsFigures) {
    const PaperCamera camera = camera_for({640, 200}, {320, 100}, 2.0f);
    EXPECT_FLOAT_EQ(camera.usable_height(), 488);
    EXPECT_FLOAT_EQ(camera.fit_scale(), 2.44f);
    EXPECT_FLOAT_EQ(camera.pixel_scale(), 4.88f);
    expect_near(camera.screen_center(), {640, 316}, "centre");
    expect_near(camera.logic_to_screen(camera.focus), {640, 316}, "focus");
}

TEST(PaperCameraTest, RefreshKeepsTheViewInsideTheLevel) {
    struct Case {
        const char* name;
        Vec2 level;
        Vec2 focus;
        float zoom;
        Vec2 expected_focus;
        float expected_zoom;
    };
    // Level 300 x 200: at zoom 1 about 524.6 logic pixels are visible sideways, at zoom 2 about 262.3.
    const float half_at_2 = 1280 / (2.44f * 2) / 2;
    const float half_height_at_2 = 488 / (2.44f * 2) / 2;
    // The focus stays half the visible size away from the level's edges, and a level that fits is
    // centred. On the 300 wide level at zoom 2 the half width is 131.1, so x may range from 131.1
    // to 168.9, and y from 50 to 150. At zoom 1 the visible height equals the level's, which
    // leaves only the middle. Zoom is held between 1 and 3.2, and a 0 x 0 level is treated as 1 x
    // 1, which keeps the scale finite.
    const Case cases[] = {
        {"narrow level centred", {300, 200}, {0, 0}, 1.0f, {150, 100}, 1.0f},
        {"narrow level scrolls when zoomed, left",
         {300, 200},
         {0, 0},
         2.0f,
         {half_at_2, half_height_at_2},
         2.0f},
        {"narrow level scrolls when zoomed, right",
         {300, 200},
         {900, 900},
         2.0f,
         {300 - half_at_2, 200 - half_height_at_2},
         2.0f},
        {"inside stays", {300, 200}, {150, 90}, 2.0f, {150, 90}, 2.0f},
        {"at zoom 1 always the vertical middle", {2000, 200}, {1000, 0}, 1.0f, {1000, 100}, 1.0f},
        {"wide level left edge", {2000, 200}, {-50, 100}, 1.0f, {640 / 2.44f, 100}, 1.0f},
        {"zoom below the least", {2000, 200}, {1000, 100}, 0.2f, {1000, 100}, 1.0f},
        {"zoom above the most", {2000, 200}, {1000, 100}, 9.0f, {1000, 100}, 3.2f},
        {"zero level size counts as one", {0, 0}, {5, 5}, 1.0f, {0.5f, 0.5f}, 1.0f},
    };
    for (const Case& c : cases) {
        PaperCamera camera = camera_for(c.level, c.focus, c.zoom);
        expect_near(camera.focus, c.expected_focus, c.name, 1e-2f);
        EXPECT_FLOAT_EQ(camera.zoom_factor, c.expected_zoom) << c.name;
        // Writing the fields directly bypasses setup(), so this shows that update() clamps by
        // itself. A time step of zero keeps scrolling out of the result.
        camera.focus = c.focus;
        camera.zoom_factor = c.zoom;
        camera.update(0.0f);
        expect_near(camera.focus, c.expected_focus, c.name, 1e-2f);
    }
}

TEST(PaperCameraTest, SetupTakesTheLevelAndEndsADrag) {
    PaperCamera camera = camera_for({2000, 200}, {1000, 100}, 2.0f);
    camera.handle_input(button(Button::RIGHT, true, FIELD));
    // The check after setup() would also pass if no drag had ever begun, so the drag is confirmed
    // first.
    ASSERT_TRUE(camera.is_dragging());
    camera.setup({3000, 300}, {1200, 150}, PaperCamera::start_zoom(true));
    EXPECT_FALSE(camera.is_dragging());
    expect_near(camera.level_size, {3000, 300}, "level size");
    EXPECT_FLOAT_EQ(camera.zoom_factor, 2.6f);
    expect_near(camera.focus, {1200, 150}, "focus");
    EXPECT_FLOAT_EQ(PaperCamera::start_zoom(false), 2.0f);
}

// Zooming must move the focus so that the level point under the pointer keeps its screen position.
// The pointer is off centre, otherwise the focus would not have to move, and the level is large
// enough that clamping does not disturb it.
TEST(PaperCameraTest, WheelAndPinchZoomAboutThePointer) {
    PaperCamera camera = camera_for({4000, 400}, {2000, 200});
    const Vec2 pointer{900, 250};
    const Vec2 under = camera.screen_to_logic(pointer);
    for (int notch = 0; notch < 10; ++notch) {
        EXPECT_TRUE(camera.handle_input(wheel(1, pointer)));
        // Each notch multiplies the zoom by 1.15. Eight give about 3.06 and nine would give 3.52,
        // so from the ninth on the zoom stays at 3.2 and the point must still hold.
        const float expected =
            std::min(std::pow(PaperCamera::WHEEL_STEP, notch + 1.0f), PaperCamera::MAX_ZOOM);
        EXPECT_NEAR(camera.zoom_factor, expected, 1e-4) << "notch " << notch;
        expect_near(camera.screen_to_logic(pointer), under, "the point under the pointer stays", 1e-2f);
    }
    EXPECT_FLOAT_EQ(camera.zoom_factor, 3.2f);
    // One event of -2 divides by 1.15 twice: 3.2 / 1.3225 is about 2.42. The pinch then multiplies
    // that by its factor, giving about 2.66.
    camera.handle_input(wheel(-2, pointer));
    EXPECT_NEAR(camera.zoom_factor, 3.2f / 1.15f / 1.15f, 1e-4) << "a multi-step event zooms by every notch";
    expect_near(camera.screen_to_logic(pointer), under, "zooming out", 1e-2f);
    camera.handle_input(magnify(1.1f, pointer));
    EXPECT_NEAR(camera.zoom_factor, 3.2f / 1.15f / 1.15f * 1.1f, 1e-4);
    expect_near(camera.screen_to_logic(pointer), under, "pinch", 1e-2f);
}

TEST(PaperCameraTest, ZoomingAtTheEdgeIsClampedAfterwards) {
    // Focus x 0 is clamped at once to half the visible width, 640 / 1.22 = 524.6. After one notch
    // the scale is 1.403 and the half width 456.2, which keeps level x 0 at screen x 0.
    PaperCamera camera = camera_for({4000, 400}, {0, 200});
    camera.handle_input(wheel(1, {0, 316}));
    EXPECT_NEAR(camera.focus.x, 640 / camera.pixel_scale(), 1e-2)
        << "the left edge stays at the screen's left";
}

TEST(PaperCameraTest, KeysAndEdgeStripsScroll) {
    struct Case {
        const char* name;
        std::vector<InputEvent> events;
        Vec2 moved;
        bool touch = false;
        bool edge_setting = true;
        bool enabled = true;
    };
    // A tall level at zoom 2 (pixel scale 0.488): 0.05 s scrolls 1400 * 0.05 / 0.488 logic pixels per unit.
    const float unit = PaperCamera::SCROLL_SPEED * 0.05f / 0.488f;
    // The left strip is 18 pixels wide: x 17.9 scrolls, x 18 does not. Strips end at the bars, and
    // y 72 and y 560 already count as bar; points left of 0 or from 1280 on are outside the
    // window. A drag, touch mode, lost focus or a departed pointer silences a strip, while a key
    // and a strip in the same direction add up.
    const Case cases[] = {
        {"nothing", {}, {0, 0}},
        {"right arrow", {key(Key::ARROW_RIGHT, true)}, {unit, 0}},
        {"A", {key(Key::KEY_A, true)}, {-unit, 0}},
        {"S and right are not normalised",
         {key(Key::KEY_S, true), key(Key::ARROW_RIGHT, true)},
         {unit, unit}},
        {"W", {key(Key::KEY_W, true)}, {0, -unit}},
        {"left and right cancel", {key(Key::ARROW_LEFT, true), key(Key::KEY_D, true)}, {0, 0}},
        {"released", {key(Key::KEY_D, true), key(Key::KEY_D, false)}, {0, 0}},
        {"left strip", {motion({5, 300})}, {-unit, 0}},
        {"right strip", {motion({1275, 300})}, {unit, 0}},
        {"just inside the strip", {motion({17.9f, 300})}, {-unit, 0}},
        {"just outside the strip", {motion({18, 300})}, {0, 0}},
        {"over the top bar", {motion({5, 72})}, {0, 0}},
        {"just below the top bar", {motion({5, 72.5f})}, {-unit, 0}},
        {"over the bottom bar", {motion({1275, 560})}, {0, 0}},
        {"left of the window", {motion({-1, 300})}, {0, 0}},
        {"right of the window", {motion({1280, 300})}, {0, 0}},
        {"no vertical strips", {motion({640, 75})}, {0, 0}},
        {"touch mode", {motion({5, 300})}, {0, 0}, true},
        {"setting off", {motion({5, 300})}, {0, 0}, false, false},
        {"window unfocused", {motion({5, 300}), event_of(Type::FOCUS_LOST)}, {0, 0}},
        {"focus back",
         {motion({5, 300}), event_of(Type::FOCUS_LOST), event_of(Type::FOCUS_GAINED)},
         {-unit, 0}},
        {"focus loss lets go of keys", {key(Key::KEY_D, true), event_of(Type::FOCUS_LOST)}, {0, 0}},
        {"pointer left the window", {motion({5, 300}), event_of(Type::POINTER_LEFT)}, {0, 0}},
        {"pointer back", {event_of(Type::POINTER_LEFT), motion({1275, 300})}, {unit, 0}},
        {"dragging", {motion({5, 300}), button(Button::MIDDLE, true, {5, 300})}, {0, 0}},
        {"key and strip add up", {key(Key::KEY_D, true), motion({1275, 300})}, {2 * unit, 0}},
        {"input off", {key(Key::KEY_D, true), motion({1275, 300})}, {0, 0}, false, true, false},
    };
    for (const Case& c : cases) {
        // A new camera for each case keeps held keys and the pointer position from carrying over.
        // The level is so large that no case, at most 2 x 143.4 logic pixels, comes near a limit.
        PaperCamera camera = camera_for({20000, 2000}, {10000, 1000}, 2.0f);
        camera.touch_mode = c.touch;
        camera.edge_scroll = c.edge_setting;
        camera.input_enabled = c.enabled;
        for (const InputEvent& event : c.events) camera.handle_input(event);
        // The scrolling comes from this single update, so it depends on what is held at the end
        // and not on the number of events.
        camera.update(0.05f);
        expect_near(camera.focus - Vec2{10000, 1000}, c.moved, c.name, 1e-2f);
    }
}

TEST(PaperCameraTest, SpeedScaleMultipliesTheScrolling) {
    PaperCamera camera = camera_for({20000, 2000}, {10000, 1000}, 2.0f);
    camera.speed_scale = 1.5f;
    camera.handle_input(key(Key::ARROW_LEFT, true));
    camera.update(0.1f);
    EXPECT_NEAR(camera.focus.x, 10000 - 1400 * 1.5f * 0.1f / 0.488f, 1e-2);
}

TEST(PaperCameraTest, AtZoomOneNothingMovesTheViewVertically) {
    // At zoom 1 the visible height is exactly the level's 200, so y 100 is the only allowed value.
    // A held key, a drag and a two-finger scroll are tried in turn.
    PaperCamera camera = camera_for({4000, 200}, {2000, 100});
    camera.handle_input(key(Key::ARROW_DOWN, true));
    camera.update(0.5f);
    camera.handle_input(button(Button::RIGHT, true, FIELD));
    camera.handle_input(motion({640, 500}, {0, 200}));
    camera.handle_input(pan({0, 30}, {640, 300}));
    EXPECT_FLOAT_EQ(camera.focus.y, 100.0f);
}

TEST(PaperCameraTest, DragsAndTwoFingerScrollsPanTheLevel) {
    struct Case {
        const char* name;
        std::vector<InputEvent> events;
        Vec2 moved_on_screen;
        bool dragging;
    };
    // While dragging, the level follows the event's delta pixel for pixel; the event's position
    // plays no part, as the middle drag shows. Each button is tracked by itself, so releasing
    // middle leaves a right drag running, while lost focus drops both. A two-finger scroll goes
    // the other way: a delta of (5, -2) shifts the level by (-40, 16).
    const Case cases[] = {
        {"motion without a drag", {motion({700, 300}, {60, 0})}, {0, 0}, false},
        {"right drag", {button(Button::RIGHT, true, FIELD), motion({700, 300}, {60, -20})}, {60, -20}, true},
        {"middle drag",
         {button(Button::MIDDLE, true, FIELD), motion({700, 300}, {-30, 10})},
         {-30, 10},
         true},
        {"left is the game's",
         {button(Button::LEFT, true, FIELD), motion({700, 300}, {60, 0})},
         {0, 0},
         false},
        {"released",
         {button(Button::RIGHT, true, FIELD), button(Button::RIGHT, false, FIELD),
          motion({700, 300}, {60, 0})},
         {0, 0},
         false},
        // The release comes over a HUD button: the controller still forwards it.
        {"released over the bar",
         {button(Button::RIGHT, true, FIELD), button(Button::RIGHT, false, {640, 700}),
          motion({700, 300}, {60, 0})},
         {0, 0},
         false},
        {"the other button's release leaves the drag",
         {button(Button::RIGHT, true, FIELD), button(Button::MIDDLE, false, FIELD),
          motion({700, 300}, {60, 0})},
         {60, 0},
         true},
        {"one of both let go",
         {button(Button::RIGHT, true, FIELD), button(Button::MIDDLE, true, FIELD),
          button(Button::MIDDLE, false, FIELD), motion({700, 300}, {60, 0})},
         {60, 0},
         true},
        {"focus lost ends both",
         {button(Button::RIGHT, true, FIELD), button(Button::MIDDLE, true, FIELD), event_of(Type::FOCUS_LOST),
          motion({700, 300}, {60, 0})},
         {0, 0},
         false},
        {"two-finger scroll moves the view by 8 times its delta",
         {pan({5, -2}, {640, 300})},
         {-40, 16},
         false},
    };
    for (const Case& c : cases) {
        PaperCamera camera = camera_for({20000, 2000}, {10000, 1000}, 2.0f);
        // The screen position of a fixed level point, taken before the events, gives the movement
        // without repeating the scale. update() is not called, so no key or strip scrolling mixes
        // in.
        const Vec2 before = camera.logic_to_screen({10000, 1000});
        for (const InputEvent& event : c.events) camera.handle_input(event);
        expect_near(camera.logic_to_screen({10000, 1000}) - before, c.moved_on_screen, c.name, 1e-2f);
        EXPECT_EQ(camera.is_dragging(), c.dragging) << c.name;
    }
}

TEST(PaperCameraTest, WithInputOffTheCameraOnlyClamps) {
    PaperCamera camera = camera_for({20000, 2000}, {10000, 1000}, 2.0f);
    camera.input_enabled = false;
    EXPECT_FALSE(camera.handle_input(wheel(1, {640, 300})));
    EXPECT_FALSE(camera.handle_input(magnify(2, {640, 300})));
    EXPECT_FALSE(camera.handle_input(pan({5, 5}, {640, 300})));
    EXPECT_FALSE(camera.handle_input(button(Button::RIGHT, true, FIELD)));
    EXPECT_FALSE(camera.handle_input(motion({700, 300}, {60, 0})));
    EXPECT_FALSE(camera.is_dragging());
    expect_near(camera.focus, {10000, 1000}, "untouched");
    EXPECT_FLOAT_EQ(camera.zoom_factor, 2.0f);
    // The clamp in update() must still run with input off, as the focus can be set directly. Here
    // it raises x to half the visible width, 640 / 0.488, about 1311.
    camera.focus = {-500, -500};
    camera.update(0.1f);
    expect_near(camera.focus, camera.screen_to_logic({640, 316}), "still clamped");
    EXPECT_GT(camera.focus.x, 0.0f);
}

}  // namespace
}  // namespace foldwick
