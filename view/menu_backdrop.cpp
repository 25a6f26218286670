/*
 * Paints a slowly swaying paper landscape from a sky gradient, parallax layers and two full-view
 * shader passes. The constructor loads the art and sets up the camera and layers, `update` moves
 * the camera's focus and hands the shared clock to the layers and the light, and `draw` stacks the
 * parts from back to front. `set_quality` decides which of the costlier parts take part and may be
 * called again at any time.
 */
#include "view/menu_backdrop.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/packaged_data.h"
#include "platform/gfx/canvas.h"
#include "sim/sim_const.h"

namespace foldwick {
namespace {

constexpr int SKY_TEXTURE_HEIGHT = 256;

Shader load_shader(std::string_view path) { return Shader::load((PackagedData::root() / path).string()); }

Texture sky_gradient() {
    std::vector<Texture::GradientStop> stops;
    for (std::size_t index = 0; index < PaperWorld::SKY.size(); ++index)
        stops.push_back({PaperWorld::SKY_STOPS[index], PaperWorld::SKY[index]});
    // Repeating the last colour at 1.0 holds it from its own stop down to the gradient's end.
    // `SKY_STOPS` needs at least as many entries as `SKY`.
    stops.push_back({1.0f, PaperWorld::SKY.back()});
    return Texture::vertical_gradient(stops, SKY_TEXTURE_HEIGHT);
}

}  // namespace

// Members are built in the order the class declares them, so `_art` is ready when `_paper` asks it
// for a texture.
MenuBackdrop::MenuBackdrop(Log& log)
    : _art(log, PackagedData::root()),
      _sky(sky_gradient()),
      _light(load_shader(PaperWorld::LIGHT_SHADER)),
      _grain(load_shader(PaperWorld::GRAIN_SHADER)),
      _paper(_art.texture(std::string(PaperTerrain::PAPER), {true, false, true, true})) {
    _camera.top_padding = 0.0f;
    _camera.bottom_padding = 0.0f;
    _camera.setup(LEVEL_SIZE, LEVEL_SIZE * 0.5f, 1.0f);
    for (std::size_t index = 0; index < _layers.size(); ++index) {
        const PaperWorld::LayerRow& row = PaperWorld::LAYERS[index];
        const std::optional<Image> image =
            _art.image(std::string(PaperWorld::LAYER_DIR) + std::string(row.name) + ".png");
        // An image that cannot be had becomes an empty one, so the layer is still set up and the
        // indices keep matching `LAYERS`.
        _layers[index].setup(_camera, image.value_or(Image()), row.scroll_ratio, row.vertical_ratio,
                             row.zoom_exponent, row.anchor_row, row.anchor_screen, row.extend_bottom);
    }
    PaperWorld::add_sky_life(_layers.front(), _art);
    if (_paper != nullptr) _grain.set_texture("paper_tex", *_paper);
    // Comes after the paper is loaded and the layers are set up, because it reads the one and
    // changes the others.
    set_quality(2);
}

void MenuBackdrop::set_quality(int level) {
    const PaperWorld::QualityRow& row =
        PaperWorld::QUALITY[static_cast<std::size_t>(std::clamp(level, 0, 2))];
    // Without the paper texture the grain stays off at every quality level.
    _grain_visible = row.grain && _paper != nullptr;
    _light_visible = row.full_light;
    for (std::size_t index = 0; index < _layers.size(); ++index) {
        _layers[index].set_haze(row.layer_haze ? PaperWorld::LAYERS[index].haze : 0.0f);
        _layers[index].show_drifters = row.drifters;
    }
}

void MenuBackdrop::update(double delta) {
    _elapsed += delta;
    // After 22.5 seconds the sine is 1 and the focus is at x = 700 + 420 = 1120; after 67.5
    // seconds it is at 280, and after 90 it is back at 700.
    const double sway = std::sin(2.0 * std::numbers::pi * _elapsed / PERIOD);
    // Set straight, not through the camera's clamp: the imaginary level is narrower than the sway.
    _camera.focus = {LEVEL_SIZE.x * 0.5f + static_cast<float>(sway) * DRIFT, LEVEL_SIZE.y * 0.5f};
    // The layers and the light count time in simulation ticks, not seconds.
    const double ticks = _elapsed * SimConst::TICKS_PER_SECOND;
    for (PaperParallax& layer : _layers) layer.time = ticks;
    _light.set_real("time", static_cast<float>(ticks));
}

void MenuBackdrop::draw(Canvas& canvas) {
    const Vec2 viewport = _camera.viewport_size();
    canvas.draw_texture(_sky, {0.0f, 0.0f, viewport.x, viewport.y});
    for (PaperParallax& layer : _layers) layer.draw(canvas);
    if (_light_visible) draw_overlay(canvas, _light);
    if (_grain_visible) draw_overlay(canvas, _grain);
}

void MenuBackdrop::draw_overlay(Canvas& canvas, Shader& shader) {
    const Vec2 viewport = _camera.viewport_size();
    // The shader is set for this one rectangle and cleared again, so that later drawing on the
    // canvas is not affected by it.
    canvas.set_shader(&shader);
    canvas.draw_texture(_sky, {0.0f, 0.0f, viewport.x, viewport.y});
    canvas.set_shader(nullptr);
}

}  // namespace foldwick
