/*
 * Scales a texture to the view's rectangle with its aspect kept, working out the placement anew at
 * each draw so that a new texture or rectangle needs no stored state.
 */
#include "platform/ui/image_view.h"

#include <algorithm>

#include "platform/gfx/canvas.h"
#include "platform/gfx/texture.h"

namespace foldwick::ui {

ImageView::ImageView(std::shared_ptr<const Texture> texture) : _texture(std::move(texture)) {
    set_pointer_filter(PointerFilter::IGNORE);
}

FloatRect ImageView::fitted(Vec2 size, FloatRect area) {
    // An empty size has no aspect and would divide by zero below.
    if (size.x <= 0.0f || size.y <= 0.0f) return {area.x, area.y, 0.0f, 0.0f};
    // The side that limits the image keeps the area's length exactly.
    const bool is_width_bound = area.w * size.y <= area.h * size.x;
    // A 200 by 100 image in a 100 by 100 area is bound by width: it shows as 100 by 50, moved down
    // 25 to centre it.
    const Vec2 shown =
        is_width_bound ? Vec2{area.w, size.y * area.w / size.x} : Vec2{size.x * area.h / size.y, area.h};
    return {area.x + (area.w - shown.x) * 0.5f, area.y + (area.h - shown.y) * 0.5f, shown.x, shown.y};
}

FloatRect ImageView::image_rect() const {
    if (!_texture) return {rect().x, rect().y, 0.0f, 0.0f};
    return fitted({static_cast<float>(_texture->width()), static_cast<float>(_texture->height())}, rect());
}

void ImageView::draw_self(Canvas& canvas) const {
    const FloatRect shown = image_rect();
    if (_texture && shown.w > 0.0f && shown.h > 0.0f) canvas.draw_texture(*_texture, shown, _modulate);
}

}  // namespace foldwick::ui
