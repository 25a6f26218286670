/*
 * Keeps a coloured image and its texture in step with a terrain mask: setup builds both, update
 * refreshes changed rows, and draw shows the result.
 */
#include "view/terrain_view.h"

#include "platform/gfx/canvas.h"
#include "view/terrain_look.h"

namespace foldwick {

void TerrainView::setup(const TerrainMask& mask) {
    _mask = &mask;
    TerrainLook::paint(mask, _image);
    _coloured.reset(mask);
    // Nearest sampling keeps every grid cell a crisp square when zoomed in.
    _texture = Texture(_image, TextureOptions{.linear = false});
    _version = mask.version();
}

void TerrainView::update() {
    if (_mask == nullptr || _mask->version() == _version) return;
    // A cell's look reaches two rows up, so a change in row 10 can also alter rows 11 and 12.
    for (const ChangedRows::Run& run : _coloured.take(*_mask, TerrainLook::ROWS_AFFECTED_BELOW)) {
        TerrainLook::paint_rows(*_mask, run.first, run.last, _image);
        _texture.update_rows(_image, run.first, run.last);
    }
    // Recorded last, so later updates return early until the version changes.
    _version = _mask->version();
}

void TerrainView::draw(Canvas& canvas) const {
    if (_mask == nullptr) return;
    canvas.draw_texture(
        _texture, {0.0f, 0.0f, static_cast<float>(_image.width()), static_cast<float>(_image.height())});
}

}  // namespace foldwick
