/*
 * Paints two square images that repeat without a seam. Each is a function from pixel to colour,
 * which one helper evaluates row by row and packs into a cairo surface. Seams are avoided in two
 * ways: the noise is asked to repeat after a whole number of cells, and drawn strokes are copied
 * one tile away in each direction. The seeds are fixed, and the strokes take their numbers from
 * the noise in drawing order.
 */
#include "tools/paper_textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/paper_noise.h"

namespace foldwick {

namespace {

constexpr int N = PaperTextures::SIZE;

using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The clamp keeps an overshoot from spilling into the neighbouring channel when the bytes are
// shifted together; 0.5 gives 127.5, which rounds to 128.
std::uint32_t byte(double value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

CardCanvas::Surface opaque(const auto& shade) {
    CardCanvas::Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, N, N), &cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const PaperColour c = shade(x, y);
            *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4) =
                0xff000000U | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
        }
    }
    cairo_surface_mark_dirty(image.get());
    return image;
}

// Fibre strokes drawn nine times, shifted by the tile size, so that they wrap both ways.
PaperPlane fibres(PaperNoise& noise, int count) {
    CardCanvas::Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, N, N), &cairo_surface_destroy);
    Context cr(cairo_create(mask.get()), &cairo_destroy);
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        // Seven numbers are drawn per fibre; adding or swapping a draw changes this fibre and
        // those after it.
        const double x = noise.next_between(0.0, N);
        const double y = noise.next_between(0.0, N);
        const double angle = noise.next_between(0.0, 2.0 * std::numbers::pi);
        const double length = noise.next_between(5.0, 18.0);
        const double bend = noise.next_between(-3.0, 3.0);
        const double width = noise.next_between(0.4, 1.0);
        const double strength = noise.next_between(0.3, 1.0);
        const double dx = std::cos(angle) * length;
        const double dy = std::sin(angle) * length;
        for (int sx = -1; sx <= 1; ++sx) {
            for (int sy = -1; sy <= 1; ++sy) {
                const double ox = x + sx * N;
                const double oy = y + sy * N;
                cairo_move_to(cr.get(), ox, oy);
                // (-dy, dx) / length is a unit vector across the fibre, so both control points sit
                // bend pixels to one side and the curve bulges by three quarters of that.
                cairo_curve_to(cr.get(), ox + dx * 0.33 - dy * bend / length,
                               oy + dy * 0.33 + dx * bend / length, ox + dx * 0.66 - dy * bend / length,
                               oy + dy * 0.66 + dx * bend / length, ox + dx, oy + dy);
                cairo_set_line_width(cr.get(), width);
                cairo_set_source_rgba(cr.get(), 0, 0, 0, strength);
                cairo_stroke(cr.get());
            }
        }
    }
    return PaperPlane::of_mask(mask.get());
}

}  // namespace

CardCanvas::Surface PaperTextures::fibre() {
    PaperNoise noise(2026);
    const PaperPlane light = fibres(noise, 700);
    // This continues the stream the light fibres used, so changing their count changes the dark
    // ones too.
    const PaperPlane dark = fibres(noise, 420);
    return opaque([&](int x, int y) {
        const double grain = noise.tiled(x / 2.0, y / 2.0, N / 2, N / 2) - 0.5;
        // The tile must hold whole cells for the pattern to close: 256 / 32 gives 8.
        const double mottle = noise.tiled_fractal(x / 32.0, y / 32.0, N / 32, N / 32, 3) - 0.5;
        const double v = 0.5 + 0.09 * grain + 0.12 * mottle + 0.16 * light.at(x, y) - 0.12 * dark.at(x, y);
        return PaperColour{v, v, v};
    });
}

CardCanvas::Surface PaperTextures::smooth_noise() {
    const PaperNoise red(61);
    const PaperNoise green(62);
    const PaperNoise blue(63);
    // Fractal value noise bunches near its middle; stretching it uses the whole range.
    const auto spread = [](double v) { return 0.5 + (v - 0.5) * 2.6; };
    // A noise value of 0.6 spreads to 0.76; those below about 0.31 or above 0.69 leave the range
    // and are clamped in byte.
    return opaque([&](int x, int y) {
        return PaperColour{spread(red.tiled_fractal(x / 64.0, y / 64.0, N / 64, N / 64, 3)),
                           spread(green.tiled_fractal(x / 32.0, y / 32.0, N / 32, N / 32, 3)),
                           spread(blue.tiled_fractal(x / 16.0, y / 16.0, N / 16, N / 16, 3))};
    });
}

}  // namespace foldwick
