/*
 * Sorts each SDL event by type and hands it to a helper that returns its records, with positions
 * in drawable pixels. Key events and focus loss change the Ctrl flags, mouse motion stores the
 * pointer position, and finger events keep the table of touches; wheel and gesture events only
 * read what was stored. Events must therefore be passed in the order they happened. The sizes must
 * be set before positions are translated, and set again after a resize, because a resize event
 * does not change them here.
 */
#include "platform/window/event_translator.h"

#include <algorithm>
#include <cmath>

namespace foldwick {

namespace {

using Type = InputEvent::Type;

InputEvent record(Type type) {
    InputEvent event;
    event.type = type;
    return event;
}

// A button outside these five becomes NONE, and `translate_button` still reports it.
InputEvent::Button button_of(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return InputEvent::Button::LEFT;
        case SDL_BUTTON_MIDDLE:
            return InputEvent::Button::MIDDLE;
        case SDL_BUTTON_RIGHT:
            return InputEvent::Button::RIGHT;
        case SDL_BUTTON_X1:
            return InputEvent::Button::X1;
        case SDL_BUTTON_X2:
            return InputEvent::Button::X2;
        default:
            return InputEvent::Button::NONE;
    }
}

// Zero and negative whole numbers count too, so a notch with across 0 and up -1 passes on both
// axes.
bool is_whole(float value) { return value == std::floor(value); }

// SDL resets its touch devices when asked about an unknown one (and crashes
// without video), so only known devices are asked.
SDL_TouchDeviceType device_type(SDL_TouchID device) {
    for (int index = 0; index < SDL_GetNumTouchDevices(); ++index) {
        if (SDL_GetTouchDevice(index) == device) return SDL_GetTouchDeviceType(device);
    }
    // The two callers read INVALID differently: `is_trackpad` takes it for a screen, while
    // `translate_gesture` lets its pinch through.
    return SDL_TOUCH_DEVICE_INVALID;
}

// Fingers on a trackpad move the pointer and make gestures; only fingers on a
// screen are touches. An unknown device counts as a screen.
bool is_trackpad(SDL_TouchID device) {
    const SDL_TouchDeviceType type = device_type(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

void EventTranslator::set_sizes(PixelSize window_size, PixelSize drawable_size) {
    _window_size = window_size;
    _drawable_size = drawable_size;
}

std::vector<InputEvent> EventTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return translate_key(event.key);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return {translate_button(event.button)};
        case SDL_MOUSEMOTION:
            return {translate_motion(event.motion)};
        case SDL_MOUSEWHEEL:
            return {translate_wheel(event.wheel)};
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return translate_finger(event.tfinger);
        case SDL_MULTIGESTURE:
            return translate_gesture(event.mgesture);
        case SDL_WINDOWEVENT:
            return translate_window(event.window);
        default:
            return translate_application(event.type);
    }
}

// Each release carries the finger's last known position. Clearing the table frees the indices, and
// later motion or lifting of the same fingers is ignored until they press again.
std::vector<InputEvent> EventTranslator::cancel_touches() {
    std::vector<InputEvent> released;
    for (const auto& [id, touch] : _touches) {
        InputEvent event = record(Type::TOUCH_RELEASE);
        event.finger = touch.index;
        event.x = touch.x;
        event.y = touch.y;
        event.cancelled = true;
        released.push_back(event);
    }
    _touches.clear();
    return released;
}

std::vector<InputEvent> EventTranslator::translate_key(const SDL_KeyboardEvent& event) {
    const bool pressed = event.type == SDL_KEYDOWN;
    const SDL_Scancode scancode = event.keysym.scancode;
    // Each Ctrl key has its own flag, so letting go of one while the other is down still counts as
    // held. `translate_wheel` depends on these flags because SDL's wheel event carries no
    // modifiers.
    if (scancode == SDL_SCANCODE_LCTRL) _left_ctrl = pressed;
    if (scancode == SDL_SCANCODE_RCTRL) _right_ctrl = pressed;
    if (scancode == SDL_SCANCODE_AC_BACK) {
        // The back action is one request, made on the press.
        if (pressed && event.repeat == 0) return {record(Type::BACK)};
        return {};
    }
    InputEvent key = record(Type::KEY);
    // There is no mapping table: the cast relies on Key using SDL's scancode numbers.
    key.key = static_cast<Key>(scancode);
    key.pressed = pressed;
    key.repeat = event.repeat != 0;
    key.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    key.ctrl = (event.keysym.mod & KMOD_CTRL) != 0 || _left_ctrl || _right_ctrl;
    key.alt = (event.keysym.mod & KMOD_ALT) != 0;
    return {key};
}

InputEvent EventTranslator::translate_button(const SDL_MouseButtonEvent& event) const {
    InputEvent button = record(Type::MOUSE_BUTTON);
    button.button = button_of(event.button);
    button.pressed = event.type == SDL_MOUSEBUTTONDOWN;
    button.x = static_cast<float>(event.x) * scale_x();
    button.y = static_cast<float>(event.y) * scale_y();
    // SDL gives this id to mouse events it makes up from touches, so a receiver can tell them from
    // a real mouse.
    button.emulated = event.which == SDL_TOUCH_MOUSEID;
    return button;
}

InputEvent EventTranslator::translate_motion(const SDL_MouseMotionEvent& event) {
    InputEvent motion = record(Type::MOUSE_MOTION);
    motion.x = static_cast<float>(event.x) * scale_x();
    motion.y = static_cast<float>(event.y) * scale_y();
    motion.dx = static_cast<float>(event.xrel) * scale_x();
    motion.dy = static_cast<float>(event.yrel) * scale_y();
    motion.emulated = event.which == SDL_TOUCH_MOUSEID;
    // Kept for `translate_gesture`, which places a pinch at the pointer.
    _pointer_x = motion.x;
    _pointer_y = motion.y;
    return motion;
}

// Whole precise deltas come from a notched wheel and are steps; fractional ones
// from a trackpad's two-finger scroll and pan the view; with Ctrl held either
// zooms, as trackpad drivers report a pinch that way.
InputEvent EventTranslator::translate_wheel(const SDL_MouseWheelEvent& event) const {
    // A flipped direction means SDL's deltas have the opposite sign; multiplying by -1 turns them
    // back.
    const float flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
    const float across = event.preciseX * flip;
    const float up = event.preciseY * flip;
    InputEvent wheel = record(Type::MOUSE_WHEEL);
    // Ctrl is tested first, so whole notches zoom as well instead of becoming steps.
    if (_left_ctrl || _right_ctrl) {
        wheel.type = Type::MAGNIFY;
        // The power makes equal turns cancel out: up 1 gives 1.1, up 2 gives 1.21 and up -1 gives
        // about 0.909. A purely sideways turn gives 1, no zoom.
        wheel.factor = std::pow(CTRL_WHEEL_FACTOR, up);
    } else if (is_whole(across) && is_whole(up)) {
        wheel.steps_x = static_cast<int>(across);
        wheel.steps_y = static_cast<int>(up);
        wheel.emulated = event.which == SDL_TOUCH_MOUSEID;
    } else {
        wheel.type = Type::PAN;
        // Pan deltas stay in wheel units and are not scaled to pixels. The vertical one changes
        // sign: up 0.5 becomes dy -0.5.
        wheel.dx = across;
        wheel.dy = -up;
    }
    wheel.x = static_cast<float>(event.mouseX) * scale_x();
    wheel.y = static_cast<float>(event.mouseY) * scale_y();
    return wheel;
}

std::vector<InputEvent> EventTranslator::translate_finger(const SDL_TouchFingerEvent& event) {
    if (is_trackpad(event.touchId)) return {};
    const auto found = _touches.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A second press of a finger already in the table is dropped, so it keeps its index and
        // gets one press record.
        if (found != _touches.end()) return {};
        const int index = free_finger_index();
        InputEvent press = touch_record(Type::TOUCH_PRESS, index, event);
        _touches[event.fingerId] = {index, press.x, press.y};
        return {press};
    }
    // Motion or release without a known press, for example after `cancel_touches`, yields nothing.
    if (found == _touches.end()) return {};
    if (event.type == SDL_FINGERUP) {
        // The record is built before the erase because it needs the stored index; erasing then
        // frees that index for the next finger.
        InputEvent release = touch_record(Type::TOUCH_RELEASE, found->second.index, event);
        _touches.erase(found);
        return {release};
    }
    InputEvent motion = touch_record(Type::TOUCH_MOTION, found->second.index, event);
    // The delta is measured from the stored position, which is replaced only afterwards. On a
    // drawable 1000 wide, a finger going from 0.25 to 0.3 moves from 250 to 300, so dx is 50.
    motion.dx = motion.x - found->second.x;
    motion.dy = motion.y - found->second.y;
    found->second.x = motion.x;
    found->second.y = motion.y;
    return {motion};
}

// A pinch on a touch screen already arrives as touches; only a trackpad's (or
// an unnamed device's) pinch becomes a magnify gesture, at the pointer.
std::vector<InputEvent> EventTranslator::translate_gesture(const SDL_MultiGestureEvent& event) const {
    if (event.dDist == 0.0F || device_type(event.touchId) == SDL_TOUCH_DEVICE_DIRECT) return {};
    InputEvent magnify = record(Type::MAGNIFY);
    // A dDist of 0.05 gives 1.2. A strong pinch of -0.5 would give -1, so the floor of 0.1 keeps
    // the factor positive.
    magnify.factor = std::max(0.1F, 1.0F + event.dDist * MAGNIFY_GAIN);
    magnify.x = _pointer_x;
    magnify.y = _pointer_y;
    return {magnify};
}

std::vector<InputEvent> EventTranslator::translate_window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return {record(Type::FOCUS_GAINED)};
        case SDL_WINDOWEVENT_LEAVE:
            return {record(Type::POINTER_LEFT)};
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            // Keys and fingers lifted while another window has the focus are never reported.
            _left_ctrl = false;
            _right_ctrl = false;
            // The cancelled releases go ahead of FOCUS_LOST, so receivers see the touches end
            // before the focus does.
            std::vector<InputEvent> events = cancel_touches();
            events.push_back(record(Type::FOCUS_LOST));
            return events;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            InputEvent resized = record(Type::RESIZED);
            // The event gives window units, while the record holds drawable pixels. The ratio
            // comes from the sizes last set: at a ratio of 1.5, a width of 800 becomes 1200.
            resized.width = static_cast<int>(std::lround(static_cast<float>(event.data1) * scale_x()));
            resized.height = static_cast<int>(std::lround(static_cast<float>(event.data2) * scale_y()));
            return {resized};
        }
        default:
            return {};
    }
}

// The last window's close arrives as SDL_QUIT too, so that alone is the close request.
std::vector<InputEvent> EventTranslator::translate_application(std::uint32_t type) {
    switch (type) {
        case SDL_QUIT:
            return {record(Type::CLOSE_REQUEST)};
        case SDL_APP_WILLENTERBACKGROUND: {
            // As with lost focus, open touches are released before the change itself is reported.
            std::vector<InputEvent> events = cancel_touches();
            events.push_back(record(Type::BACKGROUND));
            return events;
        }
        case SDL_APP_DIDENTERFOREGROUND:
            return {record(Type::FOREGROUND)};
        default:
            return {};
    }
}

// SDL gives finger positions as fractions of the window, so they are multiplied by the drawable
// size itself, not by `scale_x` and `scale_y`.
InputEvent EventTranslator::touch_record(Type type, int finger, const SDL_TouchFingerEvent& event) const {
    InputEvent touch = record(type);
    touch.finger = finger;
    touch.x = event.x * static_cast<float>(_drawable_size.width);
    touch.y = event.y * static_cast<float>(_drawable_size.height);
    return touch;
}

// Picks the lowest index no current touch holds. With 0, 1 and 2 down, lifting 1 makes the next
// finger 1 again, while the others keep theirs.
int EventTranslator::free_finger_index() const {
    int index = 0;
    const auto is_taken = [this](int candidate) {
        return std::any_of(_touches.begin(), _touches.end(),
                           [candidate](const auto& entry) { return entry.second.index == candidate; });
    };
    while (is_taken(index)) ++index;
    return index;
}

// Drawable pixels per window unit: a window 800 wide with a drawable of 1600 gives 2, so x 100
// becomes 200. The lower bound of 1 prevents division by zero for a window without width.
float EventTranslator::scale_x() const {
    return static_cast<float>(_drawable_size.width) / static_cast<float>(std::max(1, _window_size.width));
}

float EventTranslator::scale_y() const {
    return static_cast<float>(_drawable_size.height) / static_cast<float>(std::max(1, _window_size.height));
}

}  // namespace foldwick
