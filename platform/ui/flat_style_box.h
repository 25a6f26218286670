#pragma once

#include "platform/gfx/colour.h"
#include "platform/gfx/vec2.h"
#include "platform/ui/edges.h"
#include "platform/ui/style_box.h"

namespace foldwick::ui {

// A box drawn from flat colours: a fill inside a border, with rounded corners,
// smoothed edges and a soft shadow. The fill covers the rectangle less the border
// widths, so a transparent border leaves a clear rim; the shadow is the box's shape,
// moved by `shadow_offset`, fading out over `shadow_size` units beyond it.
class FlatStyleBox : public StyleBox {
public:
    // Colour inside the border.
    Colour fill = {0.5f, 0.5f, 0.5f, 1.0f};
    // Border widths on the four sides, in units.
    Edges border_widths;
    // Border colour.
    Colour border_colour = {0.0f, 0.0f, 0.0f, 0.0f};
    // Radius of the four corners, in units.
    float corner_radius = 0.0f;
    // Colour under the box where the shadow is densest; transparent for none.
    Colour shadow_colour = {0.0f, 0.0f, 0.0f, 0.0f};
    // How far the shadow fades out beyond the box's shape, in units.
    float shadow_size = 0.0f;
    // How far the shadow is moved from the box, in units.
    Vec2 shadow_offset;
    // Smooths the outer edges over one screen pixel.
    bool is_smoothed = true;

    void draw(Canvas& canvas, FloatRect rect) const override;

private:
    int corner_segments(float screen_scale) const;
};

}  // namespace foldwick::ui
