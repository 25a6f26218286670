#pragma once

#include "platform/ui/control.h"

namespace foldwick::ui {

// A full-size layer over its parent (the whole screen when its parent is the
// root's content) that places its children by their anchors and offsets. Lets
// pointer events pass by default; set STOP to block everything beneath it.
class Layer : public Control {
public:
    Layer() { fill_parent(); }

protected:
    std::string_view default_kind() const override { return "Layer"; }
};

}  // namespace foldwick::ui
