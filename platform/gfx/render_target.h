#pragma once

#include "platform/gfx/texture.h"

namespace foldwick {

// An off-screen framebuffer whose colour lands in a texture; draw into it with Canvas::begin_target.
// Its texture has the same orientation as one made from an Image: (0,0) is the top-left.
class RenderTarget {
public:
    // A `width` x `height` target, transparent black, sampled by `options` (never mipmapped); invalid when
    // the driver refuses it.
    RenderTarget(int width, int height, TextureOptions options = {});
    ~RenderTarget();
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // True when the framebuffer is complete.
    bool is_valid() const { return _framebuffer != 0; }
    // The texture holding what was drawn.
    const Texture& texture() const { return _texture; }
    // The width in pixels.
    int width() const { return _texture.width(); }
    // The height in pixels.
    int height() const { return _texture.height(); }
    // The GL framebuffer name.
    unsigned int gl_framebuffer() const { return _framebuffer; }

private:
    void release();

    Texture _texture;
    unsigned int _framebuffer = 0;
};

}  // namespace foldwick
