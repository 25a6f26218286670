#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/image.h"

namespace foldwick {

// Draws SVG documents into images on the processor, so icons stay sharp at every size; needs no GL.
class SvgRasteriser {
public:
    // The SVG file drawn to fit `width` x `height` pixels, aspect kept and centred; nothing when it cannot be
    // read or parsed, or the size is not positive.
    static std::optional<Image> rasterise_file(const std::string& path, int width, int height);
    // The same for an SVG document in memory.
    static std::optional<Image> rasterise(std::string_view document, int width, int height);
};

}  // namespace foldwick
