/*
 * Packs glyph bitmaps from left to right on shelves and starts a new shelf below when a row is
 * full. Adding a glyph looks for a known region, picks a shelf position, enlarges the image if
 * needed, copies the pixels and records the region. Growing keeps each glyph at its pixel
 * position, so regions handed out earlier stay valid, but texture coordinates divided by the old
 * size don't.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace foldwick {

namespace {

// Keeps linear filtering from bleeding a neighbour's ink into a glyph.
constexpr int GAP = 1;
constexpr int MIN_HEIGHT = 64;

// Doubles from at least MIN_HEIGHT until `needed` fits: a height of 0 needing 22 becomes 64, and
// 64 needing 70 becomes 128.
int grown(int size, int needed) {
    int grown_size = std::max(size, MIN_HEIGHT);
    while (grown_size < needed) {
        grown_size *= 2;
    }
    return grown_size;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pixel_size, int width) : _pixel_size(pixel_size), _width(std::max(width, 1)) {}

std::optional<AtlasGlyph> GlyphAtlas::find(GlyphRef glyph) const {
    const auto found = _glyphs.find({glyph.face, glyph.index});
    if (found == _glyphs.end()) {
        return std::nullopt;
    }
    return found->second;
}

AtlasGlyph GlyphAtlas::add(GlyphRef glyph, const GlyphBitmap& bitmap) {
    if (const std::optional<AtlasGlyph> known = find(glyph)) {
        return *known;
    }
    AtlasGlyph region{0, 0, bitmap.width, bitmap.height, bitmap.left, bitmap.top};
    // A bitmap without ink takes no space but is still recorded below, so it is found next time.
    if (bitmap.width > 0 && bitmap.height > 0) {
        // Room is needed for a gap on both sides. An empty shelf is never left, as a glyph too
        // wide for the image would not fit the next one either; make_room widens the image
        // instead.
        if (_shelf_x > 0 && _shelf_x + bitmap.width + 2 * GAP > _width) {
            _shelf_y += _shelf_height;
            _shelf_x = 0;
            _shelf_height = 0;
        }
        make_room(_shelf_x + bitmap.width + GAP, _shelf_y + bitmap.height + GAP);
        region.x = _shelf_x + GAP;
        region.y = _shelf_y + GAP;
        copy_in(bitmap, region.x, region.y);
        // With a first glyph 10 wide, its pixels fill columns 1 to 10, the shelf moves to 11 and
        // the next glyph starts at 12, leaving column 11 blank.
        _shelf_x += bitmap.width + GAP;
        _shelf_height = std::max(_shelf_height, bitmap.height + GAP);
    }
    _glyphs.emplace(std::make_pair(glyph.face, glyph.index), region);
    ++_version;
    return region;
}

void GlyphAtlas::make_room(int width, int height) {
    // The gap after the last glyph of a row or column is the next glyph's gap.
    const int new_width = width + GAP > _width ? grown(_width, width + GAP) : _width;
    const int new_height = height + GAP > _height ? grown(_height, height + GAP) : _height;
    if (new_width == _width && new_height == _height) {
        return;
    }
    std::vector<std::uint8_t> pixels(
        static_cast<std::size_t>(new_width) * static_cast<std::size_t>(new_height), 0);
    // Rows are copied one by one because a new width changes where each row starts.
    for (int row = 0; row < _height; ++row) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * new_width,
                    _pixels.data() + static_cast<std::size_t>(row) * _width,
                    static_cast<std::size_t>(_width));
    }
    _pixels = std::move(pixels);
    _width = new_width;
    _height = new_height;
}

void GlyphAtlas::copy_in(const GlyphBitmap& bitmap, int x, int y) {
    for (int row = 0; row < bitmap.height; ++row) {
        std::memcpy(_pixels.data() + static_cast<std::size_t>(y + row) * _width + x,
                    bitmap.coverage.data() + static_cast<std::size_t>(row) * bitmap.width,
                    static_cast<std::size_t>(bitmap.width));
    }
}

int GlyphAtlas::pixel_size() const { return _pixel_size; }

int GlyphAtlas::width() const { return _width; }

int GlyphAtlas::height() const { return _height; }

const std::vector<std::uint8_t>& GlyphAtlas::pixels() const { return _pixels; }

std::uint64_t GlyphAtlas::version() const { return _version; }

}  // namespace foldwick
