#include "tools/ui_frame_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include <cairo.h>

#include "tools/paper_noise.h"

namespace foldwick {

namespace {

constexpr double CORNER_RADIUS = 4.0;
constexpr double SHADOW_RED = 0.02;
constexpr double SHADOW_GREEN = 0.04;
constexpr double SHADOW_BLUE = 0.05;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct Point {
    double x;
    double y;
};

struct Rgb {
    double r;
    double g;
    double b;

    static Rgb from_hex(std::uint32_t hex) {
        return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
    }
    Rgb scaled(double factor) const { return {r * factor, g * factor, b * factor}; }
    Rgb plus(double amount) const { return {r + amount, g + amount, b + amount}; }
    Rgb toward(const Rgb& other, double share) const {
        return {r + (other.r - r) * share, g + (other.g - g) * share, b + (other.b - b) * share};
    }
};

// One channel of coverage or height over the frame, one value per pixel.
struct Plane {
    int width;
    int height;
    std::vector<double> values;

    Plane(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h, 0.0) {}
    double at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0;
        return values[static_cast<std::size_t>(y) * width + x];
    }
    double& operator()(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
};

// A point on the sheet's rounded rectangle, `s` pixels along its outline
// clockwise from the top-left, and the inward normal there.
struct OutlinePoint {
    Point at;
    Point inward;
};

class SheetOutline {
public:
    SheetOutline(double left, double top, double right, double bottom)
        : _left(left), _top(top), _right(right), _bottom(bottom) {}

    double length() const {
        return 2.0 * (_right - _left - 2.0 * CORNER_RADIUS) + 2.0 * (_bottom - _top - 2.0 * CORNER_RADIUS) +
               2.0 * std::numbers::pi * CORNER_RADIUS;
    }

    OutlinePoint point(double s) const {
        const double r = CORNER_RADIUS;
        const double across = _right - _left - 2.0 * r;
        const double down = _bottom - _top - 2.0 * r;
        const double arc = std::numbers::pi * r / 2.0;
        const struct {
            double length;
            bool straight;
            Point start;
            Point direction;
            double start_angle;
        } pieces[] = {
            {across, true, {_left + r, _top}, {1, 0}, 0},
            {arc, false, {_right - r, _top + r}, {}, -std::numbers::pi / 2},
            {down, true, {_right, _top + r}, {0, 1}, 0},
            {arc, false, {_right - r, _bottom - r}, {}, 0},
            {across, true, {_right - r, _bottom}, {-1, 0}, 0},
            {arc, false, {_left + r, _bottom - r}, {}, std::numbers::pi / 2},
            {down, true, {_left, _bottom - r}, {0, -1}, 0},
            {arc, false, {_left + r, _top + r}, {}, std::numbers::pi},
        };
        for (const auto& piece : pieces) {
            if (s <= piece.length) {
                if (piece.straight) {
                    const Point at{piece.start.x + piece.direction.x * s,
                                   piece.start.y + piece.direction.y * s};
                    return {at, {-piece.direction.y, piece.direction.x}};
                }
                const double angle = piece.start_angle + s / r;
                const Point out{std::cos(angle), std::sin(angle)};
                return {{piece.start.x + out.x * r, piece.start.y + out.y * r}, {-out.x, -out.y}};
            }
            s -= piece.length;
        }
        return point(0.0);
    }

private:
    double _left;
    double _top;
    double _right;
    double _bottom;
};

// The edge's depth profile: smooth noise read on a circle, so it closes
// without a seam where the outline starts.
double edge_noise(const PaperNoise& noise, double s, double length, double wave, double row) {
    const double angle = 2.0 * std::numbers::pi * s / length;
    const double radius = length / (2.0 * std::numbers::pi * wave);
    return noise.fractal(row + radius * std::cos(angle), row + radius * std::sin(angle), 3);
}

Surface new_surface(cairo_format_t format, int width, int height) {
    return Surface(cairo_image_surface_create(format, width, height), &cairo_surface_destroy);
}

Context new_context(cairo_surface_t* surface) { return Context(cairo_create(surface), &cairo_destroy); }

Plane read_alpha(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Plane plane(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < plane.height; ++y) {
        for (int x = 0; x < plane.width; ++x) plane(x, y) = data[y * stride + x] / 255.0;
    }
    return plane;
}

void trace(cairo_t* cr, const std::vector<Point>& polygon) {
    cairo_new_path(cr);
    for (const Point& p : polygon) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

class FrameCanvas {
public:
    explicit FrameCanvas(const UiFrameStyle& style)
        : _style(style),
          _noise(style.seed),
          _outline(UiFramePainter::SHADOW_MARGIN, UiFramePainter::SHADOW_MARGIN,
                   style.width - UiFramePainter::SHADOW_MARGIN,
                   style.height - UiFramePainter::SHADOW_MARGIN) {}

    bool write_png(const std::string& path) {
        const Plane sheet = coverage(edge_polygon(0.0), 0.0);
        const Plane face = coverage(edge_polygon(fringe_width(), true), 0.0);
        const Plane rim = coverage(edge_polygon(3.5), 1.6);
        const Plane plateau = blurred(coverage(edge_polygon(_style.bevel), 0.0), 1, 3);
        const Plane crease = coverage(edge_polygon(_style.bevel), 0.8);
        const Plane fibres_light = fibres();
        const Plane fibres_dark = fibres();
        Surface image = new_surface(CAIRO_FORMAT_ARGB32, _style.width, _style.height);
        const Plane shadow = blurred(sheet, static_cast<int>(_style.shadow_blur), 3);
        const Plane relief = blurred(sheet, 1, 2);
        const int drop = static_cast<int>(std::lround(_style.shadow_drop));
        unsigned char* data = cairo_image_surface_get_data(image.get());
        const int stride = cairo_image_surface_get_stride(image.get());
        for (int y = 0; y < _style.height; ++y) {
            for (int x = 0; x < _style.width; ++x) {
                const double paper_alpha = sheet.at(x, y);
                Rgb colour = paper_colour(x, y, face.at(x, y), paper_alpha);
                colour = colour.plus((fibres_light.at(x, y) * 0.09 - fibres_dark.at(x, y) * 0.06) *
                                     _style.fibre * face.at(x, y));
                colour = raised(colour, relief, x, y);
                if (_style.bevel > 0.0) colour = creased(colour, plateau, crease, x, y);
                colour = colour.toward(Rgb::from_hex(_style.rim), rim.at(x, y) * _style.rim_opacity);
                const double shade = shadow.at(x, y - drop) * _style.shadow_opacity;
                store(data + y * stride + x * 4, colour, paper_alpha, shade);
            }
        }
        cairo_surface_mark_dirty(image.get());
        draw_dog_ear(image.get());
        return cairo_surface_write_to_png(image.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    const UiFrameStyle& _style;
    PaperNoise _noise;
    SheetOutline _outline;

    double fringe_width() const { return _style.tear > 0.0 ? 0.6 + 0.35 * _style.tear : 0.0; }

    // The sheet's edge, pulled inward by the torn profile and by `inset` more;
    // a ragged inset wanders like the fringe of torn paper.
    std::vector<Point> edge_polygon(double inset, bool ragged = false) const {
        const double length = _outline.length();
        std::vector<Point> polygon;
        for (double s = 0.0; s < length; s += 0.5) {
            const OutlinePoint p = _outline.point(s);
            double depth = _style.tear * edge_noise(_noise, s, length, _style.wave, 50.0);
            if (ragged) {
                // The torn fringe is ragged too: a finer profile of its own.
                depth += inset * (0.4 + 1.2 * edge_noise(_noise, s, length, _style.wave / 3.0, 90.0));
            } else {
                depth += inset;
            }
            polygon.push_back({p.at.x + p.inward.x * depth, p.at.y + p.inward.y * depth});
        }
        return polygon;
    }

    // The corner folded away from the sheet: everything beyond the fold line.
    std::vector<Point> dog_ear_cut() const {
        const double s = UiFramePainter::SHADOW_MARGIN;
        const double right = _style.width - s;
        const double d = _style.dog_ear;
        return {{right - d - s, 0.0}, {right + s, s + d + s}, {right + s, 0.0}};
    }

    // Coverage of the polygon, filled, or stroked `line_width` wide; the folded corner is cut away.
    Plane coverage(const std::vector<Point>& polygon, double line_width) const {
        Surface mask = new_surface(CAIRO_FORMAT_A8, _style.width, _style.height);
        Context cr = new_context(mask.get());
        trace(cr.get(), polygon);
        if (line_width > 0.0) {
            cairo_set_line_width(cr.get(), line_width);
            cairo_stroke(cr.get());
        } else {
            cairo_fill(cr.get());
        }
        if (_style.dog_ear > 0.0) {
            cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
            trace(cr.get(), dog_ear_cut());
            cairo_fill(cr.get());
        }
        return read_alpha(mask.get());
    }

    // Short curved strokes scattered over the sheet, like the fibres pressed into hand-made paper.
    Plane fibres() {
        Surface mask = new_surface(CAIRO_FORMAT_A8, _style.width, _style.height);
        Context cr = new_context(mask.get());
        cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
        const double area = static_cast<double>(_style.width) * _style.height;
        const int count = static_cast<int>(area / 35.0);
        for (int i = 0; i < count; ++i) {
            const double x = _noise.next_between(0.0, _style.width);
            const double y = _noise.next_between(0.0, _style.height);
            const double angle = _noise.next_between(0.0, 2.0 * std::numbers::pi);
            const double length = _noise.next_between(3.0, 11.0);
            const double bend = _noise.next_between(-2.0, 2.0);
            const double dx = std::cos(angle) * length;
            const double dy = std::sin(angle) * length;
            cairo_move_to(cr.get(), x, y);
            cairo_curve_to(cr.get(), x + dx * 0.33 - dy * bend / length, y + dy * 0.33 + dx * bend / length,
                           x + dx * 0.66 - dy * bend / length, y + dy * 0.66 + dx * bend / length, x + dx,
                           y + dy);
            cairo_set_line_width(cr.get(), _noise.next_between(0.35, 0.75));
            cairo_set_source_rgba(cr.get(), 0, 0, 0, _noise.next_between(0.3, 0.8));
            cairo_stroke(cr.get());
        }
        return read_alpha(mask.get());
    }

    // Paper with grain and mottling; the torn fringe between the face and the sheet's edge is paler.
    Rgb paper_colour(int x, int y, double face, double sheet) const {
        const Rgb base = Rgb::from_hex(_style.paper);
        const double grain = _noise.value(x / 1.3, y / 1.3) - 0.5;
        const double mottle = _noise.fractal(x / 18.0 + 300.0, y / 18.0 + 300.0, 3) - 0.5;
        const Rgb textured = base.scaled(1.0 + _style.fibre * (0.06 * grain + 0.08 * mottle));
        if (sheet <= 0.0 || face >= sheet) return textured;
        const Rgb fringe = textured.toward({1.0, 0.99, 0.96}, 0.55);
        return fringe.toward(textured, face / sheet);
    }

    // Light falls from the top left: the sheet's rim is lit there and shaded at the bottom right.
    Rgb raised(const Rgb& colour, const Plane& relief, int x, int y) const {
        const double slope = relief.at(x + 1, y + 1) - relief.at(x - 1, y - 1);
        const double thickness = 1.0 - relief.at(x, y);
        return colour.scaled(1.0 + _style.fold * (0.3 * slope - 0.08 * thickness));
    }

    // The folded border slopes away from the flat middle; the crease between them catches a dark line.
    Rgb creased(const Rgb& colour, const Plane& plateau, const Plane& crease, int x, int y) const {
        const double slope = plateau.at(x + 1, y + 1) - plateau.at(x - 1, y - 1);
        return colour.scaled(1.0 + _style.fold * (0.25 * slope - 0.05 * crease.at(x, y)));
    }

    static Plane blurred(const Plane& source, int radius, int passes) {
        Plane plane = source;
        for (int pass = 0; pass < passes; ++pass) {
            plane = box_blur(plane, radius, 1, 0);
            plane = box_blur(plane, radius, 0, 1);
        }
        return plane;
    }

    static Plane box_blur(const Plane& source, int radius, int step_x, int step_y) {
        Plane out(source.width, source.height);
        const double span = 2.0 * radius + 1.0;
        for (int y = 0; y < source.height; ++y) {
            for (int x = 0; x < source.width; ++x) {
                double sum = 0.0;
                for (int k = -radius; k <= radius; ++k) sum += source.at(x + k * step_x, y + k * step_y);
                out(x, y) = sum / span;
            }
        }
        return out;
    }

    // Paper over its shadow, as premultiplied native-endian ARGB.
    static void store(unsigned char* pixel, const Rgb& colour, double paper_alpha, double shade) {
        const double alpha = paper_alpha + shade * (1.0 - paper_alpha);
        const double under = shade * (1.0 - paper_alpha);
        const auto channel = [](double value) {
            return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
        };
        // Premultiplied channels may never exceed the alpha, so the paper's colour is clamped first.
        const auto premultiplied = [&](double paper, double shadow) {
            return channel(std::clamp(paper, 0.0, 1.0) * paper_alpha + shadow * under);
        };
        const std::uint32_t argb = channel(alpha) << 24 | premultiplied(colour.r, SHADOW_RED) << 16 |
                                   premultiplied(colour.g, SHADOW_GREEN) << 8 |
                                   premultiplied(colour.b, SHADOW_BLUE);
        *reinterpret_cast<std::uint32_t*>(pixel) = argb;
    }

    // The corner folded down over the sheet, showing the paper's plainer back.
    void draw_dog_ear(cairo_surface_t* image) const {
        if (_style.dog_ear <= 0.0) return;
        const double s = UiFramePainter::SHADOW_MARGIN;
        const double right = _style.width - s;
        const double d = _style.dog_ear;
        const Point a{right - d, s};
        const Point b{right, s + d};
        const Point tip{right - d, s + d};
        Context cr = new_context(image);
        for (int layer = 1; layer <= 3; ++layer) {
            const double shift = 0.7 * layer;
            trace(cr.get(), {a, b, {tip.x - shift * 0.5, tip.y + shift}});
            cairo_set_source_rgba(cr.get(), SHADOW_RED, SHADOW_GREEN, SHADOW_BLUE,
                                  0.09 * _style.shadow_opacity / 0.3);
            cairo_fill(cr.get());
        }
        const Rgb back = Rgb::from_hex(_style.paper).toward({1.0, 0.99, 0.96}, 0.25);
        cairo_pattern_t* light = cairo_pattern_create_linear(right - d / 2.0, s + d / 2.0, tip.x, tip.y);
        cairo_pattern_add_color_stop_rgb(light, 0.0, back.r, back.g, back.b);
        const Rgb far = back.scaled(0.93);
        cairo_pattern_add_color_stop_rgb(light, 1.0, far.r, far.g, far.b);
        trace(cr.get(), {a, b, tip});
        cairo_set_source(cr.get(), light);
        cairo_fill(cr.get());
        cairo_pattern_destroy(light);
        cairo_move_to(cr.get(), a.x, a.y);
        cairo_line_to(cr.get(), b.x, b.y);
        cairo_set_line_width(cr.get(), 0.8);
        cairo_set_source_rgba(cr.get(), 1.0, 1.0, 1.0, 0.6);
        cairo_stroke(cr.get());
    }
};

}  // namespace

bool UiFramePainter::write_png(const UiFrameStyle& style, const std::string& path) {
    return FrameCanvas(style).write_png(path);
}

}  // namespace foldwick
