/*
 * Lays the clumps out in a repeating strip computed afresh from the camera on each call, so
 * update() and draw() agree on positions without sharing a list. The lasting state is _opacity,
 * keyed by a clump's place in the strip: update() moves the values towards a target found by
 * projecting simulation points to the screen, and draw() reads them.
 */
#include "view/paper_foreground.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/canvas.h"
#include "sim/level_sim.h"
#include "view/paper_art_loader.h"
#include "view/paper_camera.h"
#include "view/paper_parallax.h"

namespace foldwick {

namespace {

Vec2 size_of(const Texture& texture) {
    return {static_cast<float>(texture.width()), static_cast<float>(texture.height())};
}

// The part of a clump that hides what is behind it: without its thin sides and its sparse top.
FloatRect dense_part(const FloatRect& rect) {
    return {rect.x + rect.w * 0.08f, rect.y + rect.h * 0.1f, rect.w * 0.84f, rect.h * 0.9f};
}

}  // namespace

void PaperForeground::load_clumps(PaperArtLoader& art) {
    for (std::size_t index = 0; index < CLUMPS.size(); ++index) images[index] = art.texture(CLUMPS[index]);
}

std::vector<PaperForeground::Clump> PaperForeground::clump_rects() const {
    std::vector<Clump> clumps;
    if (camera == nullptr) return clumps;
    const Vec2 viewport = camera->viewport_size();
    // The exponent damps the zoom: at 3.2 the clumps grow by about 1.23.
    const float scale =
        viewport.y / PaperParallax::DESIGN_HEIGHT * std::pow(camera->zoom_factor, ZOOM_EXPONENT);
    // Uses the fit scale and not the pixel scale, so the zoom factor has no direct part in the
    // shift.
    const float shift = camera->focus.x * camera->fit_scale() * SCROLL_RATIO;
    const float bottom = viewport.y - camera->bottom_padding * 0.35f;
    const float period = PERIOD * scale;
    // floor() rounds down for negative values too, where a plain cast would round towards zero.
    // With shift 0, a viewport 1920 wide and a period of 3000, first is -2 and the loop covers -2
    // to 1.
    const int first = static_cast<int>(std::floor((shift - viewport.x) / period)) - 1;
    for (int k = first; k <= first + 3; ++k) {
        for (std::size_t item = 0; item < LAYOUT.size(); ++item) {
            const LayoutItem& layout = LAYOUT[item];
            const Texture* picture = images[layout.image].get();
            if (picture == nullptr) continue;
            const Vec2 size = size_of(*picture) * (scale * layout.scale);
            const float x = k * period + layout.x_offset * scale - shift + viewport.x / 2.0f - size.x / 2.0f;
            if (x >= viewport.x || x + size.x <= 0.0f) continue;
            // Item numbers stay below 100, so keys are distinct: k = -1 with item 3 gives -97.
            clumps.push_back({k * 100 + static_cast<int>(item),
                              {x, bottom - size.y, size.x, size.y},
                              layout.mirrored,
                              layout.image});
        }
    }
    return clumps;
}

void PaperForeground::update(double delta) {
    if (camera == nullptr) return;
    // A full fade from 1 to 0.28 takes 0.72 / 3, about 0.24 seconds.
    const float step = static_cast<float>(FADE_SPEED * delta);
    for (const Clump& clump : clump_rects()) {
        const float target = is_busy(clump.rect) ? HIDDEN_ALPHA : 1.0f;
        const float now = opacity(clump.key);
        // min and max stop at the target without overshooting. Clumps off screen are not visited
        // and keep their last opacity.
        _opacity[clump.key] = now < target ? std::min(now + step, target) : std::max(now - step, target);
    }
}

float PaperForeground::opacity(int key) const {
    const auto found = _opacity.find(key);
    return found == _opacity.end() ? 1.0f : found->second;
}

// Each clump leans from its foot: a shear whose top moves sideways by sway times its height.
void PaperForeground::draw(Canvas& canvas) const {
    if (!visible) return;
    for (const Clump& clump : clump_rects()) {
        const Texture& picture = *images[clump.image];
        if (!picture.is_valid()) continue;
        const double key = clump.key;
        // The key offsets the phase, so neighbours do not swing in step. The amplitudes add up to
        // at most 0.047: a clump 300 pixels high leans about 14 at its top.
        const float sway = static_cast<float>(std::sin(0.12 * time + 1.7 * key) * 0.035 +
                                              std::sin(0.31 * time + key) * 0.012);
        const Vec2 foot{clump.rect.x + clump.rect.w * 0.5f, clump.rect.y + clump.rect.h};
        const Vec2 size = size_of(picture);
        // A negative source width, starting from the right edge, mirrors the picture.
        const FloatRect source =
            clump.mirrored ? FloatRect{size.x, 0.0f, -size.x, size.y} : FloatRect{0.0f, 0.0f, size.x, size.y};
        canvas.push();
        canvas.transform(Affine(1.0f, 0.0f, -sway, 1.0f, foot.x, foot.y));
        canvas.draw_texture(picture, {-clump.rect.w * 0.5f, -clump.rect.h, clump.rect.w, clump.rect.h},
                            source, Colour{1.0f, 1.0f, 1.0f, opacity(clump.key)});
        canvas.pop();
    }
}

// Exits and hatches count just above their marked point, mimbles at their middle.
bool PaperForeground::is_busy(const FloatRect& rect) const {
    if (sim == nullptr) return false;
    const FloatRect dense = dense_part(rect);
    // The camera is used unchecked here; update() returns early when there is none.
    const auto hides = [&](Vec2 logic) { return dense.contains(camera->logic_to_screen(logic)); };
    const auto hides_marker = [&](const std::vector<Point>& points) {
        return std::any_of(points.begin(), points.end(), [&](Point point) {
            return hides({static_cast<float>(point.x), static_cast<float>(point.y) - 6.0f});
        });
    };
    if (hides_marker(sim->spec().exits) || hides_marker(sim->spec().hatches)) return true;
    return std::any_of(sim->mimbles().begin(), sim->mimbles().end(), [&](const Mimble& mimble) {
        return !mimble.removed && hides({mimble.x + 0.5f, mimble.y - 5.0f});
    });
}

}  // namespace foldwick
