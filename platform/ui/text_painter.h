#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/gfx/colour.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/vec2.h"
#include "platform/text/glyph_atlas.h"

namespace foldwick {
class Canvas;
class Font;
}  // namespace foldwick

namespace foldwick::ui {

// Draws lines of text on a canvas. Glyphs are rasterised at the size the text has
// on the screen (its size in units times the canvas's current scale), so text stays
// sharp at every interface scale; each font and pixel size keeps an atlas on the
// processor and a texture made from it, updated when glyphs are added. Fonts are
// told apart by address, so a font must outlive the painter that drew with it.
// Needs a current GL context only while drawing.
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws one line of `text` (no '\n') at `size` units with the line's top-left
    // corner at `top_left`, in `colour`.
    void draw_line(Canvas& canvas, const Font& font, float size, Vec2 top_left, std::string_view text,
                   Colour colour);

private:
    // One font at one pixel size: its atlas and the texture last made from it.
    struct Sheet {
        explicit Sheet(int pixel_size) : atlas(pixel_size) {}
        GlyphAtlas atlas;
        Texture texture;
        std::uint64_t uploaded_version = 0;
    };

    Sheet& sheet(const Font& font, int pixel_size);
    void upload(Canvas& canvas, Sheet& sheet) const;

    std::map<std::pair<const Font*, int>, std::unique_ptr<Sheet>> _sheets;
};

}  // namespace foldwick::ui
