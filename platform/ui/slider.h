#pragma once

#include "platform/core/signal.h"
#include "platform/ui/control.h"

namespace foldwick::ui {

// A horizontal slider: a track, its filled part up to the value and a grabber. A
// press on it moves the value to the pointer, and dragging keeps moving it; values
// are held to the range and to whole steps from its start. It never takes the
// keyboard focus and leaves wheel steps to an enclosing scroll area.
//
// Theme kind "Slider": styles "slider" (the track, as high as its content margins,
// centred vertically), "grabber_area" and "grabber_area_highlight" (the filled
// part), textures "grabber" and "grabber_highlight" (the highlight while the pointer
// is over the slider or dragging it).
class Slider : public Control {
public:
    // A slider from `min` to `max` in steps of `step` (0 or less for no steps), at `min`.
    Slider(float min = 0.0f, float max = 100.0f, float step = 1.0f);

    // The value.
    float value() const { return _value; }
    // Sets the value, held to the range and steps, without emitting `value_changed`.
    void set_value(float value);
    // Sets the range and the step, and holds the value to them.
    void set_range(float min, float max, float step);
    // The smallest value.
    float min() const { return _min; }
    // The largest value.
    float max() const { return _max; }
    // The step between values.
    float step() const { return _step; }
    // The value at `x` units across the root, held to the range and steps.
    float value_at(float x) const;

    // Emitted with the new value whenever the pointer changes it.
    Signal<float> value_changed;

    bool on_pointer(const PointerEvent& event) override;
    void on_capture_lost() override { _is_dragging = false; }

protected:
    std::string_view default_kind() const override { return "Slider"; }
    Vec2 content_min_size() const override;
    void draw_self(Canvas& canvas) const override;

private:
    float held(float value) const;
    float grabber_width() const;
    float ratio() const;
    void move_to(float x);

    float _min;
    float _max;
    float _step;
    float _value;
    bool _is_dragging = false;
};

}  // namespace foldwick::ui
