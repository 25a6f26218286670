#pragma once

#include <string>
#include <vector>

#include "tools/ui_icon.h"

namespace foldwick {

// The interface's icons in a paper-cut style: flat ink shapes (the stars in
// the accent colour) with a soft shadow and a fold highlight.
class UiIconSet {
public:
    // Every icon the interface names, in a fixed order.
    static std::vector<UiIcon> icons();
    // The icon as a standalone SVG document.
    static std::string svg(const UiIcon& icon);
};

}  // namespace foldwick
