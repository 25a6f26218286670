#pragma once

#include <vector>

namespace foldwick {

// One value per pixel over a generated frame (coverage, height or shade);
// reads outside the frame give 0.
class PaperPlane {
public:
    PaperPlane(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    // The value at a pixel, 0 outside the plane.
    double at(int x, int y) const;
    // Sets the value at a pixel inside the plane.
    void set(int x, int y, double value);
    // A soft copy: `passes` box blurs of `radius` in both directions, close to a Gaussian.
    PaperPlane blurred(int radius, int passes) const;

private:
    int _width;
    int _height;
    std::vector<double> _values;

    PaperPlane box_blurred(int radius, int step_x, int step_y) const;
};

}  // namespace foldwick
