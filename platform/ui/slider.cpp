/*
 * Maps a pointer position to a stepped value and back to a grabber position. A left press starts a
 * drag and, like each motion during it, turns x into a held value, which is stored and emitted
 * only if it differs. Drawing runs the same mapping the other way, so both directions must agree
 * on the grabber's width. Values set from code pass through the same rounding but emit nothing.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/canvas.h"
#include "platform/gfx/texture.h"
#include "platform/ui/style_box.h"

namespace foldwick::ui {

// A maximum below the minimum is raised to it, since clamping needs ordered bounds; the slider
// then has a single value.
Slider::Slider(float min, float max, float step)
    : _min(min), _max(std::max(min, max)), _step(step), _value(min) {
    set_pointer_filter(PointerFilter::STOP);
}

float Slider::held(float value) const {
    float result = std::clamp(value, _min, _max);
    // Steps count from the minimum: in 5 to 50 by 10, 27 becomes 25. The value 50 rounds up to 55,
    // and the second clamp brings it back, so the maximum stays reachable even when it is not a
    // whole number of steps away.
    if (_step > 0.0f) result = _min + std::round((result - _min) / _step) * _step;
    return std::clamp(result, _min, _max);
}

void Slider::set_value(float value) { _value = held(value); }

void Slider::set_range(float min, float max, float step) {
    _min = min;
    _max = std::max(min, max);
    _step = step;
    _value = held(_value);
}

float Slider::grabber_width() const {
    const Texture* grabber = look_texture("grabber");
    return grabber != nullptr ? static_cast<float>(grabber->width()) : 0.0f;
}

// The grabber's centre travels between half its width in from either end.
float Slider::value_at(float x) const {
    const float travel = rect().w - grabber_width();
    // Without travel or range there is nothing to divide by, so every position means the minimum.
    if (travel <= 0.0f || _max <= _min) return _min;
    // A slider 120 wide with a grabber of 20 has 100 units of travel, so 60 units from its left
    // edge gives 0.5. Positions past either end fall outside 0 to 1 and are clamped with the
    // value.
    const float share = (x - rect().x - grabber_width() * 0.5f) / travel;
    return held(_min + share * (_max - _min));
}

float Slider::ratio() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::move_to(float x) {
    const float value = value_at(x);
    // Motion within one step emits nothing. The value is stored before the signal, so a listener
    // that reads it back sees the new one.
    if (value == _value) return;
    _value = value;
    value_changed.emit(value);
}

bool Slider::on_pointer(const PointerEvent& event) {
    if (event.kind == PointerEvent::Kind::PRESS && event.button == PointerButton::LEFT) {
        _is_dragging = true;
        move_to(event.position.x);
        return true;
    }
    if (event.kind == PointerEvent::Kind::MOTION && _is_dragging) {
        move_to(event.position.x);
        return true;
    }
    // Releasing another button does not end the drag.
    if (event.kind == PointerEvent::Kind::RELEASE && event.button == PointerButton::LEFT && _is_dragging) {
        _is_dragging = false;
        return true;
    }
    return false;
}

Vec2 Slider::content_min_size() const {
    const StyleBox* track = look_style("slider");
    const Texture* grabber = look_texture("grabber");
    const Vec2 track_size = track != nullptr ? track->min_size() : Vec2{};
    const Vec2 grabber_size =
        grabber != nullptr ? Vec2{static_cast<float>(grabber->width()), static_cast<float>(grabber->height())}
                           : Vec2{};
    return {std::max(track_size.x, grabber_size.x), std::max(track_size.y, grabber_size.y)};
}

void Slider::draw_self(Canvas& canvas) const {
    const FloatRect area = rect();
    const bool is_highlighted = is_hovered() || _is_dragging;
    // The inverse of the pointer mapping: at width 120, grabber 20 and ratio 0.25, the centre lies
    // 10 + 25 = 35 units from the left edge.
    const float centre_x = area.x + grabber_width() * 0.5f + (area.w - grabber_width()) * ratio();
    if (const StyleBox* track = look_style("slider")) {
        const float height = track->min_size().y;
        const FloatRect band{area.x, area.y + (area.h - height) * 0.5f, area.w, height};
        track->draw(canvas, band);
        const StyleBox* filled = is_highlighted ? look_style("grabber_area_highlight") : nullptr;
        // A look without the highlight style falls back to the plain one; the grabber texture
        // below does the same.
        if (filled == nullptr) filled = look_style("grabber_area");
        // The filled part ends under the grabber's centre, so the grabber covers the seam.
        if (filled != nullptr) filled->draw(canvas, {band.x, band.y, centre_x - band.x, band.h});
    }
    const Texture* grabber = is_highlighted ? look_texture("grabber_highlight") : nullptr;
    if (grabber == nullptr) grabber = look_texture("grabber");
    if (grabber == nullptr) return;
    const auto width = static_cast<float>(grabber->width());
    const auto height = static_cast<float>(grabber->height());
    canvas.draw_texture(*grabber,
                        {centre_x - width * 0.5f, area.y + (area.h - height) * 0.5f, width, height});
}

}  // namespace foldwick::ui
