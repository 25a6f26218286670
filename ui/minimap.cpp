/*
 * Shrinks a level's terrain into a small image, draws it under live markers and turns presses on
 * it into level points. setup comes first: it binds the simulation and derives the step and scale
 * that sampling, drawing and pointer mapping share. After that, update resamples the image when
 * the mask's version moves on, and the next draw uploads it. Markers are read from the simulation
 * on each draw, so they move without a rebuild.
 */
#include "ui/minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/canvas.h"
#include "platform/gfx/texture.h"
#include "platform/ui/pointer_event.h"
#include "sim/level_sim.h"
#include "ui/paper_ui.h"

namespace foldwick {

namespace {

constexpr float OUTLINE_WIDTH = 1.5f;

Vec2 as_vec(Point point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

// The part of `rect` inside `bounds`; zero-sized when they do not meet.
FloatRect cut(FloatRect rect, FloatRect bounds) {
    const float left = std::max(rect.x, bounds.x);
    const float top = std::max(rect.y, bounds.y);
    const float right = std::min(rect.x + rect.w, bounds.x + bounds.w);
    const float bottom = std::min(rect.y + rect.h, bounds.y + bounds.h);
    // The far edge may lie before the near one when the rectangles are apart; the clamp turns that
    // negative size into zero.
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

}  // namespace

Minimap::Minimap(float top_bar_height) : _top_bar_height(top_bar_height) {
    set_visible(false);
    set_pointer_filter(ui::PointerFilter::STOP);
}

Minimap::~Minimap() = default;

void Minimap::setup(const LevelSim& level_sim) {
    // Only the address is kept, so the simulation must outlive its use here or be replaced by
    // another setup.
    _sim = &level_sim;
    const float width = static_cast<float>(level_sim.spec().width);
    const float height = static_cast<float>(level_sim.spec().height);
    // Rounding up to a whole step keeps the image within MAX_SIZE: a 1600 x 400 level gives
    // max(6.67, 4), so step 7 and a 229 x 58 image.
    _step = std::max(static_cast<int>(std::ceil(std::max(width / MAX_SIZE.x, height / MAX_SIZE.y))), 1);
    const int p = static_cast<int>(std::ceil(width / _step));
    const int q = static_cast<int>(std::ceil(height / _step));
    // MAX_SIZE is in screen pixels, so it is divided by the HUD scale; at scale 2 the limit is 120
    // x 50 units. The floor of 0.5 also rules out dividing by zero.
    const Vec2 limit = MAX_SIZE * (1.0f / std::max(ui_scale, 0.5f));
    _scale = std::min(limit.x / p, limit.y / q);
    _image = Image(p, q);
    _version = -1;
    const Vec2 outer = map_size() + Vec2{2.0f * MARGIN, 2.0f * MARGIN};
    const float top = _top_bar_height + TOP_GAP;
    // Hung from the top right corner: a 240 x 100 map has an outer width of 252, so it spans -266
    // to -14 from the right edge.
    place({1.0f, 0.0f, 1.0f, 0.0f}, {-RIGHT_GAP - outer.x, top, -RIGHT_GAP, top + outer.y});
    rebuild();
    set_visible(enabled);
}

Vec2 Minimap::map_size() const {
    return Vec2{static_cast<float>(_image.width()), static_cast<float>(_image.height())} * _scale;
}

Vec2 Minimap::to_logic(Vec2 local) const {
    if (_sim == nullptr) return {};
    // Undoes the mapping in draw_self. With step 4 and scale 1, local (126, 56) loses the margin
    // to become (120, 50), then logic (480, 200). The clamp below sends points on the margin, or
    // dragged outside, to the nearest level edge.
    const Vec2 logic = (local - Vec2{MARGIN, MARGIN}) * (static_cast<float>(_step) / _scale);
    return {std::clamp(logic.x, 0.0f, static_cast<float>(_sim->spec().width)),
            std::clamp(logic.y, 0.0f, static_cast<float>(_sim->spec().height))};
}

void Minimap::update(float delta) {
    if (_sim == nullptr || !is_visible()) return;
    _since_rebuild += delta;
    // The timer keeps running while the terrain is unchanged, so a change after a quiet spell
    // shows at once and only rapid changes wait.
    if (_sim->mask().version() != _version && _since_rebuild >= REFRESH_SECONDS) rebuild();
}

Colour Minimap::sample(int x, int y) const {
    const TerrainMask& mask = _sim->mask();
    // Solid ground hides any special at the same point. Open space comes out transparent, letting
    // the BACK fill show through.
    if (mask.is_solid(x, y)) return mask.is_steel(x, y) ? STEEL : DIRT;
    switch (mask.special_at(x, y)) {
        case TerrainMask::Special::WATER:
            return WATER;
        case TerrainMask::Special::LAVA:
            return LAVA;
        default:
            return {0.0f, 0.0f, 0.0f, 0.0f};
    }
}

void Minimap::rebuild() {
    _since_rebuild = 0.0f;
    _version = _sim->mask().version();
    const int width = _sim->spec().width;
    const int height = _sim->spec().height;
    for (int py = 0; py < _image.height(); ++py) {
        // Samples the middle of each step-sized block. The last block may stick out of the level:
        // at width 1597 and step 7 it would read x 1599, so it is held at 1596.
        const int y = std::min(py * _step + _step / 2, height - 1);
        for (int px = 0; px < _image.width(); ++px)
            _image.set_pixel(px, py, sample(std::min(px * _step + _step / 2, width - 1), y));
    }
    _uploaded = false;
}

// The image reaches the GPU only when drawn, so that a minimap without a window needs no GL.
const Texture* Minimap::texture() const {
    if (_uploaded) return _texture.get();
    _uploaded = true;
    // A later setup may change the image size, which calls for a new texture; otherwise the
    // existing one is overwritten in place.
    if (_texture == nullptr || _texture->width() != _image.width() || _texture->height() != _image.height())
        _texture = std::make_unique<Texture>(_image, TextureOptions{.linear = false});
    else
        _texture->update(_image, 0, 0);
    return _texture.get();
}

bool Minimap::on_pointer(const ui::PointerEvent& event) {
    const Vec2 local = event.position - Vec2{rect().x, rect().y};
    if (event.kind == ui::PointerEvent::Kind::PRESS && event.button == ui::PointerButton::LEFT) {
        _dragging = true;
        focus_requested.emit(to_logic(local));
        return true;
    }
    if (event.kind == ui::PointerEvent::Kind::MOTION && _dragging) {
        focus_requested.emit(to_logic(local));
        return true;
    }
    if (event.kind == ui::PointerEvent::Kind::RELEASE && event.button == ui::PointerButton::LEFT &&
        _dragging) {
        _dragging = false;
        return true;
    }
    // Presses of other buttons are consumed without moving the camera; motion and releases outside
    // a drag are left unhandled.
    return event.kind == ui::PointerEvent::Kind::PRESS;
}

void Minimap::draw_self(Canvas& canvas) const {
    const Texture* image = _sim == nullptr ? nullptr : texture();
    if (image == nullptr) return;
    const FloatRect area = rect();
    canvas.fill_rect(area, BACK);
    canvas.draw_rect(area, OUTLINE_WIDTH, PaperUi::TEXT.with_alpha(0.5f));
    const Vec2 o = Vec2{area.x, area.y} + Vec2{MARGIN, MARGIN};
    const Vec2 size = map_size();
    canvas.draw_texture(*image, {o.x, o.y, size.x, size.y});
    // HUD units per logic pixel. It scales positions only; marker sizes stay fixed in HUD units,
    // so they remain visible on large levels.
    const float k = _scale / static_cast<float>(_step);
    for (const TrapSpec& trap : _sim->spec().traps) {
        const Vec2 at = o + as_vec(trap.at) * k - Vec2{2.0f, 3.0f};
        canvas.fill_rect({at.x, at.y, 4.0f, 3.0f}, TRAP);
    }
    for (const Point hatch : _sim->spec().hatches) {
        const Vec2 at = o + as_vec(hatch) * k - Vec2{3.0f, 3.0f};
        canvas.fill_rect({at.x, at.y, 6.0f, 5.0f}, HATCH);
    }
    for (const Point exit : _sim->spec().exits) {
        // The offset puts the marker's bottom edge on the exit's point, centred sideways.
        const Vec2 at = o + as_vec(exit) * k - Vec2{3.0f, 6.0f};
        canvas.fill_rect({at.x, at.y, 6.0f, 6.0f}, EXIT);
    }
    for (const Mimble& mimble : _sim->mimbles()) {
        if (mimble.removed) continue;
        // The 4 is taken off in logic pixels before scaling, so the marker is centred slightly
        // above the mimble's own y.
        const Vec2 at = o + Vec2{static_cast<float>(mimble.x), mimble.y - 4.0f} * k - Vec2{1.0f, 1.5f};
        canvas.fill_rect({at.x, at.y, 2.0f, 3.0f}, MIMBLE);
    }
    if (view_rect.w <= 0.0f || view_rect.h <= 0.0f) return;
    // The view may reach past the level, so its frame is trimmed to the map image.
    const FloatRect frame =
        cut({o.x + view_rect.x * k, o.y + view_rect.y * k, view_rect.w * k, view_rect.h * k},
            {o.x, o.y, size.x, size.y});
    if (frame.w > 0.0f && frame.h > 0.0f) canvas.draw_rect(frame, OUTLINE_WIDTH, PaperUi::ACCENT);
}

}  // namespace foldwick
