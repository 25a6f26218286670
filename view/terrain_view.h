#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "sim/terrain_mask.h"

namespace foldwick {

class Canvas;

// The terrain grid as one texture, one texel per logic pixel with its top-left at the logic origin,
// coloured by TerrainLook and uploaded again whole only when the grid's version changes; only the rows
// whose cells changed since the last upload are coloured again. Reads the mask,
// which must outlive the view or be replaced through setup; needs a current GL context.
class TerrainView {
public:
    // Takes the grid and builds its picture and texture.
    void setup(const TerrainMask& mask);
    // Paints and uploads the grid again when its version differs from the one shown.
    void update();
    // Draws the grid in logic coordinates.
    void draw(Canvas& canvas) const;
    // The grid version the texture shows; -1 before setup.
    int shown_version() const { return _version; }

private:
    void repaint_changed_rows();

    const TerrainMask* _mask = nullptr;
    // The cells as last coloured, to find the rows that changed.
    std::vector<std::uint8_t> _cells;
    Image _image;
    Texture _texture;
    int _version = -1;
};

}  // namespace foldwick
