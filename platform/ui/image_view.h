#pragma once

#include <memory>

#include "platform/gfx/colour.h"
#include "platform/ui/control.h"

namespace foldwick {
class Texture;
}

namespace foldwick::ui {

// A texture shown as large as its rectangle allows with its aspect kept, centred.
// Its minimum size is only what `set_min_size` gives. Lets pointer events fall through.
class ImageView : public Control {
public:
    // Shows `texture` (null shows nothing).
    explicit ImageView(std::shared_ptr<const Texture> texture = nullptr);

    // The texture shown, or null.
    const std::shared_ptr<const Texture>& texture() const { return _texture; }
    // Sets the texture shown.
    void set_texture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
    // Sets the colour the texture is multiplied by.
    void set_modulate(Colour colour) { _modulate = colour; }
    // Where the texture is drawn inside the current rectangle.
    FloatRect image_rect() const;
    // The largest rectangle of the aspect of `size` inside `area`, centred in it.
    static FloatRect fitted(Vec2 size, FloatRect area);

protected:
    std::string_view default_kind() const override { return "ImageView"; }
    void draw_self(Canvas& canvas) const override;

private:
    std::shared_ptr<const Texture> _texture;
    Colour _modulate;
};

}  // namespace foldwick::ui
