#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace foldwick {

// An 8-bit RGBA picture drawn on the processor, written as PNG.
class RgbaImage {
public:
    using Colour = std::array<std::uint8_t, 4>;

    RgbaImage(int width, int height, Colour background);

    int width() const { return _width; }
    int height() const { return _height; }
    Colour pixel(int x, int y) const;
    // Fills the rectangle, clipped to the picture.
    void fill_rect(int x, int y, int w, int h, Colour colour);
    // Draws a one-pixel outline, clipped to the picture.
    void outline_rect(int x, int y, int w, int h, Colour colour);
    // False when the file could not be written.
    bool write_png(const std::string& path) const;

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace foldwick
