#pragma once

#include "sim/terrain_mask.h"

namespace foldwick::test {

// Paints the cells of columns x .. x + w - 1 and rows y .. y + h - 1.
inline void paint_rect(TerrainMask& mask, int x, int y, int w, int h,
                       TerrainMask::Kind kind = TerrainMask::Kind::DIRT) {
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    const float right = static_cast<float>(x + w);
    const float bottom = static_cast<float>(y + h);
    mask.paint_polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, kind);
}

}  // namespace foldwick::test
