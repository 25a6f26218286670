#pragma once

#include <map>
#include <memory>

#include "platform/text/font.h"
#include "platform/text/glyph_atlas.h"

namespace foldwick {

// The glyph atlases of one font, one per pixel size, filled on first use of each glyph.
// Needs no GL. The font must outlive the cache.
class GlyphCache {
public:
    // A cache for the glyphs of `font`.
    explicit GlyphCache(const Font& font);

    // Where `glyph` rasterised at `pixel_size` sits in that size's atlas; rasterises it on first use.
    AtlasGlyph glyph(GlyphRef glyph, int pixel_size);
    // The atlas of `pixel_size`, empty until a glyph of that size is asked for.
    const GlyphAtlas& atlas(int pixel_size);
    // The font the glyphs come from.
    const Font& font() const;

private:
    GlyphAtlas& atlas_for(int pixel_size);

    const Font& _font;
    std::map<int, std::unique_ptr<GlyphAtlas>> _atlases;
};

}  // namespace foldwick
