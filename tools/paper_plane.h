#pragma once

#include <vector>

#include <cairo.h>

namespace foldwick {

// One value per pixel over a generated frame (coverage, height or shade);
// reads outside the frame give 0.
class PaperPlane {
public:
    PaperPlane(int width, int height);
    // The coverage an A8 cairo mask holds, 0 to 1 per pixel.
    static PaperPlane of_mask(cairo_surface_t* mask);

    int width() const { return _width; }
    int height() const { return _height; }
    // The value at a pixel, 0 outside the plane.
    double at(int x, int y) const;
    // Sets the value at a pixel inside the plane.
    void set(int x, int y, double value);
    // A soft copy: `passes` box blurs of `radius` in both directions, close to a Gaussian.
    PaperPlane blurred(int radius, int passes) const;
    // The same soft copy for a plane that repeats sideways: the blur wraps around
    // the left and right edges (reads above and below still give 0).
    PaperPlane blurred_around(int radius, int passes) const;

private:
    int _width;
    int _height;
    std::vector<double> _values;

    PaperPlane box_blurred(int radius, int step_x, int step_y) const;
    PaperPlane rows_blurred_around(int radius) const;
    PaperPlane columns_blurred(int radius) const;
};

}  // namespace foldwick
