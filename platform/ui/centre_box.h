#pragma once

#include "platform/ui/control.h"

namespace foldwick::ui {

// Holds each child at its minimum size in its middle; draws nothing.
class CentreBox : public Control {
protected:
    std::string_view default_kind() const override { return "CentreBox"; }
    Vec2 content_min_size() const override { return stacked_min_size(); }
    void arrange_children() override;
};

}  // namespace foldwick::ui
