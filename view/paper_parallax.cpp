#include "view/paper_parallax.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/core/packaged_data.h"
#include "platform/gfx/canvas.h"
#include "view/paper_art_loader.h"
#include "view/paper_camera.h"

namespace foldwick {

namespace {

// The frames a flapping drifter steps through.
constexpr std::array<int, 4> FLAP_SEQUENCE = {0, 1, 2, 1};

double positive_modulo(double value, double divisor) {
    const double rest = std::fmod(value, divisor);
    return rest < 0.0 ? rest + divisor : rest;
}

// Calls `draw(x)` for the left edge of every repeat of a tile `width` wide placed at `origin_x` that reaches
// the screen, from the one covering its left edge to the one past its right.
template <typename Draw>
void each_tile(float origin_x, float width, float viewport_width, Draw draw) {
    if (!(width > 0.0f) || !std::isfinite(origin_x)) return;
    for (float x = origin_x + std::floor(-origin_x / width) * width; x < viewport_width; x += width) draw(x);
}

// Draws the rows of `dest` between screen heights `top` and `bottom`, with the matching rows of `source`.
void draw_rows(Canvas& canvas, const Texture& texture, const FloatRect& dest, const FloatRect& source,
               float top, float bottom) {
    const float from = std::max(dest.y, top);
    const float to = std::min(dest.y + dest.h, bottom);
    if (to <= from || dest.h <= 0.0f) return;
    const float texels_per_pixel = source.h / dest.h;
    canvas.draw_texture(texture, FloatRect{dest.x, from, dest.w, to - from},
                        FloatRect{source.x, source.y + (from - dest.y) * texels_per_pixel, source.w,
                                  (to - from) * texels_per_pixel});
}

bool row_has(const Image& image, int y, bool (*test)(std::uint8_t alpha)) {
    for (int x = 0; x < image.width(); ++x) {
        if (test(image.bytes()[(static_cast<std::size_t>(y) * image.width() + x) * 4 + 3])) return true;
    }
    return false;
}

}  // namespace

void PaperParallax::setup(const PaperCamera& layer_camera, const Image& image, float scroll, float vertical,
                          float exponent, float row, float screen, bool extend) {
    camera = &layer_camera;
    scroll_ratio = scroll;
    vertical_ratio = vertical;
    zoom_exponent = exponent;
    anchor_row = row;
    anchor_screen = screen;
    extend_bottom = extend;
    set_image(image);
}

void PaperParallax::set_image(const Image& image) {
    if (image.is_empty())
        _texture.reset();
    else
        _texture.emplace(image, PaperArtLoader::ART_OPTIONS);
    int top = 0;
    while (top < image.height() && !row_has(image, top, [](std::uint8_t alpha) { return alpha > 0; })) ++top;
    int opaque = image.height();
    while (opaque > 0 && !row_has(image, opaque - 1, [](std::uint8_t alpha) { return alpha < 255; }))
        --opaque;
    _content_top = static_cast<float>(top);
    _opaque_from = static_cast<float>(opaque);
}

float PaperParallax::hidden_from() const {
    if (!extend_bottom || !_texture || _opaque_from >= image_size().y) return UNBOUNDED;
    // Filtering blends the first opaque row with the one above it.
    return texture_to_screen({0.0f, _opaque_from + 1.0f}).y;
}

void PaperParallax::set_haze(float haze) {
    _haze = haze;
    _shader.set_real("haze", haze);
}

void PaperParallax::set_haze_colour(Colour colour) {
    _haze_colour = colour;
    _shader.set_vec3("haze_colour", colour.r, colour.g, colour.b);
}

float PaperParallax::layer_scale() const { return placement().scale; }

Vec2 PaperParallax::texture_to_screen(Vec2 point) const {
    const Placement place = placement();
    return place.origin + point * place.scale;
}

FloatRect PaperParallax::covered_rect() const {
    const Placement place = placement();
    const float top = place.origin.y;
    float bottom = top + image_size().y * place.scale;
    if (extend_bottom) bottom = std::max(bottom, place.viewport.y + 4.0f);
    return {-UNBOUNDED, top, 2.0f * UNBOUNDED, bottom - top};
}

Vec2 PaperParallax::drifter_position(const Drifter& drifter) const {
    const double tile = std::max(image_size().x, 1.0f);
    const double x = positive_modulo(drifter.pos.x + drifter.speed * time, tile);
    const double y =
        drifter.pos.y + std::sin(0.11 * time + 2.0 * std::numbers::pi * drifter.phase) * drifter.bob;
    return {static_cast<float>(x), static_cast<float>(y)};
}

int PaperParallax::drifter_frame(const Drifter& drifter) const {
    if (drifter.flap <= 0.0) return 0;
    const auto step = static_cast<long long>(std::floor(time / drifter.flap + 4.0 * drifter.phase));
    return FLAP_SEQUENCE[static_cast<std::size_t>(positive_modulo(static_cast<double>(step), 4.0))];
}

Vec2 PaperParallax::image_size() const {
    if (!_texture) return {};
    return {static_cast<float>(_texture->width()), static_cast<float>(_texture->height())};
}

void PaperParallax::draw(Canvas& canvas, float hidden_below) {
    if (camera == nullptr || !_texture || !_texture->is_valid()) return;
    build_shader();
    const Placement place = placement();
    canvas.set_shader(&_shader);
    draw_tiles(canvas, place, hidden_below);
    if (show_drifters) draw_drifters(canvas, place);
    if (extend_bottom) draw_extension(canvas, place, hidden_below);
    canvas.set_shader(nullptr);
}

// Built at the first drawing, when a GL context is sure to be current; a shader that fails to build leaves
// the built-in one drawing the layer without haze.
void PaperParallax::build_shader() {
    if (_is_shader_built) return;
    _is_shader_built = true;
    _shader = Shader::load((PackagedData::root() / SHADER_PATH).string());
    set_haze(_haze);
    set_haze_colour(_haze_colour);
}

// The picture point (focus x, focus y) sits at the play area's centre: sideways it follows the camera's
// focus by the scroll ratio, and vertically the anchor row sits at its screen fraction while the level is
// vertically centred, shifted by the vertical ratio of the camera's offset from that middle.
PaperParallax::Placement PaperParallax::placement() const {
    if (camera == nullptr) return {};
    const Vec2 viewport = camera->viewport_size();
    const Vec2 centre = camera->screen_center();
    const float fit = camera->fit_scale();
    const float base = viewport.y / DESIGN_HEIGHT;
    const float scale = base * std::pow(camera->zoom_factor, zoom_exponent);
    const Vec2 focus{camera->focus.x * fit * scroll_ratio / base,
                     anchor_row - (anchor_screen * viewport.y - centre.y) / base +
                         (camera->focus.y - camera->level_size.y / 2.0f) * fit * vertical_ratio / base};
    return {centre - focus * scale, scale, viewport};
}

// Only the rows from the first with anything in them down to where the layers in front hide the rest.
void PaperParallax::draw_tiles(Canvas& canvas, const Placement& place, float hidden_below) const {
    const Vec2 picture = image_size();
    const Vec2 size = picture * place.scale;
    const float top = std::max(place.origin.y + _content_top * place.scale, 0.0f);
    const float bottom = std::min(place.viewport.y, hidden_below);
    each_tile(place.origin.x, size.x, place.viewport.x, [&](float x) {
        draw_rows(canvas, *_texture, {x, place.origin.y, size.x, size.y}, {0.0f, 0.0f, picture.x, picture.y},
                  top, bottom);
    });
}

void PaperParallax::draw_drifters(Canvas& canvas, const Placement& place) const {
    for (const Drifter& drifter : drifters) draw_drifter(canvas, place, drifter);
}

// Copies one repeat apart, from just left of the screen to just right of it, so a drifter leaving the
// picture's right edge comes in again at its left.
void PaperParallax::draw_drifter(Canvas& canvas, const Placement& place, const Drifter& drifter) const {
    if (drifter.frames.empty()) return;
    const std::size_t frame = std::min<std::size_t>(drifter_frame(drifter), drifter.frames.size() - 1);
    const Texture* picture = drifter.frames[frame].get();
    if (picture == nullptr || !picture->is_valid()) return;
    const float tile = image_size().x;
    const Vec2 position = drifter_position(drifter);
    const Vec2 size = Vec2{static_cast<float>(picture->width()), static_cast<float>(picture->height())} *
                      (drifter.scale * place.scale);
    const int first = static_cast<int>(std::floor((-place.origin.x / place.scale - position.x) / tile)) - 1;
    const int count = static_cast<int>(place.viewport.x / (tile * place.scale));
    for (int copy = first; copy <= first + count + 2; ++copy) {
        const Vec2 at = place.origin +
                        (position + Vec2{copy * tile, 0.0f} - drifter.anchor * drifter.scale) * place.scale;
        if (at.x + size.x <= 0.0f || at.x >= place.viewport.x) continue;
        canvas.draw_texture(*picture, {at.x, at.y, size.x, size.y});
    }
}

// The row second from the bottom, sampled at its centre so neither neighbour bleeds in, stretched from just
// inside the picture's bottom to past the screen's.
void PaperParallax::draw_extension(Canvas& canvas, const Placement& place, float hidden_below) const {
    const Vec2 picture = image_size();
    const Vec2 size = picture * place.scale;
    const float bottom = place.origin.y + size.y;
    if (bottom >= place.viewport.y + 2.0f || picture.y < 2.0f) return;
    const FloatRect row{0.0f, picture.y - 1.5f, picture.x, 0.0f};
    const float top = std::max(bottom - 1.0f, -1.0f);
    const float height = std::min(place.viewport.y + 3.0f, hidden_below) - top;
    if (height <= 0.0f) return;
    each_tile(place.origin.x, size.x, place.viewport.x, [&](float x) {
        canvas.draw_texture(*_texture, {x, top, size.x, height}, row);
    });
}

}  // namespace foldwick
