#pragma once

#include "platform/ui/box.h"

namespace foldwick::ui {

// A box that lines its children up from left to right. Theme kind "Row".
class Row : public Box {
public:
    // An empty row with `separation` units between its children (the look's when not given).
    explicit Row(std::optional<float> separation = std::nullopt) : Box(Axis::HORIZONTAL) {
        if (separation) set_separation(*separation);
    }

protected:
    std::string_view default_kind() const override { return "Row"; }
};

}  // namespace foldwick::ui
