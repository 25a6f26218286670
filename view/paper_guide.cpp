/*
 * Draws the signs that lead the player to the level's exits, placed afresh from the camera at each
 * drawing. `setup` copies the exits and resets the two switches, `update` only advances the clock
 * behind the bobbing, and `draw` loads the art on first use before choosing what to show. A
 * positive `exit_tag` brings up the tags and also makes `arrow_position` return none, so tags and
 * badge do not appear together. Without a camera nothing is loaded or drawn.
 */
#include "view/paper_guide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/packaged_data.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "platform/text/font.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/texture_style_box.h"
#include "ui/paper_ui.h"
#include "view/paper_camera.h"

namespace foldwick {

namespace {

// In radians per second: one full bob takes 2π / 4, about 1.57 seconds.
constexpr float BOB_SPEED = 4.0f;
constexpr int BADGE_SEGMENTS = 48;

Vec2 to_vec(Point point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

Colour faded(Colour colour, float opacity) { return colour.with_alpha(colour.a * opacity); }

void draw_pointer(Canvas& canvas, const std::array<Vec2, 3>& corners, float line, float opacity) {
    canvas.fill_polygon(corners, faded(PaperUi::ACCENT, opacity));
    canvas.draw_polyline(corners, line, faded(PaperUi::INK, opacity), true);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// `TextRenderer` and `Texture`, and a `unique_ptr` needs the complete type to delete what it owns.
PaperGuide::PaperGuide() = default;
PaperGuide::~PaperGuide() = default;

void PaperGuide::setup(std::span<const Point> level_exits) {
    _exits.assign(level_exits.begin(), level_exits.end());
    exit_tag = 0.0f;
    edge_arrow = true;
}

void PaperGuide::update(float delta) { _time += delta; }

FloatRect PaperGuide::play_rect() const {
    if (camera == nullptr) return {};
    return {0.0f, camera->top_padding, camera->viewport_size().x, camera->usable_height()};
}

// Picks the exit nearest the area's centre, then pulls that point along the line to the centre
// until it lies within the margin.
std::optional<Vec2> PaperGuide::arrow_position() const {
    if (!edge_arrow || exit_tag > 0.0f || _exits.empty() || camera == nullptr) return std::nullopt;
    const FloatRect area = play_rect();
    const Vec2 centre = area.centre();
    std::optional<Vec2> nearest;
    float best = std::numeric_limits<float>::infinity();
    for (const Point exit : _exits) {
        const Vec2 point = camera->logic_to_screen(to_vec(exit) - Vec2{0.0f, EXIT_HEIGHT * 0.5f});
        // One visible exit is enough to drop the arrow, even if a nearer one was found before it.
        if (area.contains(point)) return std::nullopt;
        const Vec2 d = point - centre;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < best) {
            best = distance;
            nearest = point;
        }
    }
    const float margin = EDGE_MARGIN * ui_scale;
    // Clamped at zero so that an area smaller than two margins puts the badge at its centre
    // instead of flipping it to the opposite side.
    const Vec2 half{std::max(area.w * 0.5f - margin, 0.0f), std::max(area.h * 0.5f - margin, 0.0f)};
    const Vec2 d = *nearest - centre;
    // `t` is the share of `d` at which the first inset edge is met. With a 1000 by 600 area at
    // scale 1, `half` is (448, 248); for `d` = (1000, 100) the shares are 0.448 and 2.48, so the
    // badge sits at (448, 44.8) from the centre. A near-zero component is skipped to avoid
    // dividing by it.
    float t = std::numeric_limits<float>::infinity();
    if (std::abs(d.x) > 0.001f) t = std::min(t, half.x / std::abs(d.x));
    if (std::abs(d.y) > 0.001f) t = std::min(t, half.y / std::abs(d.y));
    return centre + d * std::min(t, 1.0f);
}

void PaperGuide::load_art() {
    if (_art_tried) return;
    // Set before loading, so missing art is not looked for again in every frame.
    _art_tried = true;
    _font = PaperUi::font();
    if (_font != nullptr) _text = std::make_unique<TextRenderer>(*_font);
    _box = PaperUi::paper("label", 12.0f);
    if (const std::optional<Image> image = Image::load((PackagedData::root() / EXIT).string()))
        _exit_image = std::make_unique<Texture>(*image, TextureOptions{.linear = true, .mipmaps = true});
}

void PaperGuide::draw(Canvas& canvas) {
    if (camera == nullptr) return;
    load_art();
    if (exit_tag > 0.0f)
        for (const Point exit : _exits) draw_tag(canvas, exit);
    if (const std::optional<Vec2> at = arrow_position()) draw_badge(canvas, *at);
}

void PaperGuide::draw_tag(Canvas& canvas, Point exit) {
    if (_text == nullptr) return;
    const float k = ui_scale;
    const float alpha = opacity();
    const Vec2 roof = camera->logic_to_screen(to_vec(exit) + TAG_POINT);
    const float bob = std::sin(_time * BOB_SPEED) * 6.0f * k;
    const float size = std::round(TAG_FONT_SIZE * k);
    const LineMetrics metrics = _font->line_metrics(size);
    const Vec2 text_size{_font->measure(TAG_TEXT, size), metrics.ascent + metrics.descent};
    const Vec2 pad = Vec2{22.0f, 10.0f} * k;
    const Vec2 box = text_size + pad * 2.0f;
    const Vec2 arrow = Vec2{20.0f, 34.0f} * k;
    Vec2 tip = roof + Vec2{0.0f, -4.0f * k + bob};
    // Holds the top of the box at least 10 scaled pixels below the top of the play area, even when
    // the exit's roof is higher up.
    tip.y = std::max(tip.y, play_rect().y + 10.0f * k + box.y + arrow.y - 4.0f * k);
    draw_pointer(canvas, {tip, tip + Vec2{-arrow.x, -arrow.y}, tip + Vec2{arrow.x, -arrow.y}}, 3.0f * k,
                 alpha);
    // The box reaches 4 scaled pixels over the pointer's flat top, and being drawn later it hides
    // that seam.
    const Vec2 top_left = tip - Vec2{box.x * 0.5f, box.y + arrow.y - 4.0f * k};
    if (_box != nullptr) {
        _box->modulate = Colour{1.0f, 1.0f, 1.0f, alpha};
        _box->draw(canvas, {top_left.x, top_left.y, box.x, box.y});
    }
    _text->draw_line(canvas, TAG_TEXT, top_left + Vec2{pad.x, pad.y + metrics.ascent}, size,
                     faded(PaperUi::INK, alpha));
}

void PaperGuide::draw_badge(Canvas& canvas, Vec2 at) {
    const float k = ui_scale;
    const float r = BADGE_RADIUS * k;
    const Vec2 from_centre = at - play_rect().centre();
    const float length = std::hypot(from_centre.x, from_centre.y);
    // `u` points outwards from the centre and `v` across it; at the exact centre there is no
    // direction, so right is used instead of dividing by zero.
    const Vec2 u = length > 0.0f ? from_centre * (1.0f / length) : Vec2{1.0f, 0.0f};
    const Vec2 v{-u.y, u.x};
    const Vec2 a = at + u * (std::sin(_time * BOB_SPEED) * 4.0f * k);
    canvas.fill_circle(a + Vec2{0.0f, 3.0f * k}, r + 2.0f, Colour{0.0f, 0.0f, 0.0f, 0.18f});
    // The base corners lie about 0.69 r from the middle, so the disc drawn next covers them and
    // only the tip, out to 1.6 r, shows.
    draw_pointer(
        canvas,
        {a + u * (1.6f * r), a + u * (0.3f * r) + v * (0.62f * r), a + u * (0.3f * r) - v * (0.62f * r)},
        3.0f * k, 1.0f);
    canvas.fill_circle(a, r, PAPER);
    std::array<Vec2, BADGE_SEGMENTS> rim;
    for (int index = 0; index < BADGE_SEGMENTS; ++index) {
        const float angle = index * 2.0f * std::numbers::pi_v<float> / BADGE_SEGMENTS;
        rim[index] = a + Vec2{std::cos(angle), std::sin(angle)} * r;
    }
    canvas.draw_polyline(rim, 3.0f * k, PaperUi::INK, true);
    if (_exit_image == nullptr || !_exit_image->is_valid()) return;
    const float height = 1.35f * r;
    const Vec2 image_size{static_cast<float>(_exit_image->width()),
                          static_cast<float>(_exit_image->height())};
    const float width = image_size.y > 0.0f ? height * image_size.x / image_size.y : height;
    const Vec2 centre = a + Vec2{0.0f, 1.0f};
    canvas.draw_texture(*_exit_image, {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height});
}

}  // namespace foldwick
