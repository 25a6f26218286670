#pragma once

#include <memory>

#include "platform/ui/control.h"

namespace foldwick::ui {

// A background box whose children fill its content area (inside the box's
// content margins), each by its size flags. Takes pointer events by default.
//
// Theme kind "Panel": style "panel".
class Panel : public Control {
public:
    Panel();

    // Draws `style` instead of the look's; null returns to the look.
    void set_style(std::shared_ptr<const StyleBox> style);
    // The box drawn: the panel's own, else the look's, or null.
    const StyleBox* style() const;

protected:
    std::string_view default_kind() const override { return "Panel"; }
    Vec2 content_min_size() const override;
    void arrange_children() override;
    void draw_self(Canvas& canvas) const override;

private:
    std::shared_ptr<const StyleBox> _style;
};

}  // namespace foldwick::ui
