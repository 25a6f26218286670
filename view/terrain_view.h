#pragma once

#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "sim/terrain_mask.h"

namespace foldwick {

class Canvas;

// The terrain grid as one texture, one texel per logic pixel with its top-left at the logic origin,
// coloured by TerrainLook and uploaded again only when the grid's version changes. Reads the mask,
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
    Image _image;
    Texture _texture;
    int _version = -1;
};

}  // namespace foldwick
