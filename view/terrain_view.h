#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "sim/terrain_mask.h"
#include "view/changed_rows.h"

namespace foldwick {

class Canvas;

// The terrain grid as one texture, one texel per logic pixel with its top-left at the logic origin,
// coloured by TerrainLook; when the grid's version changes, only the rows whose cells changed since the
// last upload (and the rows their look reaches) are coloured and uploaded again. Reads the mask,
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
    const TerrainMask* _mask = nullptr;
    ChangedRows _coloured;
    Image _image;
    Texture _texture;
    int _version = -1;
};

}  // namespace foldwick
