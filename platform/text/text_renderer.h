#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/gfx/affine.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/vec2.h"
#include "platform/gfx/vertex.h"
#include "platform/text/glyph_cache.h"

namespace foldwick {

class Canvas;

// Draws a font's text through a canvas as textured glyph quads, one draw per line.
// Glyphs are rasterised at the pixel size the text has on the target (its size times
// the canvas's scale), so magnified interfaces stay sharp; under a transform that only
// moves and scales evenly the glyphs land on whole target pixels. Owns one texture per
// pixel size; needs a current GL context to draw and to be destroyed once it drew.
// The font must outlive the renderer.
class TextRenderer {
public:
    // A renderer for the text of `font`.
    explicit TextRenderer(const Font& font);

    // Draws one line (no '\n') at `size` canvas units with its baseline starting at `origin`.
    void draw_line(Canvas& canvas, std::string_view text, Vec2 origin, float size, Colour colour);
    // Draws text whose first line's top-left corner is `top_left`, a line per '\n'.
    void draw_text(Canvas& canvas, std::string_view text, Vec2 top_left, float size, Colour colour);
    // The pixel size glyphs of `size` canvas units are rasterised at under `transform`.
    static int pixel_size(float size, const Affine& transform);
    // The glyph atlases, for looking at what was rasterised.
    GlyphCache& glyphs();

private:
    // A pixel size's atlas texture and the atlas version it holds.
    struct SizeTexture {
        Texture texture;
        std::uint64_t version = 0;
    };

    const Texture& texture_for(Canvas& canvas, int pixel_size);
    void add_quad(Vec2 top_left, Vec2 size, const AtlasGlyph& glyph, const GlyphAtlas& atlas,
                  std::uint32_t colour);

    GlyphCache _glyphs;
    std::map<int, SizeTexture> _textures;
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace foldwick
