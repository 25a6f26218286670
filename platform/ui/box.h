#pragma once

#include <optional>

#include "platform/ui/control.h"
#include "platform/ui/size_flags.h"

namespace foldwick::ui {

// Lines its visible children up along one axis, `separation` units apart, each at
// least its minimum size; across the axis each child fills the box or sits by its
// size flags. Left-over length goes to the children whose flags expand along the
// axis, by their stretch ratios (a child never shrinks below its minimum); when none
// expands, the group sits at the box's start, middle or end. Draws nothing.
//
// Minimum size: the children's minimum lengths plus the gaps along the axis, the
// largest minimum across it. Theme: number "separation" of its kind.
class Box : public Control {
public:
    // The axis the children line up along.
    enum class Axis { HORIZONTAL, VERTICAL };

    // An empty box along `axis`.
    explicit Box(Axis axis);

    // The gap between neighbours: the box's own, else the look's, else 0.
    float separation() const;
    // Sets the gap between neighbours, in units.
    void set_separation(float separation);
    // Where the children sit along the axis when none expands (FILL counts as BEGIN).
    void set_alignment(Align alignment);

protected:
    Vec2 content_min_size() const override;
    void arrange_children() override;

private:
    std::vector<float> lengths(const std::vector<Control*>& items, float room) const;
    float main(Vec2 size) const { return _axis == Axis::HORIZONTAL ? size.x : size.y; }
    float cross(Vec2 size) const { return _axis == Axis::HORIZONTAL ? size.y : size.x; }
    const SizeFlags& main_flags(const Control& child) const {
        return _axis == Axis::HORIZONTAL ? child.horizontal() : child.vertical();
    }

    Axis _axis;
    std::optional<float> _separation;
    Align _alignment = Align::BEGIN;
};

}  // namespace foldwick::ui
