#include "view/terrain_view.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/canvas.h"
#include "view/terrain_look.h"

namespace foldwick {

void TerrainView::setup(const TerrainMask& mask) {
    _mask = &mask;
    TerrainLook::paint(mask, _image);
    _cells = mask.data();
    // Nearest sampling keeps every grid cell a crisp square when zoomed in.
    _texture = Texture(_image, TextureOptions{.linear = false});
    _version = mask.version();
}

void TerrainView::update() {
    if (_mask == nullptr || _mask->version() == _version) return;
    repaint_changed_rows();
    _texture.update(_image, 0, 0);
    _version = _mask->version();
}

void TerrainView::repaint_changed_rows() {
    const std::size_t row_bytes = static_cast<std::size_t>(_mask->width()) * TerrainMask::BYTES_PER_PIXEL;
    const std::uint8_t* now = _mask->data().data();
    int pending_until = -1;
    int first = -1;
    for (int y = 0; y < _mask->height(); ++y) {
        const std::size_t offset = y * row_bytes;
        if (std::memcmp(now + offset, _cells.data() + offset, row_bytes) != 0) {
            if (first < 0) first = y;
            pending_until = std::min(y + TerrainLook::ROWS_AFFECTED_BELOW, _mask->height() - 1);
        }
        if (first >= 0 && (y == pending_until || y == _mask->height() - 1)) {
            TerrainLook::paint_rows(*_mask, first, y, _image);
            first = -1;
        }
    }
    _cells = _mask->data();
}

void TerrainView::draw(Canvas& canvas) const {
    if (_mask == nullptr) return;
    canvas.draw_texture(_texture, {0.0f, 0.0f, static_cast<float>(_image.width()), static_cast<float>(_image.height())});
}

}  // namespace foldwick
