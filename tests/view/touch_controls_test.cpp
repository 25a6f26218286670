/*
 * Feeds made-up touch events to a TouchControls and checks what comes out: taps and previews
 * through its two callbacks, pans and zooms through the PaperCamera it was built on. The fixture
 * stores the callback results in fields, so a test sends presses, motions and releases in order
 * and then compares those fields or the camera. Camera effects are mostly checked by fixing a
 * logic point under the fingers first and asking where it lands on screen afterwards.
 */
#include "view/touch_controls.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "view/paper_camera.h"

namespace foldwick {
namespace {

constexpr Vec2 VIEWPORT{1280.0f, 720.0f};

InputEvent touch(InputEvent::Type type, int finger, Vec2 at, bool cancelled = false) {
    InputEvent event;
    event.type = type;
    event.finger = finger;
    event.x = at.x;
    event.y = at.y;
    event.cancelled = cancelled;
    return event;
}

class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera.viewport_override = VIEWPORT;
        camera.setup({4000.0f, 400.0f}, {1000.0f, 200.0f}, 2.0f);
        controls.tapped = [this](Vec2 at) { taps.push_back(at); };
        controls.preview = [this](std::optional<Vec2> at) { preview = at; };
    }

    void down(int finger, Vec2 at) {
        controls.handle(touch(InputEvent::Type::TOUCH_PRESS, finger, at), VIEWPORT);
    }
    void move(int finger, Vec2 at) {
        controls.handle(touch(InputEvent::Type::TOUCH_MOTION, finger, at), VIEWPORT);
    }
    void up(int finger, Vec2 at, bool cancelled = false) {
        controls.handle(touch(InputEvent::Type::TOUCH_RELEASE, finger, at, cancelled), VIEWPORT);
    }

    // Must stay declared before `controls`, which is built from it: members are initialised in
    // this order and destroyed in reverse.
    PaperCamera camera;
    TouchControls controls{camera};
    std::vector<Vec2> taps;
    std::optional<Vec2> preview;
};

TEST_F(TouchControlsTest, ASingleFingerTapsOnlyWithinTheThreshold) {
    struct Case {
        std::vector<Vec2> path;
        bool cancelled;
        bool tap;
    };
    const Vec2 s{600.0f, 300.0f};
    // The limit lies between 10 and 14 pixels. The third path strays 20 pixels and comes back to
    // its start, so a finger that once left the limit no longer taps, wherever it lifts.
    const std::vector<Case> cases = {
        {{s + Vec2{10.0f, 0.0f}}, false, true},
        {{s + Vec2{14.0f, 0.0f}}, false, false},
        {{s + Vec2{20.0f, 0.0f}, s}, false, false},
        {{s}, true, false},
        {{s + Vec2{0.0f, -300.0f + 60.0f}}, false, false},
    };
    for (const Case& c : cases) {
        taps.clear();
        down(0, s);
        EXPECT_EQ(preview, s);
        for (const Vec2 at : c.path) move(0, at);
        up(0, c.path.back(), c.cancelled);
        EXPECT_EQ(taps.size(), c.tap ? 1u : 0u);
        EXPECT_FALSE(preview.has_value());
    }
}

TEST_F(TouchControlsTest, ATouchOnABarIsIgnoredEntirely) {
    const Vec2 focus = camera.focus;
    // One touch starts a pixel above the top padding, the other at y 710. The 200 pixel move would
    // pan the camera if the press had been accepted.
    for (const Vec2 at : {Vec2{600.0f, camera.top_padding - 1.0f}, Vec2{600.0f, VIEWPORT.y - 10.0f}}) {
        down(0, at);
        move(0, at + Vec2{200.0f, 0.0f});
        up(0, at);
    }
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(camera.focus, focus);
    EXPECT_EQ(controls.finger_count(), 0);
}

TEST_F(TouchControlsTest, ADragPansFromTheThresholdOnwards) {
    const Vec2 s{600.0f, 300.0f};
    const Vec2 before = camera.screen_to_logic(s);
    down(0, s);
    move(0, s + Vec2{10.0f, 0.0f});
    move(0, s + Vec2{20.0f, 0.0f});
    // The first 10 pixels stay under the threshold and are dropped for good. The motion from 10 to
    // 20 crosses it and pans by its own 10, so at 120 the total is 110.
    EXPECT_NEAR(camera.logic_to_screen(before).x, s.x + 10.0f, 0.01f)
        << "only the crossing motion's own step";
    move(0, s + Vec2{120.0f, 0.0f});
    EXPECT_NEAR(camera.logic_to_screen(before).x, s.x + 110.0f, 0.01f);
}

TEST_F(TouchControlsTest, APinchZoomsByItsRatioCappedPerMotionAndPansWithItsCentre) {
    struct Case {
        float to;
        float ratio;
    };
    for (const Case c : {Case{150.0f, 1.5f}, Case{200.0f, 1.5f}, Case{80.0f, 0.8f}}) {
        // Each case changes zoom and focus, so the camera starts over.
        camera.setup({4000.0f, 400.0f}, {1000.0f, 200.0f}, 2.0f);
        const Vec2 centre{640.0f, 400.0f};
        const Vec2 anchor = camera.screen_to_logic(centre);
        down(0, centre - Vec2{50.0f, 0.0f});
        down(1, centre + Vec2{50.0f, 0.0f});
        EXPECT_FALSE(preview.has_value());
        // The fingers start 100 pixels apart. At 150 the ratio is 1.5, at 200 it would be 2 but is
        // capped at 1.5, and at 80 it is 0.8.
        move(1, centre + Vec2{c.to - 50.0f, 0.0f});
        EXPECT_NEAR(camera.zoom_factor, 2.0f * c.ratio, 1e-4f);
        // Only one finger moves, so the centre travels half its way: 50 pixels when the gap grows
        // from 100 to 200.
        const Vec2 moved_centre = centre + Vec2{(c.to - 100.0f) * 0.5f, 0.0f};
        EXPECT_NEAR(camera.logic_to_screen(anchor).x, moved_centre.x, 0.05f);
        up(1, centre);
        up(0, centre);
        EXPECT_TRUE(taps.empty()) << "two fingers never tap";
    }
}

TEST_F(TouchControlsTest, TwoFingersInParallelPanByTheirCentre) {
    const Vec2 a{500.0f, 300.0f};
    const Vec2 b{700.0f, 300.0f};
    const Vec2 anchor = camera.screen_to_logic((a + b) * 0.5f);
    down(0, a);
    down(1, b);
    // The fingers move one after the other, so the gap shrinks from 200 to 160 and grows back. The
    // two ratios, 0.8 and 1.25, cancel out, hence the tolerance on the zoom.
    move(0, a + Vec2{40.0f, 0.0f});
    move(1, b + Vec2{40.0f, 0.0f});
    EXPECT_NEAR(camera.zoom_factor, 2.0f, 0.05f);
    EXPECT_NEAR(camera.logic_to_screen(anchor).x, 600.0f + 40.0f, 0.5f);
    down(2, {900.0f, 300.0f});
    const Vec2 focus = camera.focus;
    move(2, {1000.0f, 300.0f});
    EXPECT_EQ(camera.focus, focus) << "a third finger moves nothing";
}

TEST_F(TouchControlsTest, AfterClearAReleaseIsIgnored) {
    down(0, {600.0f, 300.0f});
    // Without this, a press and release on the same spot would count as a tap.
    controls.clear();
    up(0, {600.0f, 300.0f});
    EXPECT_TRUE(taps.empty());
}

}  // namespace
}  // namespace foldwick
