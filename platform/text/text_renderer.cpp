/*
 * Turns text into textured quads, one line at a time. A line is laid out in canvas units, its
 * glyphs are looked up or rasterised at the target's pixel size, and the atlas is uploaded if its
 * version has changed. All glyphs must be in the atlas before the texture and quads are made,
 * because adding one can enlarge the image and so shift the texture coordinates. The vertex and
 * index lists are refilled for each line drawn.
 */
#include "platform/text/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"

namespace foldwick {

namespace {

// Whether glyphs can sit on whole target pixels: the transform moves, and scales both
// axes alike without mirroring.
bool is_pixel_grid(const Affine& transform) {
    const Vec2 x_axis = transform.apply_direction({1.0f, 0.0f});
    const Vec2 y_axis = transform.apply_direction({0.0f, 1.0f});
    return transform.is_axis_aligned() && x_axis.x > 0.0f &&
           std::abs(x_axis.x - y_axis.y) <= 1e-5f * x_axis.x;
}

// The atlas as white with the coverage for alpha, so the vertex colour tints it.
Image coverage_image(const GlyphAtlas& atlas) {
    Image image(atlas.width(), atlas.height(), {1.0f, 1.0f, 1.0f, 0.0f});
    std::vector<std::uint8_t>& bytes = image.bytes();
    const std::vector<std::uint8_t>& coverage = atlas.pixels();
    for (std::size_t index = 0; index < coverage.size(); ++index) {
        bytes[index * 4 + 3] = coverage[index];
    }
    return image;
}

// Calls `each` with every '\n'-separated line of `text` and its number.
template <typename Each>
void for_each_line(std::string_view text, Each each) {
    // Empty lines are passed on too: "a\n" gives "a" and then an empty line, and empty text gives
    // one empty line.
    std::size_t start = 0;
    for (int number = 0;; ++number) {
        const std::size_t end = text.find('\n', start);
        each(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
             number);
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

}  // namespace

TextRenderer::TextRenderer(const Font& font) : _glyphs(font) {}

int TextRenderer::pixel_size(float size, const Affine& transform) {
    // A size of 16 under an average scale of 1.5 gives 24. The minimum of 1 keeps tiny text from
    // asking for size 0, which would also be a divisor in draw_line.
    return std::max(1, static_cast<int>(std::lround(size * transform.average_scale())));
}

GlyphCache& TextRenderer::glyphs() { return _glyphs; }

void TextRenderer::draw_text(Canvas& canvas, std::string_view text, Vec2 top_left, float size,
                             Colour colour) {
    const LineMetrics metrics = _glyphs.font().line_metrics(size);
    for_each_line(text, [&](std::string_view line, int number) {
        const float baseline =
            top_left.y + static_cast<float>(number) * metrics.line_height + metrics.baseline;
        draw_line(canvas, line, {top_left.x, baseline}, size, colour);
    });
}

void TextRenderer::draw_line(Canvas& canvas, std::string_view text, Vec2 origin, float size, Colour colour) {
    const Affine transform = canvas.current_transform();
    const int pixels = pixel_size(size, transform);
    const std::vector<PlacedGlyph> placed = _glyphs.font().layout_line(text, size);
    std::vector<AtlasGlyph> regions;
    regions.reserve(placed.size());
    for (const PlacedGlyph& glyph : placed) {
        regions.push_back(_glyphs.glyph(glyph.glyph, pixels));
    }
    const GlyphAtlas& atlas = _glyphs.atlas(pixels);
    // No glyph of this size has had ink so far, for instance in a line of spaces. There is nothing
    // to draw, and the height would be a divisor in add_quad.
    if (atlas.height() == 0) {
        return;
    }
    const Texture& texture = texture_for(canvas, pixels);
    _vertices.clear();
    _indices.clear();
    const std::uint32_t packed = colour.packed();
    if (is_pixel_grid(transform)) {
        const float scale = transform.apply_direction({1.0f, 0.0f}).x;
        const Vec2 start = transform.apply(origin);
        // The baseline is rounded once so that all glyphs of the line share it.
        const float baseline = std::round(start.y);
        for (std::size_t index = 0; index < placed.size(); ++index) {
            const AtlasGlyph& region = regions[index];
            // Each pen position is rounded from its exact value, so errors don't add up along the
            // line. With a start of 10.3, a pen at 7.4 and a scale of 2, 25.1 rounds to 25 before
            // the glyph's left offset is added.
            const Vec2 corner{std::round(start.x + placed[index].x * scale) + static_cast<float>(region.left),
                              baseline - static_cast<float>(region.top)};
            add_quad(corner, {static_cast<float>(region.width), static_cast<float>(region.height)}, region,
                     atlas, packed);
        }
        // The corners are already in target pixels, so the canvas's own transform must not be
        // applied again.
        canvas.push();
        canvas.set_transform(Affine());
        canvas.draw_triangles(_vertices, _indices, &texture);
        canvas.pop();
        return;
    }
    // Canvas units per atlas pixel.
    const float unit = size / static_cast<float>(pixels);
    for (std::size_t index = 0; index < placed.size(); ++index) {
        const AtlasGlyph& region = regions[index];
        const Vec2 corner{origin.x + placed[index].x + static_cast<float>(region.left) * unit,
                          origin.y - static_cast<float>(region.top) * unit};
        add_quad(corner, {static_cast<float>(region.width) * unit, static_cast<float>(region.height) * unit},
                 region, atlas, packed);
    }
    canvas.draw_triangles(_vertices, _indices, &texture);
}

const Texture& TextRenderer::texture_for(Canvas& canvas, int pixel_size) {
    const GlyphAtlas& atlas = _glyphs.atlas(pixel_size);
    SizeTexture& entry = _textures[pixel_size];
    // A new entry has version 0 but no texture, so the version alone can't tell whether it is
    // current.
    if (entry.texture.is_valid() && entry.version == atlas.version()) {
        return entry.texture;
    }
    const Image image = coverage_image(atlas);
    const bool is_same_size = entry.texture.is_valid() && entry.texture.width() == atlas.width() &&
                              entry.texture.height() == atlas.height();
    if (is_same_size) {
        // Glyphs don't move in the atlas, so at an unchanged size earlier quads still find their
        // ink at the same coordinates.
        entry.texture.update(image, 0, 0);
    } else {
        // Quads batched before still sample the texture about to be replaced.
        canvas.flush();
        entry.texture = Texture(image);
    }
    entry.version = atlas.version();
    return entry.texture;
}

void TextRenderer::add_quad(Vec2 top_left, Vec2 size, const AtlasGlyph& glyph, const GlyphAtlas& atlas,
                            std::uint32_t colour) {
    if (glyph.width == 0 || glyph.height == 0) {
        return;
    }
    const float width = static_cast<float>(atlas.width());
    const float height = static_cast<float>(atlas.height());
    const float u0 = static_cast<float>(glyph.x) / width;
    const float v0 = static_cast<float>(glyph.y) / height;
    const float u1 = static_cast<float>(glyph.x + glyph.width) / width;
    const float v1 = static_cast<float>(glyph.y + glyph.height) / height;
    const Vec2 end = top_left + size;
    // Indices count from this quad's first vertex: the second quad starts at 4 and uses 4, 5, 6
    // and 4, 6, 7. The corners run top left, top right, bottom right, bottom left, and the two
    // triangles share the diagonal.
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    _vertices.push_back({top_left.x, top_left.y, u0, v0, colour});
    _vertices.push_back({end.x, top_left.y, u1, v0, colour});
    _vertices.push_back({end.x, end.y, u1, v1, colour});
    _vertices.push_back({top_left.x, end.y, u0, v1, colour});
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
        _indices.push_back(first + corner);
    }
}

}  // namespace foldwick
