/*
 * Builds the interface icons as SVG text. Small helpers turn numbers into path data and path data
 * into elements without colour, and the icon tables group those elements into layers that each
 * name a paint. UiIconSet::icons joins the tables into one list; UiIconSet::svg wraps an icon's
 * layers in coloured groups. Because shapes carry no colour, svg can draw a solid icon three times
 * from the same text: as a shadow, in its own colours and as a highlight.
 */
#include "tools/ui_icon_set.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace foldwick {

namespace {

const std::string INK = "#15333a";
const std::string ACCENT = "#e9a84e";
const std::string SHADOW = "#0a1a1d";
const std::string LIGHT = "#ffffff";

// Joins text pieces by appending; chains of `+` on literals trip a false
// overlap warning in the compiler's string code.
template <typename... Pieces>
std::string cat(const Pieces&... pieces) {
    // Pieces must be text: appending a double to a string would compile but add a single
    // character, so coordinates go through number() first.
    std::string out;
    ((out += pieces), ...);
    return out;
}

// Coordinates with at most two decimals and no trailing zeros keep the files small and stable.
std::string number(double value) {
    char text[32];
    // Without the zero case, -0.001 would print as -0.00 and be trimmed to -0.
    std::snprintf(text, sizeof text, "%.2f", std::abs(value) < 0.005 ? 0.0 : value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    // The point stops the stripping of zeros, so 100.00 becomes 100 and not 1, while 7.50 becomes
    // 7.5.
    if (out.back() == '.') out.pop_back();
    return out;
}

std::string point(double x, double y) { return cat(number(x), " ", number(y)); }

std::string polar(double cx, double cy, double radius, double degrees) {
    // SVG's y axis points down, so growing degrees turn clockwise and -90 is straight up.
    const double angle = degrees * std::numbers::pi / 180.0;
    return point(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
}

std::string path(const std::string& d, const std::string& extra = "") {
    return cat("<path d=\"", d, "\"", extra.empty() ? "" : " ", extra, "/>");
}

// A thick line of paper: stroked only, in the layer's colour.
std::string strip(const std::string& d, double width) {
    // The element's own attributes override the stroke width of 0 and the fill that layers_in sets
    // on the group.
    return path(d, cat("fill=\"none\" stroke-width=\"", number(width), "\""));
}

// Rounds the corners of a filled shape by stroking it in its own colour.
std::string rounded(const std::string& d, double radius) {
    // A stroke lies half inside and half outside the outline, hence twice the radius. The shape
    // grows by `radius` on every side, and the round joins come from the group in layers_in.
    return path(d, cat("stroke-width=\"", number(2.0 * radius), "\""));
}

// Under the even-odd rule a subpath inside another becomes a hole, whichever way either is drawn.
std::string cut_out(const std::string& d) { return path(d, "fill-rule=\"evenodd\""); }

std::string circle(double cx, double cy, double r) {
    // Two half turns are needed, since an arc that ends where it starts draws nothing. The result
    // is path data, not an element, so it can be joined to other subpaths as a hole.
    const std::string arc = cat("A", number(r), " ", number(r), " 0 1 1 ");
    return cat("M", point(cx + r, cy), arc, point(cx - r, cy), arc, point(cx + r, cy), "Z");
}

std::string rectangle(double x, double y, double w, double h, double r) {
    return cat("<rect x=\"", number(x), "\" y=\"", number(y), "\" width=\"", number(w), "\" height=\"",
               number(h), "\" rx=\"", number(r), "\"/>");
}

constexpr double STAR_X = 32.0;
constexpr double STAR_Y = 34.0;
constexpr double STAR_OUTER = 27.0;
constexpr double STAR_INNER = 11.5;

std::string star_point(int index) {
    // Even indices are tips and odd ones the notches between them, 36 degrees apart. Index 0 is
    // the top tip at 32 7, as 34 - 27 = 7.
    const double radius = index % 2 == 0 ? STAR_OUTER : STAR_INNER;
    return polar(STAR_X, STAR_Y, radius, -90.0 + 36.0 * index);
}

std::string star_outline() {
    std::string d = cat("M", star_point(0));
    for (int i = 1; i < 10; ++i) d += cat("L", star_point(i));
    return d + "Z";
}

// One side of every arm, as if each arm were folded along its middle.
std::string star_facets() {
    std::string d;
    for (int arm = 0; arm < 5; ++arm) {
        // Each triangle runs from the centre to a tip and on to the next notch clockwise; arm 4
        // uses points 8 and 9, the last of the outline.
        d += cat("M", point(STAR_X, STAR_Y), "L", star_point(2 * arm), "L", star_point(2 * arm + 1), "Z");
    }
    return d;
}

std::string gear() {
    constexpr double CX = 32.0;
    constexpr double CY = 32.0;
    std::string d;
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Each tooth spans 30 of its 45 degrees at the root and 17 at the top. The first has its
        // points at -105, -98.5, -81.5 and -75, and a straight line leads on to the next tooth at
        // -60.
        const double middle = 45.0 * tooth - 90.0;
        d += cat(tooth == 0 ? "M" : "L", polar(CX, CY, 19.5, middle - 15.0), "L",
                 polar(CX, CY, 27.0, middle - 8.5), "L", polar(CX, CY, 27.0, middle + 8.5), "L",
                 polar(CX, CY, 19.5, middle + 15.0));
    }
    // The hub is a hole only under the even-odd rule, so this data has to be passed through
    // cut_out.
    return cat(d, "Z", circle(CX, CY, 8.5));
}

// A circular arrow: an open ring ending in an arrowhead that points into the gap.
std::string restart_arrow() {
    constexpr double CX = 32.0;
    constexpr double CY = 34.0;
    constexpr double R = 18.0;
    constexpr double START = -55.0;
    // The ring covers 295 degrees clockwise, which is why its arc sets the large-arc flag; a span
    // under 180 would need that flag cleared.
    constexpr double END = 240.0;
    const std::string ring =
        cat("M", polar(CX, CY, R, START), "A", number(R), " ", number(R), " 0 1 1 ", polar(CX, CY, R, END));
    const double end = END * std::numbers::pi / 180.0;
    const double ex = CX + R * std::cos(end);
    const double ey = CY + R * std::sin(end);
    // t is the clockwise direction of travel at the ring's end and n points outward from the
    // centre. The head's tip lies 11 ahead along t, and its base reaches 10 to either side and 2
    // back, so that it overlaps the ring's end.
    const double tx = -std::sin(end);
    const double ty = std::cos(end);
    const double nx = std::cos(end);
    const double ny = std::sin(end);
    const std::string head = cat("M", point(ex + tx * 11.0, ey + ty * 11.0), "L",
                                 point(ex + nx * 10.0 - tx * 2.0, ey + ny * 10.0 - ty * 2.0), "L",
                                 point(ex - nx * 10.0 - tx * 2.0, ey - ny * 10.0 - ty * 2.0), "Z");
    return strip(ring, 8.0) + rounded(head, 1.5);
}

// Bricks laid one step up and to the right of the last, like the builder's staircase.
std::string builder_steps() {
    std::string bricks;
    // Bricks are 15 wide but move 10 across, so neighbours overlap by 5 sideways; 7.5 high but 9
    // up, they keep a gap of 1.5.
    for (int step = 0; step < 5; ++step) bricks += rectangle(5 + 10 * step, 50 - 9 * step, 15, 7.5, 1.5);
    return bricks;
}

std::string speaker() { return rounded("M10 25H20L33 13V51L20 39H10Z", 2.0); }

UiIcon solid(const std::string& name, const std::string& shapes) {
    return {name, true, {{INK, 1.0, shapes}}};
}

std::vector<UiIcon> kit_icons() {
    // Layers paint in order, so the star's pale facets must follow its body. The empty variants
    // are not solid and get neither shadow nor highlight.
    return {
        {"star", true, {{ACCENT, 1.0, rounded(star_outline(), 1.5)}, {LIGHT, 0.22, path(star_facets())}}},
        {"star_empty", false, {{INK, 0.16, path(star_outline())}, {INK, 0.5, strip(star_outline(), 3.0)}}},
        solid("dot", path(circle(32, 32, 19))),
        {"dot_empty",
         false,
         {{INK, 0.14, path(circle(32, 32, 17))}, {INK, 0.55, strip(circle(32, 32, 17), 5.0)}}},
    };
}

std::vector<UiIcon> screen_icons() {
    // The arrow of "next" is that of "back" mirrored, each x becoming 64 - x; change both
    // together.
    return {
        solid("play", rounded("M22 13L51 32L22 51Z", 3.0)),
        solid("menu",
              rectangle(9, 12, 46, 9, 3) + rectangle(11, 27.5, 43, 9, 3) + rectangle(9, 43, 45, 9, 3)),
        solid("settings", cut_out(gear())),
        solid("info",
              cut_out(cat(circle(32, 32, 27), circle(32, 19, 4.5),
                          "M29.5 27H34.5A1.5 1.5 0 0 1 36 28.5V45.5A1.5 1.5 0 0 1 34.5 47H29.5A1.5 1.5 0 0 1 "
                          "28 45.5V28.5A1.5 1.5 0 0 1 29.5 27Z"))),
        solid("back", rounded("M10 32L30 13V24H54V40H30V51Z", 2.0)),
        solid(
            "lock",
            strip("M21 30V21A11 11 0 0 1 43 21V30", 7.0) +
                cut_out("M17 28H47A5 5 0 0 1 52 33V51A5 5 0 0 1 47 56H17A5 5 0 0 1 12 51V33A5 5 0 0 1 17 28Z"
                        "M32 34.5A4.5 4.5 0 0 1 34.2 42.9L35 49H29L29.8 42.9A4.5 4.5 0 0 1 32 34.5Z")),
        solid("check", strip("M11 34L26 48L53 17", 10.0)),
        solid("restart", restart_arrow()),
        solid("next", rounded("M54 32L34 13V24H10V40H34V51Z", 2.0)),
        solid("sound_on", speaker() + strip("M40.5 25A10 10 0 0 1 40.5 39", 5.0) +
                              strip("M46.5 18A19 19 0 0 1 46.5 46", 5.0)),
        solid("sound_off", speaker() + strip("M41 24L55 40M55 24L41 40", 5.5)),
        solid("levels", rectangle(9, 9, 20, 20, 4) + rectangle(35, 9, 20, 20, 4) +
                            rectangle(9, 35, 20, 20, 4) + rectangle(35, 35, 20, 20, 4)),
    };
}

std::vector<UiIcon> skill_icons() {
    // The bomber's cap is written out because rectangle() takes no transform; it turns about its
    // own centre, 40.5 21.
    return {
        solid("climber", cut_out("M40 6H54V58H40Z M42 17H52V19H42Z M42 31H52V33H42Z M42 45H52V47H42Z") +
                             strip("M22 54V16M11 27L22 14L33 27", 7.0)),
        solid(
            "floater",
            rounded("M6 31A26 23 0 0 1 58 31Q51.5 25 45 31Q38.5 25 32 31Q25.5 25 19 31Q12.5 25 6 31Z", 1.0) +
                strip("M32 31V50A5 5 0 0 1 22 50", 5.0)),
        solid("bomber",
              cat(path(circle(28, 39, 18)),
                  "<rect x=\"34\" y=\"16\" width=\"13\" height=\"10\" rx=\"2\" transform=\"rotate(45 40.5 "
                  "21)\"/>",
                  strip("M44 17Q47 9 54 10", 3.5), path("M56 2L58 7L63 9L58 11L56 16L54 11L49 9L54 7Z"))),
        solid("blocker", path(circle(32, 12, 7)) + rectangle(5, 21, 54, 8, 4) + rectangle(25, 21, 14, 23, 4) +
                             strip("M28 42L23 57M36 42L41 57", 7.0)),
        solid("builder", builder_steps()),
        solid("basher",
              strip("M7 32H30M23 20L36 32L23 44", 8.0) +
                  rounded("M45 7H57V26L51 31L45 25Z M45 39L51 33L57 38V57H45Z M39 9L43 5L45 11Z", 1.0)),
        solid("miner", strip("M13 55L41 25", 7.0) + rounded("M22 8Q45 12 58 37L54 39Q42 20 20 13Z", 1.5)),
        solid("digger",
              strip("M24 7H40M32 7V30", 6.0) + rounded("M20 30H44V42Q44 53 32 59Q20 53 20 42Z", 1.0)),
    };
}

std::string layers_in(const UiIcon& icon, const std::string* colour) {
    std::string out;
    for (const UiIconLayer& layer : icon.layers) {
        // A null `colour` keeps each layer's own paint; otherwise all layers take the one given.
        const std::string& paint = colour != nullptr ? *colour : layer.colour;
        out += cat("<g fill=\"", paint, "\" stroke=\"", paint,
                   "\" stroke-width=\"0\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
        // A tinted pass drops the layers' opacities, so overlapping layers merge into one even
        // silhouette and the group around them sets the strength.
        if (colour == nullptr && layer.opacity < 1.0) out += cat(" opacity=\"", number(layer.opacity), "\"");
        out += cat(">", layer.shapes, "</g>\n");
    }
    return out;
}

}  // namespace

std::vector<UiIcon> UiIconSet::icons() {
    std::vector<UiIcon> all = kit_icons();
    // The list deduces one function pointer type, so each group function needs the same signature.
    // The icons come out in the order kit, screen, skill.
    for (auto* group : {screen_icons, skill_icons}) {
        for (UiIcon& icon : group()) all.push_back(std::move(icon));
    }
    return all;
}

std::string UiIconSet::svg(const UiIcon& icon) {
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n";
    // Later SVG elements cover earlier ones, so the shadow has to be written before the icon
    // itself.
    if (icon.solid) {
        out += "<defs><clipPath id=\"fold\"><path d=\"M0 0H64L0 64Z\"/></clipPath></defs>\n";
        out += cat("<g transform=\"translate(1.2 1.8)\" opacity=\"0.28\">\n", layers_in(icon, &SHADOW),
                   "</g>\n");
    }
    out += layers_in(icon, nullptr);
    if (icon.solid) {
        // The highlight repaints the silhouette in white over the finished icon, cut to the
        // triangle above the diagonal; holes stay clear because the same shapes are used.
        out += cat("<g clip-path=\"url(#fold)\" opacity=\"0.14\">\n", layers_in(icon, &LIGHT), "</g>\n");
    }
    return out + "</svg>\n";
}

}  // namespace foldwick
