#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/glyph_bitmap.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace foldwick {

// One FreeType face opened from a file. Layout reads unscaled font units, cached at
// opening, so that measuring never touches FreeType's sizing; rendering sets the size.
// The face must not outlive the FreeType library it was opened with.
class FontFace {
public:
    // Opens the first face of the file at `path`; `weight` sets the weight axis of a
    // variable face (0 keeps its default). Null when the file is not a usable font.
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library, const std::string& path, float weight);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Glyph index of `character`, 0 when the face lacks it.
    std::uint32_t glyph_index(char32_t character) const;
    // Advance of a glyph in font units.
    std::int32_t advance(std::uint32_t glyph) const;
    // Kerning between two glyphs in font units (negative moves them closer).
    std::int32_t kerning(std::uint32_t left, std::uint32_t right) const;
    // Whether the face has kerning pairs.
    bool has_kerning() const;
    // Font units per em: pixel size / units_per_em converts units to pixels.
    int units_per_em() const;
    // Ascent above the baseline in font units (positive).
    int ascender() const;
    // Descent below the baseline in font units (positive).
    int descender() const;
    // Baseline-to-baseline distance in font units.
    int line_spacing() const;
    // Rasterises a glyph at `pixel_size` as 8-bit coverage; empty for glyphs without ink.
    GlyphBitmap render(std::uint32_t glyph, int pixel_size) const;

private:
    explicit FontFace(FT_FaceRec_* face);
    void read_advances();

    FT_FaceRec_* _face;
    std::vector<std::int32_t> _advances;
};

}  // namespace foldwick
