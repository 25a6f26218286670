#include "tools/ui_frame_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include <cairo.h>

namespace foldwick {

namespace {

constexpr double SHADOW_RED = 0.02;
constexpr double SHADOW_GREEN = 0.04;
constexpr double SHADOW_BLUE = 0.05;
// Torn paper shows its paler core fibres along the tear.
constexpr PaperColour FIBRE_CORE{1.0, 0.99, 0.96};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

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

void trace(cairo_t* cr, const std::vector<SheetPoint>& polygon) {
    cairo_new_path(cr);
    for (const SheetPoint& p : polygon) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

// Paper over its shadow, as premultiplied native-endian ARGB.
void store(unsigned char* pixel, const PaperColour& colour, double paper_alpha, double shade) {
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

}  // namespace

UiFramePainter::UiFramePainter(const UiFrameStyle& style)
    : _style(style),
      _noise(style.seed),
      _outline(SHADOW_MARGIN, SHADOW_MARGIN, style.width - SHADOW_MARGIN, style.height - SHADOW_MARGIN) {}

bool UiFramePainter::write_png(const std::string& path) {
    const PaperPlane sheet = coverage(edge_polygon(0.0), 0.0);
    const PaperPlane face = coverage(edge_polygon(fringe_width(), true), 0.0);
    const PaperPlane rim = coverage(edge_polygon(3.5), 1.6);
    const PaperPlane plateau = coverage(edge_polygon(_style.bevel), 0.0).blurred(1, 3);
    const PaperPlane crease = coverage(edge_polygon(_style.bevel), 0.8);
    const PaperPlane fibres_light = fibres();
    const PaperPlane fibres_dark = fibres();
    const PaperPlane shadow = sheet.blurred(static_cast<int>(_style.shadow_blur), 3);
    const PaperPlane relief = sheet.blurred(1, 2);
    const int drop = static_cast<int>(std::lround(_style.shadow_drop));
    Surface image = new_surface(CAIRO_FORMAT_ARGB32, _style.width, _style.height);
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < _style.height; ++y) {
        for (int x = 0; x < _style.width; ++x) {
            const double paper_alpha = sheet.at(x, y);
            PaperColour colour = paper_colour(x, y, face.at(x, y), paper_alpha);
            colour = colour.plus((fibres_light.at(x, y) * 0.09 - fibres_dark.at(x, y) * 0.06) * _style.fibre *
                                 face.at(x, y));
            colour = raised(colour, relief, x, y);
            if (_style.bevel > 0.0) colour = creased(colour, plateau, crease, x, y);
            colour = colour.toward(PaperColour::from_hex(_style.rim), rim.at(x, y) * _style.rim_opacity);
            const double shade = shadow.at(x, y - drop) * _style.shadow_opacity;
            store(data + y * stride + x * 4, colour, paper_alpha, shade);
        }
    }
    cairo_surface_mark_dirty(image.get());
    draw_dog_ear(image.get());
    return cairo_surface_write_to_png(image.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

double UiFramePainter::fringe_width() const { return _style.tear > 0.0 ? 0.6 + 0.35 * _style.tear : 0.0; }

// The sheet's edge, pulled inward by the torn profile and by `inset` more;
// a ragged inset wanders like the fringe of torn paper.
std::vector<SheetPoint> UiFramePainter::edge_polygon(double inset, bool ragged) const {
    const double length = _outline.length();
    std::vector<SheetPoint> polygon;
    for (double s = 0.0; s < length; s += 0.5) {
        const OutlinePoint p = _outline.point(s);
        double depth = _style.tear * edge_noise(_noise, s, length, _style.wave, 50.0);
        if (ragged) {
            depth += inset * (0.4 + 1.2 * edge_noise(_noise, s, length, _style.wave / 3.0, 90.0));
        } else {
            depth += inset;
        }
        polygon.push_back({p.at.x + p.inward.x * depth, p.at.y + p.inward.y * depth});
    }
    return polygon;
}

// The corner folded away from the sheet: everything beyond the fold line.
std::vector<SheetPoint> UiFramePainter::dog_ear_cut() const {
    const double s = SHADOW_MARGIN;
    const double right = _style.width - s;
    const double d = _style.dog_ear;
    return {{right - d - s, 0.0}, {right + s, s + d + s}, {right + s, 0.0}};
}

// Coverage of the polygon, filled, or stroked `line_width` wide; the folded corner is cut away.
PaperPlane UiFramePainter::coverage(const std::vector<SheetPoint>& polygon, double line_width) const {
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
    return PaperPlane::of_mask(mask.get());
}

// Short curved strokes scattered over the sheet, like the fibres pressed into hand-made paper.
PaperPlane UiFramePainter::fibres() {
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
        const double bend_x = -dy * bend / length;
        const double bend_y = dx * bend / length;
        cairo_move_to(cr.get(), x, y);
        cairo_curve_to(cr.get(), x + dx * 0.33 + bend_x, y + dy * 0.33 + bend_y, x + dx * 0.66 + bend_x,
                       y + dy * 0.66 + bend_y, x + dx, y + dy);
        cairo_set_line_width(cr.get(), _noise.next_between(0.35, 0.75));
        cairo_set_source_rgba(cr.get(), 0, 0, 0, _noise.next_between(0.3, 0.8));
        cairo_stroke(cr.get());
    }
    return PaperPlane::of_mask(mask.get());
}

// Paper with grain and mottling; the torn fringe between the face and the sheet's edge is paler.
PaperColour UiFramePainter::paper_colour(int x, int y, double face, double sheet) const {
    const double grain = _noise.value(x / 1.3, y / 1.3) - 0.5;
    const double mottle = _noise.fractal(x / 18.0 + 300.0, y / 18.0 + 300.0, 3) - 0.5;
    const PaperColour textured =
        PaperColour::from_hex(_style.paper).scaled(1.0 + _style.fibre * (0.06 * grain + 0.08 * mottle));
    if (sheet <= 0.0 || face >= sheet) return textured;
    return textured.toward(FIBRE_CORE, 0.55).toward(textured, face / sheet);
}

// Light falls from the top left: the sheet's rim is lit there and shaded at the bottom right.
PaperColour UiFramePainter::raised(const PaperColour& colour, const PaperPlane& relief, int x, int y) const {
    const double slope = relief.at(x + 1, y + 1) - relief.at(x - 1, y - 1);
    const double thickness = 1.0 - relief.at(x, y);
    return colour.scaled(1.0 + _style.fold * (0.3 * slope - 0.08 * thickness));
}

// The folded border slopes away from the flat middle; the crease between them catches a dark line.
PaperColour UiFramePainter::creased(const PaperColour& colour, const PaperPlane& plateau,
                                    const PaperPlane& crease, int x, int y) const {
    const double slope = plateau.at(x + 1, y + 1) - plateau.at(x - 1, y - 1);
    return colour.scaled(1.0 + _style.fold * (0.25 * slope - 0.05 * crease.at(x, y)));
}

// The corner folded down over the sheet, showing the paper's plainer back.
void UiFramePainter::draw_dog_ear(cairo_surface_t* image) const {
    if (_style.dog_ear <= 0.0) return;
    const double s = SHADOW_MARGIN;
    const double right = _style.width - s;
    const double d = _style.dog_ear;
    const SheetPoint a{right - d, s};
    const SheetPoint b{right, s + d};
    const SheetPoint tip{right - d, s + d};
    Context cr = new_context(image);
    // Three growing copies of the flap give its shadow a soft edge.
    for (int layer = 1; layer <= 3; ++layer) {
        const double shift = 0.7 * layer;
        trace(cr.get(), {a, b, {tip.x - shift * 0.5, tip.y + shift}});
        cairo_set_source_rgba(cr.get(), SHADOW_RED, SHADOW_GREEN, SHADOW_BLUE, 0.3 * _style.shadow_opacity);
        cairo_fill(cr.get());
    }
    const PaperColour near = PaperColour::from_hex(_style.paper).toward(FIBRE_CORE, 0.25);
    const PaperColour far = near.scaled(0.93);
    cairo_pattern_t* light = cairo_pattern_create_linear(right - d / 2.0, s + d / 2.0, tip.x, tip.y);
    cairo_pattern_add_color_stop_rgb(light, 0.0, near.r, near.g, near.b);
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

}  // namespace foldwick
