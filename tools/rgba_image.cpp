/*
 * Keeps a picture as one row-major array with four bytes per pixel and draws by overwriting those
 * bytes, so nothing is blended. Both drawing calls end in fill_rect, which does the clipping, and
 * saving hands a copy of the array to the platform's Image for encoding.
 */
#include "tools/rgba_image.h"

#include <algorithm>

#include "platform/gfx/image.h"

namespace foldwick {

RgbaImage::RgbaImage(int width, int height, Colour background)
    : _width(std::max(width, 1)), _height(std::max(height, 1)) {
    _pixels.reserve(static_cast<std::size_t>(_width) * _height * 4);
    for (int i = 0; i < _width * _height; ++i)
        _pixels.insert(_pixels.end(), background.begin(), background.end());
}

// Does no range check, unlike the fills: x must be in [0, width) and y in [0, height).
RgbaImage::Colour RgbaImage::pixel(int x, int y) const {
    const std::size_t index = (static_cast<std::size_t>(y) * _width + x) * 4;
    return {_pixels[index], _pixels[index + 1], _pixels[index + 2], _pixels[index + 3]};
}

void RgbaImage::fill_rect(int x, int y, int w, int h, Colour colour) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + w, _width);
    const int y1 = std::min(y + h, _height);
    // A rectangle wholly outside gives x1 <= x0 or y1 <= y0, and the loops write nothing.
    for (int row = y0; row < y1; ++row) {
        for (int column = x0; column < x1; ++column) {
            std::copy(colour.begin(), colour.end(),
                      _pixels.begin() + (static_cast<std::ptrdiff_t>(row) * _width + column) * 4);
        }
    }
}

void RgbaImage::outline_rect(int x, int y, int w, int h, Colour colour) {
    fill_rect(x, y, w, 1, colour);
    fill_rect(x, y + h - 1, w, 1, colour);
    fill_rect(x, y, 1, h, colour);
    fill_rect(x + w - 1, y, 1, h, colour);
}

bool RgbaImage::write_png(const std::string& path) const {
    Image image(_width, _height);
    std::copy(_pixels.begin(), _pixels.end(), image.bytes().begin());
    return image.write_png(path);
}

}  // namespace foldwick
