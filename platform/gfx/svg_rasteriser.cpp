/*
 * Turns an SVG, from a path or from memory, into an Image with straight-alpha bytes. Both entry
 * points check the size, let librsvg parse, then hand the handle and any error to one shared step
 * that releases them. Between those, the document is drawn onto a temporary Cairo surface, whose
 * pixels are converted only if drawing succeeded.
 */
#include "platform/gfx/svg_rasteriser.h"

#include <cstring>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace foldwick {

namespace {

// Cairo keeps premultiplied B, G, R, A words in native order; images keep straight R, G, B, A bytes.
void copy_unpremultiplied(cairo_surface_t* surface, Image& image) {
    // Cairo may hold back drawing, so it must be flushed before its memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint8_t* out = image.bytes().data();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            std::uint32_t word = 0;
            // Rows are `stride` bytes apart, which Cairo may make wider than the pixels need.
            std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            const std::uint32_t alpha = word >> 24;
            const auto straight = [alpha](std::uint32_t channel) {
                // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 +
                // 64) / 128 = 128. Alpha 0 would divide by zero, so it gives 0.
                return static_cast<std::uint8_t>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
            };
            std::uint8_t* pixel = out + (static_cast<std::size_t>(y) * image.width() + x) * 4;
            pixel[0] = straight((word >> 16) & 0xff);
            pixel[1] = straight((word >> 8) & 0xff);
            pixel[2] = straight(word & 0xff);
            pixel[3] = static_cast<std::uint8_t>(alpha);
        }
    }
}

std::optional<Image> render(RsvgHandle* handle, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(handle, context, &viewport, &error);
    if (error != nullptr) g_error_free(error);
    cairo_destroy(context);
    std::optional<Image> image;
    // Cairo reports a failed surface through its status, not a null pointer, so this must be
    // checked before the pixels are read.
    if (drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        image.emplace(width, height);
        copy_unpremultiplied(surface, *image);
    }
    cairo_surface_destroy(surface);
    return image;
}

// Takes over both `handle` and `error`, either of which may be null.
std::optional<Image> render_and_release(RsvgHandle* handle, GError* error, int width, int height) {
    if (error != nullptr) g_error_free(error);
    if (handle == nullptr) return std::nullopt;
    std::optional<Image> image = render(handle, width, height);
    g_object_unref(handle);
    return image;
}

}  // namespace

std::optional<Image> SvgRasteriser::rasterise_file(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    return render_and_release(handle, error, width, height);
}

std::optional<Image> SvgRasteriser::rasterise(std::string_view document, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error);
    return render_and_release(handle, error, width, height);
}

}  // namespace foldwick
