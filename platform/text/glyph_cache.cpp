/*
 * Looks a glyph up in the atlas of its pixel size and has the font rasterise it only on a miss.
 * Glyphs without ink are stored too, so they aren't rendered again.
 */
#include "platform/text/glyph_cache.h"

namespace foldwick {

GlyphCache::GlyphCache(const Font& font) : _font(font) {}

AtlasGlyph GlyphCache::glyph(GlyphRef glyph, int pixel_size) {
    GlyphAtlas& atlas = atlas_for(pixel_size);
    if (const std::optional<AtlasGlyph> known = atlas.find(glyph)) {
        return *known;
    }
    return atlas.add(glyph, _font.render_glyph(glyph, pixel_size));
}

const GlyphAtlas& GlyphCache::atlas(int pixel_size) { return atlas_for(pixel_size); }

const Font& GlyphCache::font() const { return _font; }

GlyphAtlas& GlyphCache::atlas_for(int pixel_size) {
    // Indexing creates an empty slot for a new size, which is filled at once.
    std::unique_ptr<GlyphAtlas>& atlas = _atlases[pixel_size];
    if (!atlas) {
        atlas = std::make_unique<GlyphAtlas>(pixel_size);
    }
    return *atlas;
}

}  // namespace foldwick
