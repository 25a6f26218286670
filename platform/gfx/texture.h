#pragma once

#include <vector>

#include "platform/gfx/colour.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture_options.h"

namespace foldwick {

// An RGBA8 GL texture; owns its GL name; needs a current GL context to create, change and destroy.
// Texels are stored premultiplied by their alpha, so that filtering and render targets blend without dark
// rims; images handed in are straight alpha.
class Texture {
public:
    // One colour of a vertical gradient at `position` from 0 (top) to 1 (bottom).
    struct GradientStop {
        float position = 0.0f;
        Colour colour;
    };

    // No texture; draws as white.
    Texture() = default;
    // Uploads `image`; an empty image, or no current GL context, gives an invalid texture of the image's
    // size.
    explicit Texture(const Image& image, TextureOptions options = {});
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A 1-pixel-wide texture `height` pixels tall running through `stops` (sorted by position), linear,
    // clamped.
    static Texture vertical_gradient(const std::vector<GradientStop>& stops, int height);
    // The gradient as an image, without GL.
    static Image gradient_image(const std::vector<GradientStop>& stops, int height);

    // Replaces the texels under `image` placed at (x, y); false when it does not fit inside the texture.
    bool update(const Image& image, int x, int y);
    // Replaces rows `first` to `last` (both included) by those of `image`, which has the texture's size;
    // false when it has not or the rows are out of range.
    bool update_rows(const Image& image, int first, int last);
    // True when the texture holds a GL texture.
    bool is_valid() const { return _name != 0; }
    // The width in texels.
    int width() const { return _width; }
    // The height in texels.
    int height() const { return _height; }
    // The GL texture name.
    unsigned int gl_name() const { return _name; }
    // The sampling options.
    const TextureOptions& options() const { return _options; }

private:
    void release();

    unsigned int _name = 0;
    int _width = 0;
    int _height = 0;
    TextureOptions _options;
};

}  // namespace foldwick
