/*
 * Draws a line of text as textured quads cut from a glyph atlas. The canvas scale picks a pixel
 * size, which with the font selects a cached sheet; missing glyphs are rasterised into its atlas,
 * the texture is brought up to date, and the quads go out in one call. Layout stays in units while
 * glyph bitmaps are in pixels, so bitmap measures are converted back before use. Glyphs must be
 * added before the upload and before texture coordinates are worked out, since adding can change
 * the atlas size.
 */
#include "platform/ui/text_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/vertex.h"
#include "platform/text/font.h"

namespace foldwick::ui {

namespace {

// The atlas's coverage as white texels whose opacity is the coverage.
Image coverage_image(const GlyphAtlas& atlas) {
    Image image(atlas.width(), atlas.height());
    std::vector<std::uint8_t>& bytes = image.bytes();
    const std::vector<std::uint8_t>& coverage = atlas.pixels();
    // Coverage has one byte per texel and the image four, hence the index times 4.
    for (std::size_t index = 0; index < coverage.size(); ++index) {
        bytes[index * 4] = 255;
        bytes[index * 4 + 1] = 255;
        bytes[index * 4 + 2] = 255;
        bytes[index * 4 + 3] = coverage[index];
    }
    return image;
}

// Two triangles over `quad` showing the atlas region `region`.
void add_quad(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, Rect quad, Rect uv,
              std::uint32_t colour) {
    // Corners are numbered from the vertices already present: the second quad starts at 4 and uses
    // 4, 5, 6 and 4, 6, 7.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({quad.x, quad.y, uv.x, uv.y, colour});
    vertices.push_back({quad.x + quad.w, quad.y, uv.x + uv.w, uv.y, colour});
    vertices.push_back({quad.x + quad.w, quad.y + quad.h, uv.x + uv.w, uv.y + uv.h, colour});
    vertices.push_back({quad.x, quad.y + quad.h, uv.x, uv.y + uv.h, colour});
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + corner);
}

}  // namespace

TextPainter::TextPainter() = default;

TextPainter::~TextPainter() = default;

TextPainter::Sheet& TextPainter::sheet(const Font& font, int pixel_size) {
    // The lookup inserts an empty pointer for a new font and size, which is filled at once. Sheets
    // are held by pointer and not removed here, so the returned reference stays good while others
    // are added.
    std::unique_ptr<Sheet>& found = _sheets[{&font, pixel_size}];
    if (!found) found = std::make_unique<Sheet>(pixel_size);
    return *found;
}

// A grown atlas needs a new texture; what is batched with the old one goes out first.
void TextPainter::upload(Canvas& canvas, Sheet& sheet) const {
    // The version tells whether glyphs were added since the last upload; the validity check covers
    // a sheet that has no texture yet.
    if (sheet.atlas.version() == sheet.uploaded_version && sheet.texture.is_valid()) return;
    const Image image = coverage_image(sheet.atlas);
    // An atlas of unchanged size is written into the existing texture, which saves the flush and
    // the new texture.
    if (!sheet.texture.is_valid() || sheet.texture.height() != image.height() ||
        sheet.texture.width() != image.width()) {
        canvas.flush();
        sheet.texture = Texture(image);
    } else {
        sheet.texture.update(image, 0, 0);
    }
    sheet.uploaded_version = sheet.atlas.version();
}

void TextPainter::draw_line(Canvas& canvas, const Font& font, float size, Vec2 top_left, std::string_view text,
                            Colour colour) {
    if (text.empty() || size <= 0.0f) return;
    const float scale = canvas.current_transform().average_scale();
    // Size 16 at scale 1.5 is rasterised at 24 pixels. Rounding lets nearby scales share a sheet,
    // and the floor of 1 keeps tiny text from asking for size 0.
    const int pixel_size = std::max(1, static_cast<int>(std::lround(size * scale)));
    Sheet& glyphs = sheet(font, pixel_size);
    // Positions are laid out at the size in units, so rounding the pixel size does not change the
    // spacing.
    const std::vector<PlacedGlyph> placed = font.layout_line(text, size);
    std::vector<AtlasGlyph> regions;
    regions.reserve(placed.size());
    for (const PlacedGlyph& glyph : placed) {
        std::optional<AtlasGlyph> region = glyphs.atlas.find(glyph.glyph);
        // Regions are kept as copies in the order of the placed glyphs, so the loop below can pair
        // them by index.
        regions.push_back(region ? *region : glyphs.atlas.add(glyph.glyph, font.render_glyph(glyph.glyph, pixel_size)));
    }
    if (glyphs.atlas.width() == 0 || glyphs.atlas.height() == 0) return;
    upload(canvas, glyphs);
    // Units per bitmap pixel, with the rounding undone: size 10 at scale 1.25 is rasterised at 13
    // pixels, so each pixel covers 10/13 of a unit.
    const float units = size / static_cast<float>(pixel_size);
    const float baseline = top_left.y + font.line_metrics(size).baseline;
    const float texel_u = 1.0f / static_cast<float>(glyphs.atlas.width());
    const float texel_v = 1.0f / static_cast<float>(glyphs.atlas.height());
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::size_t index = 0; index < placed.size(); ++index) {
        const AtlasGlyph& region = regions[index];
        // A glyph without pixels adds no quad; its neighbours keep their places because each has
        // its own x.
        if (region.width == 0 || region.height == 0) continue;
        // The region's top counts upwards from the baseline: with baseline 20, top 12 and 0.5
        // units per pixel, the quad starts at y 14.
        const Rect quad{top_left.x + placed[index].x + static_cast<float>(region.left) * units,
                        baseline - static_cast<float>(region.top) * units, static_cast<float>(region.width) * units,
                        static_cast<float>(region.height) * units};
        const Rect uv{static_cast<float>(region.x) * texel_u, static_cast<float>(region.y) * texel_v,
                      static_cast<float>(region.width) * texel_u, static_cast<float>(region.height) * texel_v};
        add_quad(vertices, indices, quad, uv, colour.packed());
    }
    canvas.draw_triangles(vertices, indices, &glyphs.texture);
}

}  // namespace foldwick::ui
