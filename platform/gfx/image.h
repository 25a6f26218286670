#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/colour.h"

namespace foldwick {

// An RGBA8 picture in memory, top row first, straight alpha; needs no GL.
class Image {
public:
    // An empty image.
    Image() = default;
    // A `width` x `height` image filled with `fill` (sizes below zero count as zero).
    Image(int width, int height, Colour fill = {0, 0, 0, 0});

    // A PNG (or another format stb_image reads) from a file; nothing when it cannot be read.
    static std::optional<Image> load(const std::string& path);
    // A PNG (or another format stb_image reads) from bytes in memory; nothing when they do not decode.
    static std::optional<Image> decode(std::span<const std::uint8_t> bytes);
    // Writes the image as PNG; false when it is empty or the file could not be written.
    bool write_png(const std::string& path) const;

    // The width in pixels.
    int width() const { return _width; }
    // The height in pixels.
    int height() const { return _height; }
    // True when the image has no pixels.
    bool is_empty() const { return _width == 0 || _height == 0; }
    // The bytes, four per pixel, rows top to bottom.
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    // The bytes for writing in place.
    std::vector<std::uint8_t>& bytes() { return _bytes; }
    // The pixel at (x, y); transparent black outside the image.
    Colour pixel(int x, int y) const;
    // Sets the pixel at (x, y); ignored outside the image.
    void set_pixel(int x, int y, Colour colour);
    // A copy of the region, clipped to the image.
    Image region(int x, int y, int width, int height) const;
    // Turns the rows upside down (GL reads the framebuffer bottom row first).
    void flip_rows();

private:
    std::size_t offset(int x, int y) const;

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _bytes;
};

}  // namespace foldwick
