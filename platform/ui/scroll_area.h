#pragma once

#include "platform/ui/control.h"

namespace foldwick::ui {

// A window onto content taller than itself, scrolled vertically by wheel steps
// and by dragging the content (also when the drag starts on a control inside it,
// once it has moved DRAG_THRESHOLD units up or down). Its children are as wide
// as its content area and at least as high; they are cut to its rectangle.
//
// Minimum size: the children's widest minimum width, and no height (give it one).
// Theme kind "ScrollArea": style "panel" (background), style "grabber" (the
// position bar, drawn over the content only when there is something to scroll),
// number "grabber_width".
class ScrollArea : public Control {
public:
    // Units scrolled per wheel step.
    static constexpr float WHEEL_STEP = 48.0f;
    // Units a drag moves vertically before the area takes it from a control inside.
    static constexpr float DRAG_THRESHOLD = 8.0f;

    ScrollArea();

    // How far the content is scrolled up, in units.
    float scroll() const { return _scroll; }
    // Scrolls to `scroll`, held between 0 and `max_scroll`.
    void set_scroll(float scroll);
    // The furthest the content can scroll, as of the last layout.
    float max_scroll() const;

    bool on_pointer(const PointerEvent& event) override;
    bool take_drag(const PointerEvent& motion, Vec2 press_position) override;
    void on_capture_lost() override { _is_dragging = false; }

protected:
    std::string_view default_kind() const override { return "ScrollArea"; }
    Vec2 content_min_size() const override;
    void arrange_children() override;
    bool clips_children() const override { return true; }
    void draw_self(Canvas& canvas) const override;
    void draw_over(Canvas& canvas) const override;

private:
    FloatRect view() const;
    bool scroll_by_wheel(const PointerEvent& event);
    void start_drag(Vec2 position);

    float _scroll = 0.0f;
    float _content_height = 0.0f;
    bool _is_dragging = false;
    float _drag_from_y = 0.0f;
    float _drag_from_scroll = 0.0f;
};

}  // namespace foldwick::ui
