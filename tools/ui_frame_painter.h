#pragma once

#include <string>

#include "tools/ui_frame_style.h"

namespace foldwick {

// Paints the interface's paper frames: a sheet of fibrous paper with a torn or
// cut edge and a soft shadow, all inside a transparent margin, so that a
// nine-slice drawn that far beyond its control puts the paper edge on the
// control's rectangle.
class UiFramePainter {
public:
    // Width of the transparent margin around the sheet; it holds the shadow.
    static constexpr int SHADOW_MARGIN = 12;

    // Writes the frame as an RGBA PNG; false when the file could not be written.
    static bool write_png(const UiFrameStyle& style, const std::string& path);
};

}  // namespace foldwick
