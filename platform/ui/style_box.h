#pragma once

#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"
#include "platform/ui/edges.h"

namespace foldwick {
class Canvas;
}

namespace foldwick::ui {

// The background of a control drawn over its rectangle, with the margins that keep
// the control's content off its edges.
class StyleBox {
public:
    virtual ~StyleBox() = default;

    // Draws the box for a control occupying `rect`.
    virtual void draw(Canvas& canvas, FloatRect rect) const = 0;

    // Space kept between the rectangle's edges and the content.
    const Edges& content_margins() const { return _content_margins; }
    // Sets the space kept between the rectangle's edges and the content.
    void set_content_margins(Edges margins) { _content_margins = margins; }
    // The part of `rect` left to the content.
    FloatRect content_rect(FloatRect rect) const { return _content_margins.shrink(rect); }
    // The smallest rectangle that still holds the margins.
    Vec2 min_size() const { return _content_margins.size(); }

private:
    Edges _content_margins;
};

}  // namespace foldwick::ui
