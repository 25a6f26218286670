#pragma once

#include <memory>

#include "platform/gfx/colour.h"
#include "platform/ui/edges.h"
#include "platform/ui/style_box.h"

namespace foldwick {
class Texture;
}

namespace foldwick::ui {

// A textured frame cut into nine slices: the corners keep their size, the edges
// stretch along their side and the middle stretches both ways. The frame is drawn
// over the rectangle grown by the expand margins, so it can reach beyond the control.
// Slices are as many units on the screen as they are texels in the texture; where
// the frame is too small for two opposite slices, both shrink in proportion.
class TextureStyleBox : public StyleBox {
public:
    // A frame from `texture` (null draws nothing) with `slices` texels cut off each side.
    TextureStyleBox(std::shared_ptr<const Texture> texture, Edges slices);

    // How far the frame reaches beyond the rectangle on each side, in units.
    Edges expand_margins;
    // Colour the texture is multiplied by.
    Colour modulate;
    // Draws the middle slice; false leaves the frame open.
    bool is_centre_drawn = true;

    // The slice margins in texels.
    const Edges& slices() const { return _slices; }

    void draw(Canvas& canvas, FloatRect rect) const override;

private:
    std::shared_ptr<const Texture> _texture;
    Edges _slices;
};

}  // namespace foldwick::ui
