/*
 * Stretches a texture over a rectangle in nine slices, so that corners keep their size while edges
 * and centre stretch. Each axis is cut at four positions, once on the canvas and once in the
 * texture, and matching cells of the two grids are drawn row by row.
 */
#include "platform/ui/texture_style_box.h"

#include <algorithm>
#include <array>

#include "platform/gfx/canvas.h"
#include "platform/gfx/texture.h"

namespace foldwick::ui {

namespace {

// The four cut positions along one axis: start, after the first slice, before the
// last slice, end; the slices shrink together when `length` cannot hold both.
std::array<float, 4> cuts(float start, float length, float first, float last) {
    const float both = first + last;
    // With slices of 10 and 30 in a length of 20, the factor is 0.5: they become 5 and 15, and the
    // middle shrinks to nothing. A negative length counts as 0.
    const float factor = both > length && both > 0.0f ? std::max(length, 0.0f) / both : 1.0f;
    return {start, start + first * factor, start + length - last * factor, start + length};
}

}  // namespace

TextureStyleBox::TextureStyleBox(std::shared_ptr<const Texture> texture, Edges slices)
    : _texture(std::move(texture)), _slices(slices) {}

void TextureStyleBox::draw(Canvas& canvas, FloatRect rect) const {
    if (!_texture || !_texture->is_valid()) return;
    const FloatRect frame = expand_margins.grow(rect);
    const auto width = static_cast<float>(_texture->width());
    const auto height = static_cast<float>(_texture->height());
    const std::array<float, 4> xs = cuts(frame.x, frame.w, _slices.left, _slices.right);
    const std::array<float, 4> ys = cuts(frame.y, frame.h, _slices.top, _slices.bottom);
    // The texture cuts are not shrunk, so a squeezed corner still shows its whole slice, only
    // smaller.
    const std::array<float, 4> us = {0.0f, _slices.left, width - _slices.right, width};
    const std::array<float, 4> vs = {0.0f, _slices.top, height - _slices.bottom, height};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !is_centre_drawn) continue;
            const FloatRect dest{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Slices of zero width or squeezed-out middles leave empty cells, which are skipped.
            if (dest.w <= 0.0f || dest.h <= 0.0f) continue;
            const FloatRect source{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            canvas.draw_texture(*_texture, dest, source, modulate);
        }
    }
}

}  // namespace foldwick::ui
