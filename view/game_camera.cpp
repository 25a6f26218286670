/*
 * Keeps the logic point shown at the middle of the viewport and the scale from logic to screen
 * pixels. Input records held keys, drags, pointer and zoom factor; `update` then scrolls,
 * recomputes the scale and brings the centre back within bounds. Wheel and drag changes are
 * therefore not bounded until the next update.
 */
#include "view/game_camera.h"

#include <algorithm>
#include <cmath>

namespace foldwick {

namespace {

// The centre on one axis: the middle of the range when the visible span covers it, else kept inside.
float clamp_axis(float centre, float half, float low, float high) {
    // For a range of 0 to 300, a half span of 200 gives the middle, 150; a half span of 100 moves
    // a centre of 20 to 100.
    if (2.0f * half >= high - low) return (low + high) / 2.0f;
    return std::clamp(centre, low + half, high - half);
}

}  // namespace

void GameCamera::setup(Vec2 level_size, Vec2 focus) {
    _level_size = level_size;
    _zoom_factor = 1.0f;
    end_drags();
    // The scale must be known before clamping, and both steps read the viewport, so `set_viewport`
    // has to come first.
    apply_zoom();
    _centre = focus;
    clamp();
}

void GameCamera::set_viewport(Vec2 size) { _viewport = size; }

bool GameCamera::handle_input(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::KEY:
            _keys.handle(event);
            return false;
        case InputEvent::Type::FOCUS_GAINED:
            _has_focus = true;
            return false;
        case InputEvent::Type::FOCUS_LOST:
            // Key and button releases are not delivered to an unfocused window.
            _has_focus = false;
            _keys.release_all();
            end_drags();
            return false;
        case InputEvent::Type::POINTER_LEFT:
            _has_pointer = false;
            return false;
        case InputEvent::Type::MOUSE_BUTTON:
            return handle_button(event);
        case InputEvent::Type::MOUSE_WHEEL:
            return handle_wheel(event);
        case InputEvent::Type::MOUSE_MOTION:
            return handle_motion(event);
        default:
            return false;
    }
}

void GameCamera::update(float delta) {
    const Vec2 direction = scroll_direction();
    // Dividing by the scale keeps the speed constant on screen: at scale 2 the centre crosses half
    // as many logic pixels.
    if (direction.x != 0.0f || direction.y != 0.0f)
        _centre = _centre + direction * (SCROLL_SPEED * delta / _scale);
    apply_zoom();
    clamp();
}

Affine GameCamera::transform() const {
    // Read from right to left: the centre goes to the origin, is scaled, then moves to the middle
    // of the viewport, as in `logic_to_screen`.
    return Affine::translation(_viewport * 0.5f) * Affine::scaling({_scale, _scale}) *
           Affine::translation(_centre * -1.0f);
}

Vec2 GameCamera::logic_to_screen(Vec2 logic) const { return (logic - _centre) * _scale + _viewport * 0.5f; }

Vec2 GameCamera::screen_to_logic(Vec2 screen) const {
    // The scale is at least 0.5, so the division is always defined.
    return (screen - _viewport * 0.5f) * (1.0f / _scale) + _centre;
}

Vec2 GameCamera::scroll_direction() const { return _keys.direction() + Vec2{edge_direction(), 0.0f}; }

float GameCamera::edge_direction() const {
    const bool inside = _has_pointer && _pointer.x >= 0.0f && _pointer.y >= 0.0f &&
                        _pointer.x < _viewport.x && _pointer.y < _viewport.y;
    if (!_has_focus || !inside || is_dragging()) return 0.0f;
    if (_pointer.x < EDGE_SIZE) return -1.0f;
    if (_pointer.x > _viewport.x - EDGE_SIZE) return 1.0f;
    return 0.0f;
}

void GameCamera::apply_zoom() {
    const float free_height = _viewport.y - top_padding - bottom_padding;
    // A height of 720 with paddings of 40 and 80 leaves 600, so a level 200 high gets scale 3. The
    // lower bounds avoid a zero divisor and keep the scale positive when the paddings exceed the
    // viewport.
    const float fit = std::max(free_height / std::max(_level_size.y, 1.0f), 0.5f);
    _scale = fit * _zoom_factor;
}

void GameCamera::clamp() {
    const Vec2 half = _viewport * (0.5f / _scale);
    // Paddings are in screen pixels, so they are divided by the scale to widen the logic range. In
    // the case of scale 3 the range is 240 high, just the visible span, so the centre stays fixed
    // vertically until zoomed in.
    const float top = -top_padding / _scale;
    const float bottom = _level_size.y + bottom_padding / _scale;
    _centre = {clamp_axis(_centre.x, half.x, 0.0f, _level_size.x),
               clamp_axis(_centre.y, half.y, top, bottom)};
}

// Each drag button is followed on its own, so letting go of one leaves a drag by the other going.
bool GameCamera::handle_button(const InputEvent& event) {
    if (event.button == InputEvent::Button::RIGHT) {
        _is_right_dragging = event.pressed;
        return true;
    }
    if (event.button == InputEvent::Button::MIDDLE) {
        _is_middle_dragging = event.pressed;
        return true;
    }
    return false;
}

void GameCamera::end_drags() {
    _is_right_dragging = false;
    _is_middle_dragging = false;
}

bool GameCamera::handle_wheel(const InputEvent& event) {
    const int notches = event.bounded_steps_y();
    if (notches == 0) return false;
    for (int step = 0; step < std::abs(notches); ++step) {
        // Two notches up from 1 give 1.21; notches down stop at 1, the fitted view.
        _zoom_factor = notches > 0 ? std::min(_zoom_factor * 1.1f, MAX_ZOOM_FACTOR)
                                   : std::max(_zoom_factor / 1.1f, 1.0f);
    }
    return true;
}

bool GameCamera::handle_motion(const InputEvent& event) {
    _has_pointer = true;
    _pointer = {event.x, event.y};
    if (!is_dragging()) return false;
    // The centre moves against the pointer, so the grabbed point stays under it: at scale 2, 10
    // pixels right moves the centre 5 left.
    _centre = _centre - Vec2{event.dx, event.dy} * (1.0f / _scale);
    return true;
}

}  // namespace foldwick
