#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/text/glyph_bitmap.h"
#include "platform/text/glyph_ref.h"

namespace foldwick {

// Where a glyph sits in an atlas image and how it sits against the pen.
struct AtlasGlyph {
    // Top-left corner and size of the glyph's region in the atlas, in pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Offset from the pen position to the region's left edge.
    int left = 0;
    // Offset from the baseline up to the region's top edge.
    int top = 0;
};

// The glyphs of one pixel size packed into one 8-bit coverage image on the CPU, in
// shelves. The image grows taller when a glyph no longer fits; `version` rises on
// every change so that a texture made from it knows when to update.
class GlyphAtlas {
public:
    // An empty atlas `width` pixels wide for glyphs rasterised at `pixel_size`.
    explicit GlyphAtlas(int pixel_size, int width = 512);

    // The region of a glyph added before, if any.
    std::optional<AtlasGlyph> find(GlyphRef glyph) const;
    // Packs a glyph's bitmap (kept apart by a one-pixel gap) and returns its region;
    // a glyph added before keeps its first region.
    AtlasGlyph add(GlyphRef glyph, const GlyphBitmap& bitmap);

    // Pixel size the glyphs were rasterised at.
    int pixel_size() const;
    // Size of the atlas image in pixels.
    int width() const;
    int height() const;
    // Coverage values, width * height, row by row from the top.
    const std::vector<std::uint8_t>& pixels() const;
    // Rises on every added glyph.
    std::uint64_t version() const;

private:
    void make_room(int width, int height);
    void copy_in(const GlyphBitmap& bitmap, int x, int y);

    int _pixel_size;
    int _width;
    int _height = 0;
    int _shelf_x = 0;
    int _shelf_y = 0;
    int _shelf_height = 0;
    std::uint64_t _version = 0;
    std::vector<std::uint8_t> _pixels;
    std::map<std::pair<std::uint16_t, std::uint32_t>, AtlasGlyph> _glyphs;
};

}  // namespace foldwick
