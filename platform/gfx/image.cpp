/*
 * Keeps a picture as one tightly packed block of RGBA8 bytes and moves it to and from encoded
 * formats through stb. File and memory input both end in take_decoded(), which turns stb's buffer
 * into an ordinary Image. Pixel access, cropping and flipping find their bytes through offset(),
 * which checks nothing, so callers clip or test coordinates first. The byte vector holds exactly
 * width x height x 4 bytes with no row padding, and the copies and the PNG stride rely on that.
 */
#include "platform/gfx/image.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace foldwick {

namespace {

// Also the channel count asked of stb, so grey or RGB files arrive expanded to four bytes per
// pixel.
constexpr int CHANNELS = 4;

// Copies what stb decoded into an image and frees stb's buffer.
std::optional<Image> take_decoded(stbi_uc* data, int width, int height) {
    // A null buffer means the decode failed, and the width and height hold nothing usable then.
    if (data == nullptr) return std::nullopt;
    Image image(width, height);
    // Both loaders force four channels, so stb's buffer has exactly the image's size: a 3 x 2
    // picture is 24 bytes on both sides.
    std::memcpy(image.bytes().data(), data, image.bytes().size());
    stbi_image_free(data);
    return image;
}

}  // namespace

Image::Image(int width, int height, Colour fill) : _width(std::max(width, 0)), _height(std::max(height, 0)) {
    const std::uint32_t packed = fill.packed();
    // The cast comes first so that the whole product is computed in std::size_t: 30000 x 30000 x 4
    // is 3,600,000,000, more than a 32-bit int can hold.
    _bytes.resize(static_cast<std::size_t>(_width) * _height * CHANNELS);
    for (std::size_t index = 0; index < _bytes.size(); index += CHANNELS) {
        // The packed colour is copied as raw memory, so its bytes must lie in r, g, b, a order,
        // the order in which pixel() reads them back.
        std::memcpy(&_bytes[index], &packed, CHANNELS);
    }
}

std::optional<Image> Image::load(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, CHANNELS);
    return take_decoded(data, width, height);
}

std::optional<Image> Image::decode(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an int, so a longer span is turned away before the cast could change
    // its value.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                          &channels, CHANNELS);
    return take_decoded(data, width, height);
}

// The picture is encoded in memory first so that a failed write, such as on a full disk, is seen
// and leaves no truncated file behind.
bool Image::write_png(const std::string& path) const {
    if (is_empty()) return false;
    std::string encoded;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    // The callback appends, so the output may come in one piece or several. The stride is the
    // plain row size because rows have no padding.
    if (stbi_write_png_to_func(append, &encoded, _width, _height, CHANNELS, _bytes.data(),
                               _width * CHANNELS) == 0) {
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    // Without the flush, the last bytes could still sit in the stream's buffer and good() would
    // miss their failure.
    const bool written =
        file.write(encoded.data(), static_cast<std::streamsize>(encoded.size())).flush().good();
    // Closing can fail too and then sets the fail bit, so success is decided only after it.
    file.close();
    if (written && !file.fail()) return true;
    std::error_code ignored;
    // Only a file of our own is taken back, never a device such as /dev/full.
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    return false;
}

Colour Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const std::uint8_t* bytes = &_bytes[offset(x, y)];
    return Colour::from_rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

void Image::set_pixel(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const std::uint32_t packed = colour.packed();
    std::memcpy(&_bytes[offset(x, y)], &packed, CHANNELS);
}

// Clips each edge by itself, so a region that hangs over the image shrinks and does not shift. On
// a 10 x 10 image, region(-2, 3, 5, 4) spans columns 0 to 3 and rows 3 to 7, giving a 3 x 4 copy.
Image Image::region(int x, int y, int width, int height) const {
    const int left = std::clamp(x, 0, _width);
    const int top = std::clamp(y, 0, _height);
    // The right edge is measured from the unclipped x. Using left as the lower bound keeps the
    // width from going negative when the region lies wholly outside.
    const int right = std::clamp(x + std::max(width, 0), left, _width);
    const int bottom = std::clamp(y + std::max(height, 0), top, _height);
    Image part(right - left, bottom - top);
    // An empty part has no bytes to index, so it must leave before the row copies.
    if (part.is_empty()) return part;
    const std::size_t row_bytes = static_cast<std::size_t>(part._width) * CHANNELS;
    for (int row = 0; row < part._height; ++row) {
        std::memcpy(&part._bytes[part.offset(0, row)], &_bytes[offset(left, top + row)], row_bytes);
    }
    return part;
}

// Swaps rows in pairs from the outside in, without a second buffer. With 5 rows, 0 swaps with 4
// and 1 with 3, while row 2 stays; an empty image has bottom at -1 and skips the loop.
void Image::flip_rows() {
    const std::size_t row_bytes = static_cast<std::size_t>(_width) * CHANNELS;
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(_bytes.begin() + static_cast<std::ptrdiff_t>(offset(0, top)),
                         _bytes.begin() + static_cast<std::ptrdiff_t>(offset(0, top) + row_bytes),
                         _bytes.begin() + static_cast<std::ptrdiff_t>(offset(0, bottom)));
    }
}

// Byte position of a pixel's red channel: at width 10, (3, 2) is (2 * 10 + 3) * 4 = 92. The
// coordinates must already be inside the image.
std::size_t Image::offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * _width + x) * CHANNELS;
}

}  // namespace foldwick
