/*
 * Measures, wraps and lays out UTF-8 text using a main face and its fallbacks. Text is first split
 * at '\n'; each line then goes through one layout pass that turns characters into glyphs with
 * start and end pen positions. Measuring, wrapping and glyph placement all read that pass, so
 * their widths agree. Metrics are kept in font units and scaled by size over units per em on each
 * call, so the glyph cache serves every size.
 */
#include "platform/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "platform/text/font_face.h"
#include "platform/text/line_breaker.h"
#include "platform/text/utf8.h"

namespace foldwick {

namespace {

// Calls `each` with every '\n'-separated paragraph of `text`, the empty ones included.
template <typename Each>
void for_each_paragraph(std::string_view text, Each each) {
    // Text ending in '\n' gives a final empty paragraph, and empty text gives one empty paragraph.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            each(text.substr(start));
            return;
        }
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::unique_ptr<Font> Font::load(const std::vector<std::string>& paths, float weight) {
    FT_Library library = nullptr;
    if (paths.empty() || FT_Init_FreeType(&library) != 0) {
        return nullptr;
    }
    // From here the font owns the library, so returning early on a face that fails to open also
    // frees everything opened so far.
    std::unique_ptr<Font> font(new Font(library));
    for (const std::string& path : paths) {
        std::unique_ptr<FontFace> face = FontFace::open(library, path, weight);
        if (!face) {
            return nullptr;
        }
        font->_faces.push_back(std::move(face));
    }
    return font;
}

Font::Font(FT_Library library) : _library(library) {}

Font::~Font() {
    // The faces must go before the library they were opened from; left to member destruction, they
    // would outlive it.
    _faces.clear();
    FT_Done_FreeType(_library);
}

// With 1000 units per em, ascender 800, descender 200 and spacing 1200, size 20 gives ascent 16,
// descent 4, line height 24 and baseline 16 + 4 / 2 = 18. The descender counts as a positive
// distance below the baseline.
LineMetrics Font::line_metrics(float size) const {
    const FontFace& face = *_faces.front();
    const float scale = size / static_cast<float>(face.units_per_em());
    LineMetrics metrics;
    metrics.ascent = static_cast<float>(face.ascender()) * scale;
    metrics.descent = static_cast<float>(face.descender()) * scale;
    // Taking the larger value keeps the gap shared out below from going negative when a face's
    // spacing is tighter than its glyphs.
    metrics.line_height =
        std::max(static_cast<float>(face.line_spacing()) * scale, metrics.ascent + metrics.descent);
    // A line gap is shared out above and below the glyphs.
    metrics.baseline = metrics.ascent + (metrics.line_height - metrics.ascent - metrics.descent) * 0.5f;
    return metrics;
}

float Font::measure(std::string_view text, float size) const {
    float widest = 0.0f;
    std::vector<LaidCharacter> characters;
    for_each_paragraph(text, [&](std::string_view line) {
        lay_out(line, size, characters);
        if (!characters.empty()) {
            // The last character's end is the line's width, so trailing spaces count here.
            widest = std::max(widest, characters.back().end);
        }
    });
    return widest;
}

std::vector<TextLine> Font::wrap(std::string_view text, float size, float max_width) const {
    std::vector<TextLine> lines;
    std::vector<LaidCharacter> characters;
    for_each_paragraph(text, [&](std::string_view paragraph) {
        lay_out(paragraph, size, characters);
        if (max_width <= 0.0f) {
            lines.push_back({std::string(paragraph), characters.empty() ? 0.0f : characters.back().end});
            return;
        }
        for (const LineBreaker::Span span : LineBreaker::break_lines(characters, max_width)) {
            // Spans count characters while the text is cut by bytes, and `last` is exclusive. In
            // "aé b" the span 0 to 2 cuts bytes 0 to 3, as é takes two. An index past the last
            // character stands for the paragraph's end.
            const std::size_t begin =
                span.first < characters.size() ? characters[span.first].byte : paragraph.size();
            const std::size_t end =
                span.last < characters.size() ? characters[span.last].byte : paragraph.size();
            lines.push_back(
                {std::string(paragraph.substr(begin, end - begin)), LineBreaker::width(characters, span)});
        }
    });
    return lines;
}

std::vector<PlacedGlyph> Font::layout_line(std::string_view text, float size) const {
    std::vector<LaidCharacter> characters;
    lay_out(text, size, characters);
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(characters.size());
    for (const LaidCharacter& character : characters) {
        glyphs.push_back({character.glyph, character.start});
    }
    return glyphs;
}

void Font::lay_out(std::string_view line, float size, std::vector<LaidCharacter>& characters) const {
    characters.clear();
    float pen = 0.0f;
    GlyphRef previous;
    for (std::size_t pos = 0; pos < line.size();) {
        LaidCharacter character;
        // Recorded before decoding, because `Utf8::next` moves `pos` on to the next character;
        // that is also what advances the loop.
        character.byte = pos;
        const char32_t code = Utf8::next(line, pos);
        character.glyph = glyph_for(code);
        character.is_space = code == U' ';
        if (!characters.empty()) {
            // Kerning shifts this character's start and leaves the previous end alone: after an
            // end at 10, a kerning of -1 starts the next at 9.
            pen += kerning(previous, character.glyph, size);
        }
        character.start = pen;
        pen += advance(character.glyph, size);
        character.end = pen;
        characters.push_back(character);
        previous = character.glyph;
    }
}

// Faces are tried in load order. The cache can keep answers for good because the faces do not
// change after loading.
GlyphRef Font::glyph_for(char32_t character) const {
    const auto known = _glyphs.find(character);
    if (known != _glyphs.end()) {
        return known->second;
    }
    GlyphRef glyph;
    for (std::size_t face = 0; face < _faces.size(); ++face) {
        const std::uint32_t index = _faces[face]->glyph_index(character);
        // FreeType uses index 0 for a character the face lacks.
        if (index != 0) {
            glyph = {static_cast<std::uint16_t>(face), index};
            break;
        }
    }
    // Misses are stored too, so an unsupported character searches the faces only once.
    _glyphs.emplace(character, glyph);
    return glyph;
}

bool Font::has_glyph(char32_t character) const { return glyph_for(character).index != 0; }

float Font::advance(GlyphRef glyph, float size) const {
    // Expects a glyph from `glyph_for`; the face number is not checked here.
    const FontFace& face = *_faces[glyph.face];
    // An advance of 500 units at 1000 per em and size 24 is 12 pixels.
    return static_cast<float>(face.advance(glyph.index)) * size / static_cast<float>(face.units_per_em());
}

float Font::kerning(GlyphRef left, GlyphRef right, float size) const {
    // A glyph index has meaning only within its own face, so a pair from two faces cannot be
    // looked up.
    if (left.face != right.face) {
        return 0.0f;
    }
    const FontFace& face = *_faces[left.face];
    return static_cast<float>(face.kerning(left.index, right.index)) * size /
           static_cast<float>(face.units_per_em());
}

GlyphBitmap Font::render_glyph(GlyphRef glyph, int pixel_size) const {
    // A face number out of range gives an empty bitmap.
    return glyph.face < _faces.size() ? _faces[glyph.face]->render(glyph.index, pixel_size) : GlyphBitmap{};
}

std::size_t Font::face_count() const { return _faces.size(); }

}  // namespace foldwick
