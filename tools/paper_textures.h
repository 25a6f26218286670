#pragma once

#include "tools/card_canvas.h"

namespace foldwick {

// The two small textures the terrain and grain shaders read, both tiling in
// both directions. No instances.
struct PaperTextures {
    static constexpr int SIZE = 256;

    // Paper fibre: grey around 0.5, lighter and darker fibres over a fine grain
    // and a soft mottle; the same in red, green and blue, opaque.
    static CardCanvas::Surface fibre();
    // Smooth noise, opaque: red in cells of 64 pixels, green 32, blue 16, each
    // spread over the whole range around 0.5.
    static CardCanvas::Surface smooth_noise();
};

}  // namespace foldwick
