#include "tools/paper_plane.h"

#include <cstddef>

namespace foldwick {

PaperPlane::PaperPlane(int width, int height)
    : _width(width), _height(height), _values(static_cast<std::size_t>(width) * height, 0.0) {}

double PaperPlane::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0.0;
    return _values[static_cast<std::size_t>(y) * _width + x];
}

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

}  // namespace foldwick
