/*
 * Keeps one focus point and one zoom factor and derives the rest of the view from them on demand.
 * Wheel, gesture and drag events move the view at once, while key state and the pointer's position
 * are recorded by handle_input() and turned into scrolling by update(). Both routes end in
 * refresh(), which clamps against the current viewport and level size.
 */
#include "view/paper_camera.h"

#include <algorithm>
#include <cmath>

namespace foldwick {

namespace {

// The focus on one axis: the level's middle when the visible span covers it, else kept inside.
float clamp_axis(float focus, float half, float size) {
    // Besides centring, this branch keeps std::clamp valid, which needs its low bound no higher
    // than its high one. With size 640, a half span of 400 gives 320.
    if (2.0f * half >= size) return size * 0.5f;
    return std::clamp(focus, half, size - half);
}

Vec2 position_of(const InputEvent& event) { return {event.x, event.y}; }

}  // namespace

void PaperCamera::setup(Vec2 size, Vec2 initial_focus, float initial_zoom) {
    // The floor of 1 keeps fit_scale() from dividing by zero.
    level_size = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
    focus = initial_focus;
    zoom_factor = std::clamp(initial_zoom, MIN_ZOOM, MAX_ZOOM);
    end_drags();
    refresh();
}

void PaperCamera::refresh() {
    zoom_factor = std::clamp(zoom_factor, MIN_ZOOM, MAX_ZOOM);
    const float scale = pixel_scale();
    // Half the visible span in logic pixels, so the zoom must be clamped first. By default 1080 -
    // 72 - 160 leaves 848 pixels for a level 200 high; at zoom 2 the scale is 8.48 and half.y is
    // 50.
    const Vec2 half = Vec2{viewport_size().x, usable_height()} * (0.5f / scale);
    focus = {clamp_axis(focus.x, half.x, level_size.x), clamp_axis(focus.y, half.y, level_size.y)};
}

void PaperCamera::zoom_at(Vec2 screen_point, float ratio) {
    // Read under the old zoom; after the next line the same screen point would map elsewhere.
    const Vec2 anchor = screen_to_logic(screen_point);
    zoom_factor = std::clamp(zoom_factor * ratio, MIN_ZOOM, MAX_ZOOM);
    // This is screen_to_logic() solved for the focus at the new scale. Near the level's edges
    // refresh() may still shift the result, and then the anchor slips.
    focus = anchor - (screen_point - screen_center()) * (1.0f / pixel_scale());
    refresh();
}

void PaperCamera::pan_screen(Vec2 from, Vec2 to) {
    focus = focus + (from - to) * (1.0f / pixel_scale());
    refresh();
}

void PaperCamera::update(float delta) {
    if (input_enabled) {
        const Vec2 move = _keys.direction() + Vec2{edge_direction(), 0.0f};
        // Dividing by the pixel scale keeps the speed constant on screen: a higher zoom covers
        // fewer logic pixels per second.
        if (move.x != 0.0f || move.y != 0.0f)
            focus = focus + move * (SCROLL_SPEED * speed_scale * delta / pixel_scale());
    }
    // Runs with input off as well, so a new viewport or padding is clamped at the next update.
    refresh();
}

bool PaperCamera::handle_input(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::KEY:
            _keys.handle(event);
            return false;
        case InputEvent::Type::FOCUS_GAINED:
            _has_focus = true;
            return false;
        case InputEvent::Type::FOCUS_LOST:
            lose_focus();
            return false;
        case InputEvent::Type::POINTER_LEFT:
            _pointer.reset();
            return false;
        case InputEvent::Type::MOUSE_BUTTON:
            return handle_button(event);
        case InputEvent::Type::MOUSE_WHEEL:
            return handle_wheel(event);
        case InputEvent::Type::MOUSE_MOTION:
            return handle_motion(event);
        case InputEvent::Type::MAGNIFY:
        case InputEvent::Type::PAN:
            return handle_gesture(event);
        default:
            return false;
    }
}

Vec2 PaperCamera::viewport_size() const {
    if (viewport_override.x != 0.0f || viewport_override.y != 0.0f) return viewport_override;
    return _viewport.value_or(FALLBACK_VIEWPORT);
}

float PaperCamera::usable_height() const {
    return std::max(viewport_size().y - top_padding - bottom_padding, MIN_USABLE_HEIGHT);
}

float PaperCamera::fit_scale() const { return usable_height() / level_size.y; }

Vec2 PaperCamera::screen_center() const {
    return {viewport_size().x * 0.5f, top_padding + usable_height() * 0.5f};
}

Affine PaperCamera::game_transform() const {
    const float scale = pixel_scale();
    // Chosen so that point * scale + offset equals logic_to_screen(point); change the two
    // together.
    const Vec2 offset = screen_center() - focus * scale;
    return {scale, 0.0f, 0.0f, scale, offset.x, offset.y};
}

Vec2 PaperCamera::logic_to_screen(Vec2 point) const {
    return (point - focus) * pixel_scale() + screen_center();
}

Vec2 PaperCamera::screen_to_logic(Vec2 point) const {
    return (point - screen_center()) * (1.0f / pixel_scale()) + focus;
}

// Only the play area's sides scroll: the strips stop at the bars, and never while the pointer is away,
// the window unfocused, a drag going or the device in touch mode.
float PaperCamera::edge_direction() const {
    if (!edge_scroll || touch_mode || !_has_focus || is_dragging() || !_pointer) return 0.0f;
    const Vec2 viewport = viewport_size();
    const Vec2 pointer = *_pointer;
    const bool inside = pointer.y > top_padding && pointer.y < viewport.y - bottom_padding &&
                        pointer.x >= 0.0f && pointer.x < viewport.x;
    if (!inside) return 0.0f;
    if (pointer.x < EDGE_SIZE) return -1.0f;
    if (pointer.x > viewport.x - EDGE_SIZE) return 1.0f;
    return 0.0f;
}

// Each drag button is followed on its own, so letting go of one leaves a drag by the other going. A release
// ends its drag even with input off, so a drag never outlives its button.
bool PaperCamera::handle_button(const InputEvent& event) {
    _pointer = position_of(event);
    bool* dragging = event.button == InputEvent::Button::RIGHT    ? &_is_right_dragging
                     : event.button == InputEvent::Button::MIDDLE ? &_is_middle_dragging
                                                                  : nullptr;
    if (dragging == nullptr || (event.pressed && !input_enabled)) return false;
    // A repeated press, or a release whose press was refused, changes nothing and reports false.
    const bool changed = *dragging != event.pressed;
    *dragging = event.pressed;
    return changed;
}

bool PaperCamera::handle_wheel(const InputEvent& event) {
    const int notches = event.bounded_steps_y();
    if (!input_enabled || notches == 0) return false;
    const float ratio = notches > 0 ? WHEEL_STEP : 1.0f / WHEEL_STEP;
    // Notches compound: three upward give 1.15 * 1.15 * 1.15, about 1.52, with the clamp applied
    // after each.
    for (int step = 0; step < std::abs(notches); ++step) zoom_at(position_of(event), ratio);
    return true;
}

bool PaperCamera::handle_motion(const InputEvent& event) {
    const Vec2 position = position_of(event);
    _pointer = position;
    if (!input_enabled || !is_dragging()) return false;
    // The start is rebuilt from the event's own delta, so no last drag position is stored.
    pan_screen(position - Vec2{event.dx, event.dy}, position);
    return true;
}

bool PaperCamera::handle_gesture(const InputEvent& event) {
    if (!input_enabled) return false;
    const Vec2 position = position_of(event);
    // A pan works against its delta, unlike a drag: positive dx moves the focus right and the
    // level left on screen.
    if (event.type == InputEvent::Type::MAGNIFY)
        zoom_at(position, event.factor);
    else
        pan_screen(position, position - Vec2{event.dx, event.dy} * 8.0f);
    return true;
}

// Key and button releases are not delivered to an unfocused window.
void PaperCamera::lose_focus() {
    _has_focus = false;
    _keys.release_all();
    end_drags();
}

void PaperCamera::end_drags() {
    _is_right_dragging = false;
    _is_middle_dragging = false;
}

}  // namespace foldwick
