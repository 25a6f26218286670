#pragma once

#include <vector>

#include "platform/gfx/float_rect.h"
#include "platform/gfx/image.h"

namespace foldwick {

// The pale rims of the figures' parts, made once from their atlas: each part's shape grown by a radius and
// laid out with room for the growth, so that a rim is drawn as one sprite instead of many shifted copies.
class OutlineAtlas {
public:
    // The shapes of the `regions` of `atlas` grown by `radius` texels, in white.
    static OutlineAtlas build(const Image& atlas, const std::vector<FloatRect>& regions, float radius);

    // The grown shapes.
    Image image;
    // Where each part's grown shape lies in `image`: its region grown by `padding` on every side.
    std::vector<FloatRect> regions;
    // The texels added on every side of a part.
    int padding = 0;
};

}  // namespace foldwick
