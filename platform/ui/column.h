#pragma once

#include "platform/ui/box.h"

namespace foldwick::ui {

// A box that lines its children up from top to bottom. Theme kind "Column".
class Column : public Box {
public:
    // An empty column with `separation` units between its children (the look's when not given).
    explicit Column(std::optional<float> separation = std::nullopt) : Box(Axis::VERTICAL) {
        if (separation) set_separation(*separation);
    }

protected:
    std::string_view default_kind() const override { return "Column"; }
};

}  // namespace foldwick::ui
