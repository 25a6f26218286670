/*
 * Uploads images as GL textures, replaces parts of them later and computes vertical gradients on
 * the CPU. Uploads pass through one step that premultiplies a copy or hands over the image's own
 * bytes, as the options say. The options are kept with the texture, so later updates treat their
 * bytes as the first upload did. The GL name doubles as the validity flag: 0 means there is
 * nothing to bind, change or delete.
 */
#include "platform/gfx/texture.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace foldwick {

namespace {

// With mipmaps, nearest filtering also picks a level, then takes one texel from it without
// blending.
GLint min_filter(const TextureOptions& options) {
    if (!options.mipmaps) return options.linear ? GL_LINEAR : GL_NEAREST;
    return options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

Colour mix(const Colour& from, const Colour& to, float amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount};
}

// Needs at least one stop, sorted by position. Positions outside the stops take the nearest end's
// colour. Between stops at 0.2 and 0.6, position 0.3 gives an amount of 0.1 / 0.4 = 0.25.
Colour gradient_at(const std::vector<Texture::GradientStop>& stops, float position) {
    if (position <= stops.front().position) return stops.front().colour;
    for (std::size_t index = 1; index < stops.size(); ++index) {
        const Texture::GradientStop& before = stops[index - 1];
        const Texture::GradientStop& after = stops[index];
        // Where two stops share a position, the blend above ends at the first and the one below
        // starts from the second, which makes a hard edge.
        if (position > after.position) continue;
        const float span = after.position - before.position;
        return span <= 0.0f ? after.colour
                            : mix(before.colour, after.colour, (position - before.position) / span);
    }
    return stops.back().colour;
}

// GL gets premultiplied texels; the canvas blends them as such.
Image premultiplied(const Image& image) {
    Image result = image;
    std::vector<std::uint8_t>& bytes = result.bytes();
    for (std::size_t index = 0; index < bytes.size(); index += 4) {
        const unsigned alpha = bytes[index + 3];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
            bytes[index + channel] = static_cast<std::uint8_t>((bytes[index + channel] * alpha + 127) / 255);
        }
    }
    return result;
}

// The bytes GL gets: premultiplied into `scratch`, or the image's own when the options keep them as they are.
const std::uint8_t* texels(const Image& image, const TextureOptions& options, Image& scratch) {
    // The result points into `image` or `scratch`, so both must outlive its use.
    if (!options.premultiply) return image.bytes().data();
    scratch = premultiplied(image);
    return scratch.bytes().data();
}

// One mipmap level from the one above it: each texel the mean of the 2 x 2 block it covers, the last row or
// column taken twice where a side is odd. Made here rather than by the driver, whose software renderers build
// a shader for it on first use, a quarter of a second before the first frame.
std::vector<std::uint8_t> half_level(const std::uint8_t* texels, int width, int height) {
    // A side of 1 stays 1 while the other side goes on shrinking.
    const int half_width = std::max(width / 2, 1);
    const int half_height = std::max(height / 2, 1);
    std::vector<std::uint8_t> half(static_cast<std::size_t>(half_width) * half_height * 4);
    // Clamping matters for a side of 1, where 2 * x + 1 would read past the end; a 4 x 1 level
    // therefore counts each pair twice.
    const auto at = [texels, width, height](int x, int y, int channel) {
        return static_cast<unsigned>(
            texels[(static_cast<std::size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)) * 4 +
                   channel]);
    };
    for (int y = 0; y < half_height; ++y) {
        for (int x = 0; x < half_width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                const unsigned sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                     at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel);
                half[(static_cast<std::size_t>(y) * half_width + x) * 4 + channel] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

// Uploads every level below the base, whose texels are given, down to 1 x 1.
void upload_mipmaps(const std::uint8_t* base, int width, int height) {
    std::vector<std::uint8_t> level;
    const std::uint8_t* above = base;
    // GL needs the whole chain down to 1 x 1 before it samples with a mipmap filter: an 8 x 2 base
    // gets 4 x 1, 2 x 1 and 1 x 1 as levels 1 to 3.
    for (int index = 1; width > 1 || height > 1; ++index) {
        // `above` may point into `level` here; the new level is complete before the assignment
        // drops the old buffer, and `above` must then be set again.
        level = half_level(above, width, height);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        above = level.data();
    }
}

}  // namespace

Texture::Texture(const Image& image, TextureOptions options) : _options(options) {
    if (image.is_empty()) return;
    // The size is stored before the context check, so layout code can read it even when there is
    // no GL texture.
    _width = image.width();
    _height = image.height();
    // A headless run builds the same interface without any GL.
    if (SDL_GL_GetCurrentContext() == nullptr) return;
    glGenTextures(1, &_name);
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Must live until the mipmaps are made, since `base` may point into it.
    Image scratch;
    const std::uint8_t* base = texels(image, options, scratch);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, base);
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // GL's default minifying filter expects mipmaps, so a texture without them would be incomplete
    // if this were not set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter(options));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, options.linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (options.mipmaps) upload_mipmaps(base, _width, _height);
}

Texture::~Texture() { release(); }

// The source is left with name 0, so its destructor deletes nothing; its size and options stay
// readable.
Texture::Texture(Texture&& other) noexcept
    : _name(std::exchange(other._name, 0)),
      _width(other._width),
      _height(other._height),
      _options(other._options) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Without this check, assigning a texture to itself would delete the GL name it is about to
    // keep.
    if (this != &other) {
        release();
        _name = std::exchange(other._name, 0);
        _width = other._width;
        _height = other._height;
        _options = other._options;
    }
    return *this;
}

Image Texture::gradient_image(const std::vector<GradientStop>& stops, int height) {
    Image image(1, height);
    if (stops.empty()) return image;
    std::vector<GradientStop> sorted = stops;
    // A stable sort keeps stops at the same position in the order given, which decides the colour
    // on each side of a hard edge.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.position < b.position; });
    // Each row takes the colour at its centre, where linear filtering samples it exactly.
    for (int row = 0; row < image.height(); ++row) {
        // For a height of 4 the rows sample 0.125, 0.375, 0.625 and 0.875.
        image.set_pixel(0, row, gradient_at(sorted, (row + 0.5f) / static_cast<float>(image.height())));
    }
    return image;
}

Texture Texture::vertical_gradient(const std::vector<GradientStop>& stops, int height) {
    return Texture(gradient_image(stops, height), TextureOptions{});
}

bool Texture::update(const Image& image, int x, int y) {
    if (!is_valid() || image.is_empty()) return false;
    // The image must fit whole, as nothing is clipped: 8 texels placed at x 60 of a 64-wide
    // texture are refused.
    if (x < 0 || y < 0 || x + image.width() > _width || y + image.height() > _height) return false;
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    Image scratch;
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    texels(image, _options, scratch));
    // Texels outside the replaced rectangle are held only by GL, so the lower levels are rebuilt
    // there from the full base level.
    if (_options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

bool Texture::update_rows(const Image& image, int first, int last) {
    if (image.width() != _width || image.height() != _height || first < 0 || last < first || last >= _height)
        return false;
    const std::size_t row_bytes = static_cast<std::size_t>(_width) * 4;
    Image rows(_width, last - first + 1);
    // Rows lie back to back, so one copy takes them all: rows 3 to 5 of a 16-wide image are 192
    // bytes from offset 192. Only these rows are then premultiplied and uploaded.
    std::memcpy(rows.bytes().data(), image.bytes().data() + row_bytes * static_cast<std::size_t>(first),
                rows.bytes().size());
    return update(rows, 0, first);
}

void Texture::release() {
    if (_name != 0) glDeleteTextures(1, &_name);
    // Clearing the name makes a second release harmless.
    _name = 0;
}

}  // namespace foldwick
