/*
 * Opens a FreeType face and answers queries about its glyphs in unscaled font units, or rasterises
 * them as grey coverage. Opening checks the face, sets its weight and then caches the advances, in
 * that order, because the weight of a variable face can change its advances. Rendering sets a
 * pixel size on the shared face and overwrites its glyph slot, even though the method is const,
 * while the layout queries ask for unscaled values and so don't depend on that size.
 */
#include "platform/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_MULTIPLE_MASTERS_H

#include <algorithm>
#include <cstring>

namespace foldwick {

namespace {

constexpr FT_ULong WEIGHT_AXIS = FT_MAKE_TAG('w', 'g', 'h', 't');

// Sets the weight axis of a variable face; other axes stay at their defaults.
void set_weight(FT_Library library, FT_Face face, float weight) {
    FT_MM_Var* variations = nullptr;
    if (weight <= 0.0f || !FT_HAS_MULTIPLE_MASTERS(face) || FT_Get_MM_Var(face, &variations) != 0) {
        return;
    }
    // Coordinates are passed for all axes in the face's own order, so the other axes are filled
    // with their defaults.
    std::vector<FT_Fixed> coordinates(variations->num_axis);
    bool has_weight = false;
    for (FT_UInt axis = 0; axis < variations->num_axis; ++axis) {
        const FT_Var_Axis& info = variations->axis[axis];
        coordinates[axis] = info.def;
        if (info.tag == WEIGHT_AXIS) {
            // FreeType takes axis values as 16.16 fixed point: 700 becomes 700 * 65536 = 45875200.
            // The clamp keeps a weight outside the face's range at its nearest end.
            const auto wanted = static_cast<FT_Fixed>(weight * 65536.0f);
            coordinates[axis] = std::clamp(wanted, info.minimum, info.maximum);
            has_weight = true;
        }
    }
    if (has_weight) {
        FT_Set_Var_Design_Coordinates(face, variations->num_axis, coordinates.data());
    }
    FT_Done_MM_Var(library, variations);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& path, float weight) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        return nullptr;
    }
    // Unit-based layout needs outlines and a non-zero em, since units are converted to pixels by
    // dividing by it. No FontFace owns the face yet, so it is released by hand here.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    set_weight(library, face, weight);
    // From here the destructor releases the face. The constructor is private, which rules out
    // std::make_unique.
    std::unique_ptr<FontFace> font_face(new FontFace(face));
    font_face->read_advances();
    return font_face;
}

FontFace::FontFace(FT_Face face) : _face(face) {}

FontFace::~FontFace() { FT_Done_Face(_face); }

void FontFace::read_advances() {
    // The zeros stay in place if FreeType can't deliver the advances, so every glyph then measures
    // 0.
    _advances.assign(static_cast<std::size_t>(_face->num_glyphs), 0);
    std::vector<FT_Fixed> advances(_advances.size());
    if (FT_Get_Advances(_face, 0, static_cast<FT_UInt>(advances.size()), FT_LOAD_NO_SCALE, advances.data()) !=
        0) {
        return;
    }
    std::copy(advances.begin(), advances.end(), _advances.begin());
}

std::uint32_t FontFace::glyph_index(char32_t character) const { return FT_Get_Char_Index(_face, character); }

std::int32_t FontFace::advance(std::uint32_t glyph) const {
    return glyph < _advances.size() ? _advances[glyph] : 0;
}

std::int32_t FontFace::kerning(std::uint32_t left, std::uint32_t right) const {
    FT_Vector delta{0, 0};
    if (!FT_HAS_KERNING(_face) || FT_Get_Kerning(_face, left, right, FT_KERNING_UNSCALED, &delta) != 0) {
        return 0;
    }
    return static_cast<std::int32_t>(delta.x);
}

bool FontFace::has_kerning() const { return FT_HAS_KERNING(_face); }

int FontFace::units_per_em() const { return _face->units_per_EM; }

int FontFace::ascender() const { return _face->ascender; }

int FontFace::descender() const { return -_face->descender; }

int FontFace::line_spacing() const { return _face->height; }

GlyphBitmap FontFace::render(std::uint32_t glyph, int pixel_size) const {
    GlyphBitmap bitmap;
    // The size is checked before the cast, as a negative one would wrap to a huge unsigned value.
    // The width of 0 tells FreeType to use the same size as the height.
    if (pixel_size <= 0 || FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixel_size)) != 0 ||
        FT_Load_Glyph(_face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0) {
        return bitmap;
    }
    const FT_GlyphSlot slot = _face->glyph;
    const FT_Bitmap& source = slot->bitmap;
    // The copy below assumes one byte per pixel, so other pixel formats give an empty bitmap.
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return bitmap;
    }
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        // Source rows lie `pitch` bytes apart, which can exceed the width, while the coverage is
        // packed without padding.
        const unsigned char* line = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
        std::memcpy(bitmap.coverage.data() + static_cast<std::size_t>(row * bitmap.width), line,
                    static_cast<std::size_t>(bitmap.width));
    }
    return bitmap;
}

}  // namespace foldwick
