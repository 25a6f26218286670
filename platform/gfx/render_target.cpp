/*
 * Wraps a blank texture in a GL framebuffer so that drawing can land in it. The framebuffer name
 * doubles as the validity flag: it stays or returns to 0 when the texture or the framebuffer is
 * refused.
 */
#include "platform/gfx/render_target.h"

#include <utility>

#include <epoxy/gl.h>

namespace foldwick {

RenderTarget::RenderTarget(int width, int height, TextureOptions options) {
    // Drawing reaches only level 0, the one attached below, so smaller levels would not follow it.
    options.mipmaps = false;
    _texture = Texture(Image(width, height), options);
    if (!_texture.is_valid()) return;
    GLint previous = 0;
    // The caller's binding is put back afterwards, so making a target does not redirect drawing
    // already under way.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture.gl_name(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) release();
}

RenderTarget::~RenderTarget() { release(); }

RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : _texture(std::move(other._texture)), _framebuffer(std::exchange(other._framebuffer, 0)) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        release();
        _texture = std::move(other._texture);
        _framebuffer = std::exchange(other._framebuffer, 0);
    }
    return *this;
}

void RenderTarget::release() {
    if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
    _framebuffer = 0;
}

}  // namespace foldwick
