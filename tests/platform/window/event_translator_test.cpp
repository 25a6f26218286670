/*
 * Feeds hand-built SDL events to an EventTranslator and compares the InputEvent records it
 * returns. The builder functions fill in an SDL_Event, send() passes it through SDL's queue to the
 * translator, and describe() turns records into text for comparison. Single events are checked
 * from a table with a new translator for each row. The later tests send several events to one
 * translator, because fingers, the Ctrl key and the pointer position carry over from one event to
 * the next.
 */
#include "platform/window/event_translator.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/key_names.h"

namespace foldwick {
namespace {

using Type = InputEvent::Type;

// The window is 800 x 600 units drawn at twice the pixels, so every position doubles.
constexpr PixelSize WINDOW_SIZE{800, 600};
constexpr PixelSize DRAWABLE_SIZE{1600, 1200};

// Records are compared as this text, so a failure shows the fields side by side. A field left out
// here would not be checked in those comparisons. Floats print with six significant digits, which
// hides tiny rounding differences such as in a factor of 1.2.
std::string describe(const InputEvent& event) {
    std::ostringstream text;
    text << "type " << static_cast<int>(event.type) << " key " << KeyNames::name(event.key) << " pressed "
         << event.pressed << " repeat " << event.repeat << " ctrl " << event.ctrl << " button "
         << static_cast<int>(event.button) << " at " << event.x << "," << event.y << " d " << event.dx << ","
         << event.dy << " steps " << event.steps_x << "," << event.steps_y << " factor " << event.factor
         << " finger " << event.finger << " cancelled " << event.cancelled << " emulated " << event.emulated
         << " size " << event.width << "x" << event.height;
    return text.str();
}

// The brackets keep records apart, so their number and order are compared too; no records give an
// empty string.
std::string describe(const std::vector<InputEvent>& events) {
    std::ostringstream text;
    for (const InputEvent& event : events) text << '[' << describe(event) << ']';
    return text.str();
}

// The other fields keep their defaults. A test sets just those it expects to differ, and the
// comparison then also proves that the rest were left alone.
InputEvent expect(Type type) {
    InputEvent event;
    event.type = type;
    return event;
}

// The modifier state in keysym.mod stays 0, so a test that needs Ctrl sends the Ctrl key's own
// press first.
SDL_Event key_event(std::uint32_t type, SDL_Scancode scancode, int repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = static_cast<Uint8>(repeat);
    return event;
}

SDL_Event button_event(std::uint32_t type, std::uint8_t button, int x, int y, std::uint32_t which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

// SDL reports a wheel move twice, as exact floats and as whole steps. The cast drops the fraction,
// so 0.25 across gives preciseX 0.25 and x 0, as a fine trackpad move would. Positive up means
// away from the user.
SDL_Event wheel_event(float across, float up, int x, int y, std::uint32_t direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseX = across;
    event.wheel.preciseY = up;
    event.wheel.x = static_cast<Sint32>(across);
    event.wheel.y = static_cast<Sint32>(up);
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    event.wheel.direction = direction;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in units. The event's own
// dx and dy stay 0, so a step has to come from the finger's earlier position.
SDL_Event finger_event(std::uint32_t type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 77;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event window_event(std::uint8_t kind, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

SDL_Event plain_event(std::uint32_t type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// Every event goes through SDL's queue, as the window's would.
class EventTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops what starting the subsystem may have queued, since send() would otherwise
        // translate it along with the test's event.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        translator.set_sizes(WINDOW_SIZE, DRAWABLE_SIZE);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Returns the records of everything waiting in the queue, joined in order. One event can give
    // none, one or several records. The event is taken by value because SDL_PushEvent wants a
    // pointer it may write through.
    std::vector<InputEvent> send(SDL_Event event) {
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        std::vector<InputEvent> records;
        SDL_Event arrived;
        while (SDL_PollEvent(&arrived) != 0) {
            const std::vector<InputEvent> translated = translator.translate(arrived);
            records.insert(records.end(), translated.begin(), translated.end());
        }
        return records;
    }

    EventTranslator translator;
};

// One event and the records it should give, where an empty list means that the event is swallowed.
struct Case {
    const char* name;
    SDL_Event event;
    std::vector<InputEvent> expected;
};

std::vector<Case> single_event_cases() {
    InputEvent key_f = expect(Type::KEY);
    key_f.key = Key::KEY_F;
    key_f.pressed = true;
    InputEvent repeated = key_f;
    repeated.key = Key::SPACE;
    repeated.repeat = true;
    // pressed keeps its default of false, which is what marks a release.
    InputEvent released = expect(Type::KEY);
    released.key = Key::DIGIT_1;

    InputEvent left = expect(Type::MOUSE_BUTTON);
    left.button = InputEvent::Button::LEFT;
    left.pressed = true;
    left.x = 20.0F;
    left.y = 40.0F;
    InputEvent from_touch = left;
    from_touch.button = InputEvent::Button::RIGHT;
    from_touch.pressed = false;
    // SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID as their source; the
    // record has to pass that on.
    from_touch.emulated = true;

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    motion.motion.xrel = 1;
    motion.motion.yrel = -2;
    InputEvent moved = expect(Type::MOUSE_MOTION);
    moved.x = 10.0F;
    moved.y = 12.0F;
    // Steps are scaled like positions: 1 and -2 units become 2 and -4 pixels.
    moved.dx = 2.0F;
    moved.dy = -4.0F;

    InputEvent notch_up = expect(Type::MOUSE_WHEEL);
    notch_up.steps_y = 1;
    notch_up.x = 6.0F;
    notch_up.y = 8.0F;
    // A flipped wheel has both signs turned, so -1 across and 2 up become 1 and -2.
    InputEvent flipped = notch_up;
    flipped.steps_x = 1;
    flipped.steps_y = -2;
    // A wheel move with fractions becomes a pan instead of steps. Its amounts are not doubled as
    // the position is, and the vertical one changes sign: 0.5 up gives dy -0.5.
    InputEvent pan = expect(Type::PAN);
    pan.dx = 0.25F;
    pan.dy = -0.5F;
    pan.x = 6.0F;
    pan.y = 8.0F;

    SDL_Event gesture{};
    gesture.type = SDL_MULTIGESTURE;
    gesture.mgesture.touchId = 99;
    gesture.mgesture.dDist = 0.05F;
    gesture.mgesture.numFingers = 2;
    InputEvent magnify = expect(Type::MAGNIFY);
    // A dDist of 0.05 gives 1.2 here and -0.05 gives 0.8 in the pinch test, which fits 1 + 4 x
    // dDist.
    magnify.factor = 1.2F;
    // Fingers that turn without moving apart leave dDist at 0, so there is nothing to magnify.
    SDL_Event rotation = gesture;
    rotation.mgesture.dDist = 0.0F;
    rotation.mgesture.dTheta = 0.1F;

    // The event carries 400 x 300 units, which at two pixels a unit make 800 x 600.
    InputEvent resized = expect(Type::RESIZED);
    resized.width = 800;
    resized.height = 600;

    // Back acts once per press, so its repeat and release give nothing. SDL follows the closing of
    // the last window with SDL_QUIT, so a record for the window event as well would ask to close
    // twice.
    return {
        {"key press", key_event(SDL_KEYDOWN, SDL_SCANCODE_F), {key_f}},
        {"key repeat", key_event(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1), {repeated}},
        {"key release", key_event(SDL_KEYUP, SDL_SCANCODE_1), {released}},
        {"back press", key_event(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), {expect(Type::BACK)}},
        {"back release", key_event(SDL_KEYUP, SDL_SCANCODE_AC_BACK), {}},
        {"back repeat", key_event(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, 1), {}},
        {"left press", button_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), {left}},
        {"release emulated from touch",
         button_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20, SDL_TOUCH_MOUSEID),
         {from_touch}},
        {"motion", motion, {moved}},
        {"wheel notch", wheel_event(0.0F, 1.0F, 3, 4), {notch_up}},
        {"flipped wheel", wheel_event(-1.0F, 2.0F, 3, 4, SDL_MOUSEWHEEL_FLIPPED), {flipped}},
        {"precise wheel pans", wheel_event(0.25F, 0.5F, 3, 4), {pan}},
        {"trackpad pinch", gesture, {magnify}},
        {"gesture without a pinch", rotation, {}},
        {"quit", plain_event(SDL_QUIT), {expect(Type::CLOSE_REQUEST)}},
        {"window close comes as quit", window_event(SDL_WINDOWEVENT_CLOSE), {}},
        {"background", plain_event(SDL_APP_WILLENTERBACKGROUND), {expect(Type::BACKGROUND)}},
        {"foreground", plain_event(SDL_APP_DIDENTERFOREGROUND), {expect(Type::FOREGROUND)}},
        {"focus gained", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), {expect(Type::FOCUS_GAINED)}},
        {"focus lost", window_event(SDL_WINDOWEVENT_FOCUS_LOST), {expect(Type::FOCUS_LOST)}},
        {"pointer left the window", window_event(SDL_WINDOWEVENT_LEAVE), {expect(Type::POINTER_LEFT)}},
        {"resized", window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300), {resized}},
        {"unused event", plain_event(SDL_KEYMAPCHANGED), {}},
    };
}

TEST_F(EventTranslatorTest, TranslatesEachEventKind) {
    for (const Case& test : single_event_cases()) {
        // A new translator keeps one case from leaking into the next: a pointer position left by
        // the motion case would show up in the pinch's record. The sizes go with the old one and
        // have to be set again.
        translator = EventTranslator();
        translator.set_sizes(WINDOW_SIZE, DRAWABLE_SIZE);
        EXPECT_EQ(describe(send(test.event)), describe(test.expected)) << "case " << test.name;
    }
}

TEST_F(EventTranslatorTest, FingersTakeTheLowestFreeIndex) {
    send(finger_event(SDL_FINGERDOWN, 501, 0.5F, 0.5F));
    send(finger_event(SDL_FINGERDOWN, 502, 0.25F, 0.25F));
    const std::vector<InputEvent> lifted = send(finger_event(SDL_FINGERUP, 501, 0.5F, 0.5F));
    // Finger 501 had index 0 and 502 still holds 1, so the lifted finger's 0 is free again and 503
    // takes it rather than 2.
    const std::vector<InputEvent> third = send(finger_event(SDL_FINGERDOWN, 503, 0.75F, 0.5F));

    InputEvent release = expect(Type::TOUCH_RELEASE);
    release.finger = 0;
    release.x = 800.0F;
    release.y = 600.0F;
    EXPECT_EQ(describe(lifted), describe(std::vector{release}));
    InputEvent press = expect(Type::TOUCH_PRESS);
    press.finger = 0;
    press.x = 1200.0F;
    press.y = 600.0F;
    EXPECT_EQ(describe(third), describe(std::vector{press}));
}

TEST_F(EventTranslatorTest, FingerMotionCarriesItsStep) {
    send(finger_event(SDL_FINGERDOWN, 501, 0.5F, 0.5F));
    send(finger_event(SDL_FINGERDOWN, 502, 0.1F, 0.1F));
    const std::vector<InputEvent> moved = send(finger_event(SDL_FINGERMOTION, 502, 0.2F, 0.1F));

    InputEvent motion = expect(Type::TOUCH_MOTION);
    motion.finger = 1;
    motion.x = 320.0F;
    motion.y = 120.0F;
    // From 0.1 to 0.2 of 1600 pixels is 160 to 320, a step of 160; y does not change, so dy stays
    // 0.
    motion.dx = 160.0F;
    EXPECT_EQ(describe(moved), describe(std::vector{motion}));
}

TEST_F(EventTranslatorTest, UntrackedFingersAreIgnored) {
    EXPECT_TRUE(send(finger_event(SDL_FINGERUP, 600, 0.5F, 0.5F)).empty());
    EXPECT_TRUE(send(finger_event(SDL_FINGERMOTION, 600, 0.5F, 0.5F)).empty());
}

TEST_F(EventTranslatorTest, LosingFocusCancelsTouches) {
    send(finger_event(SDL_FINGERDOWN, 501, 0.5F, 0.25F));
    const std::vector<InputEvent> lost = send(window_event(SDL_WINDOWEVENT_FOCUS_LOST));

    InputEvent cancelled = expect(Type::TOUCH_RELEASE);
    cancelled.finger = 0;
    cancelled.x = 800.0F;
    cancelled.y = 300.0F;
    cancelled.cancelled = true;
    // The touch is released before the focus record, at its last known place: 0.25 of 1200 is 300.
    // The real lift that comes later must not release it a second time.
    EXPECT_EQ(describe(lost), describe(std::vector{cancelled, expect(Type::FOCUS_LOST)}));
    EXPECT_TRUE(send(finger_event(SDL_FINGERUP, 501, 0.5F, 0.25F)).empty()) << "a cancelled finger is gone";
}

TEST_F(EventTranslatorTest, GoingToTheBackgroundCancelsTouches) {
    send(finger_event(SDL_FINGERDOWN, 501, 0.5F, 0.25F));
    const std::vector<InputEvent> events = send(plain_event(SDL_APP_WILLENTERBACKGROUND));
    // The size is asserted first because the next lines index into the records. The cancelled
    // touch comes before the background record, as with lost focus.
    ASSERT_EQ(events.size(), 2U) << describe(events);
    EXPECT_TRUE(events[0].cancelled);
    EXPECT_EQ(events[1].type, Type::BACKGROUND);
}

TEST_F(EventTranslatorTest, CtrlWheelMagnifiesAtThePointer) {
    // The translator learns of Ctrl from this key event, and the release below has to reach it
    // too. The records of both are not looked at here.
    send(key_event(SDL_KEYDOWN, SDL_SCANCODE_LCTRL));
    const std::vector<InputEvent> zoomed = send(wheel_event(0.0F, 2.0F, 30, 40));
    send(key_event(SDL_KEYUP, SDL_SCANCODE_LCTRL));
    const std::vector<InputEvent> plain = send(wheel_event(0.0F, 2.0F, 30, 40));

    ASSERT_EQ(zoomed.size(), 1U);
    EXPECT_EQ(zoomed[0].type, Type::MAGNIFY);
    // Steps multiply rather than add: two steps up apply the factor twice.
    EXPECT_FLOAT_EQ(zoomed[0].factor,
                    EventTranslator::CTRL_WHEEL_FACTOR * EventTranslator::CTRL_WHEEL_FACTOR);
    EXPECT_EQ(zoomed[0].x, 60.0F);
    EXPECT_EQ(zoomed[0].y, 80.0F);
    ASSERT_EQ(plain.size(), 1U);
    EXPECT_EQ(plain[0].type, Type::MOUSE_WHEEL) << "releasing Ctrl ends the zoom";
}

TEST_F(EventTranslatorTest, PinchMagnifiesWhereThePointerLastWas) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 50;
    // The pinch below sets no position of its own, so it should be placed here, at (100, 50) units
    // or (200, 100) pixels.
    send(motion);
    SDL_Event gesture{};
    gesture.type = SDL_MULTIGESTURE;
    gesture.mgesture.dDist = -0.05F;
    const std::vector<InputEvent> magnify = send(gesture);

    ASSERT_EQ(magnify.size(), 1U);
    EXPECT_FLOAT_EQ(magnify[0].factor, 0.8F);
    EXPECT_EQ(magnify[0].x, 200.0F);
    EXPECT_EQ(magnify[0].y, 100.0F);
}

}  // namespace
}  // namespace foldwick
