/*
 * Holds a grid of numbers and blurs it, either with nothing around it (blurred) or as if its left
 * and right edges were joined (blurred_around). Both take a mean sideways and then down in each
 * pass, and each step writes a new plane, so it never reads its own results. Cells outside the
 * plane read as 0, which pulls values down near an edge that is not joined.
 */
#include "tools/paper_plane.h"

#include <cstddef>

namespace foldwick {

PaperPlane::PaperPlane(int width, int height)
    : _width(width), _height(height), _values(static_cast<std::size_t>(width) * height, 0.0) {}

double PaperPlane::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0.0;
    return _values[static_cast<std::size_t>(y) * _width + x];
}

// The mask must hold one byte a pixel, as A8 does. The flush finishes pending drawing before the
// bytes are read, and rows lie stride bytes apart, which can be more than the width.
PaperPlane PaperPlane::of_mask(cairo_surface_t* mask) {
    cairo_surface_flush(mask);
    PaperPlane plane(cairo_image_surface_get_width(mask), cairo_image_surface_get_height(mask));
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < plane.height(); ++y) {
        for (int x = 0; x < plane.width(); ++x) plane.set(x, y, data[y * stride + x] / 255.0);
    }
    return plane;
}

// Unlike at, this checks no range, so x and y must lie inside the plane.
void PaperPlane::set(int x, int y, double value) {
    _values[static_cast<std::size_t>(y) * _width + x] = value;
}

PaperPlane PaperPlane::blurred(int radius, int passes) const {
    PaperPlane plane = *this;
    for (int pass = 0; pass < passes; ++pass) {
        plane = plane.box_blurred(radius, 1, 0).box_blurred(radius, 0, 1);
    }
    return plane;
}

PaperPlane PaperPlane::box_blurred(int radius, int step_x, int step_y) const {
    PaperPlane out(_width, _height);
    // Cells outside the plane count in the divisor too: in a row of ones with radius 2, x 0 gets 3
    // / 5 = 0.6.
    const double span = 2.0 * radius + 1.0;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            double sum = 0.0;
            for (int k = -radius; k <= radius; ++k) sum += at(x + k * step_x, y + k * step_y);
            out.set(x, y, sum / span);
        }
    }
    return out;
}

PaperPlane PaperPlane::blurred_around(int radius, int passes) const {
    PaperPlane plane = *this;
    for (int pass = 0; pass < passes; ++pass)
        plane = plane.rows_blurred_around(radius).columns_blurred(radius);
    return plane;
}

// Running sums keep wide blurs of whole layer images cheap.
PaperPlane PaperPlane::rows_blurred_around(int radius) const {
    PaperPlane out(_width, _height);
    const double span = 2.0 * radius + 1.0;
    const auto wrapped = [this](int y, int x) { return at(((x % _width) + _width) % _width, y); };
    for (int y = 0; y < _height; ++y) {
        double sum = 0.0;
        for (int k = -radius; k <= radius; ++k) sum += wrapped(y, k);
        for (int x = 0; x < _width; ++x) {
            out.set(x, y, sum / span);
            // Moves the window on to x + 1: with radius 2 at x 5, cell 8 comes in and cell 3 drops
            // out.
            sum += wrapped(y, x + radius + 1) - wrapped(y, x - radius);
        }
    }
    return out;
}

// Row by row, with a running sum per column, so the reads stay in memory order.
PaperPlane PaperPlane::columns_blurred(int radius) const {
    PaperPlane out(_width, _height);
    const double span = 2.0 * radius + 1.0;
    std::vector<double> sums(_width, 0.0);
    // Fills each column's window for row 0, where the rows above the plane add 0.
    for (int k = -radius; k <= radius; ++k) {
        for (int x = 0; x < _width; ++x) sums[x] += at(x, k);
    }
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            out.set(x, y, sums[x] / span);
            sums[x] += at(x, y + radius + 1) - at(x, y - radius);
        }
    }
    return out;
}

}  // namespace foldwick
