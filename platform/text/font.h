#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/glyph_bitmap.h"
#include "platform/text/glyph_ref.h"
#include "platform/text/laid_character.h"
#include "platform/text/line_metrics.h"
#include "platform/text/placed_glyph.h"
#include "platform/text/text_line.h"

struct FT_LibraryRec_;

namespace foldwick {

class FontFace;

// A main face with fallback faces for the characters it lacks. Measuring, laying
// out and wrapping need no GL and work at any size: sizes are pixels per em and
// may be fractional, as the interface scale makes them. Owns its FreeType library
// and faces; meant for the one thread the game runs on.
class Font {
public:
    // Opens the faces of `paths`, the main face first, then the fallbacks in the order
    // they are tried; `weight` sets the weight axis of variable faces (0 keeps their
    // default). Null when there is no path or any face does not open.
    static std::unique_ptr<Font> load(const std::vector<std::string>& paths, float weight = 0.0f);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Ascent, descent, line height and baseline of the main face at `size`.
    LineMetrics line_metrics(float size) const;
    // Width of the widest line of `text` at `size`, lines split only at '\n'.
    float measure(std::string_view text, float size) const;
    // Lines no wider than `max_width`: broken at '\n', at spaces, and inside words
    // longer than a line (a line keeps at least one character); spaces at the end of a
    // line are dropped, those leading a paragraph kept. Every paragraph gives
    // at least one line, so "" gives one empty line. A `max_width` of 0 or less breaks at '\n' only.
    std::vector<TextLine> wrap(std::string_view text, float size, float max_width) const;
    // Glyphs of one line with their pen positions at `size`; '\n' is not expected here.
    std::vector<PlacedGlyph> layout_line(std::string_view text, float size) const;

    // The glyph that draws `character`: the main face's when it has one, else the
    // first fallback's that does, else the main face's missing-glyph box (index 0).
    GlyphRef glyph_for(char32_t character) const;
    // Whether any face has a glyph for `character`.
    bool has_glyph(char32_t character) const;
    // Advance of a glyph at `size`, in pixels.
    float advance(GlyphRef glyph, float size) const;
    // Kerning between two neighbouring glyphs at `size`, in pixels (0 across faces).
    float kerning(GlyphRef left, GlyphRef right, float size) const;
    // Rasterises a glyph at a whole pixel size, for the glyph atlases.
    GlyphBitmap render_glyph(GlyphRef glyph, int pixel_size) const;
    // Number of faces, the main one included.
    std::size_t face_count() const;

private:
    Font(FT_LibraryRec_* library);
    // Lays out one line (no '\n') into `characters`, replacing what they held.
    void lay_out(std::string_view line, float size, std::vector<LaidCharacter>& characters) const;

    FT_LibraryRec_* _library;
    std::vector<std::unique_ptr<FontFace>> _faces;
    mutable std::unordered_map<char32_t, GlyphRef> _glyphs;
};

}  // namespace foldwick
