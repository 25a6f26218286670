/*
 * Builds the sheet in two passes, since its size is known only once every picture has been
 * measured. The first pass loads the pictures and gives each a place in left-to-right rows. The
 * second paints the ground, the pictures, the anchor crosses and two lines of text under each
 * picture. Both passes follow the order in which the entries were added, so a place and its entry
 * share one index.
 */
#include "tools/contact_sheet.h"

#include <algorithm>
#include <memory>

#include <cairo.h>

namespace foldwick {

namespace {

// `LABEL` is the room under a row for its two text lines, whose baselines lie 14 and 28 pixels
// below a picture.
constexpr int GAP = 24;
constexpr int LABEL = 34;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Owns its loaded picture from the first pass to the second, so no file is read twice.
struct Placed {
    Surface image;
    double x;
    double y;
};

}  // namespace

void ContactSheet::add(const Entry& entry) { _entries.push_back(entry); }

bool ContactSheet::write_png(const std::string& path, int row_width) const {
    std::vector<Placed> placed;
    double x = GAP;
    double y = GAP;
    double row_height = 0.0;
    double width = 0.0;
    for (const Entry& entry : _entries) {
        Surface image(cairo_image_surface_create_from_png(entry.path.c_str()), &cairo_surface_destroy);
        // Cairo reports a failed load through the surface's status, not a null pointer. One
        // unreadable picture ends the whole call before anything is written.
        if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return false;
        // A narrow picture still takes 120 pixels of its row, leaving room for the text below it:
        // one 40 wide moves `x` on by 120 + 24 = 144. Drawing uses the real width.
        const int w = std::max(cairo_image_surface_get_width(image.get()), 120);
        const int h = cairo_image_surface_get_height(image.get());
        // The second test keeps a picture wider than the row from leaving an empty row above it.
        // With `row_width` 1400, one 1500 wide stays at x = 24 and the sheet grows to 1548.
        if (x + w > row_width && x > GAP) {
            x = GAP;
            y += row_height + GAP + LABEL;
            row_height = 0.0;
        }
        placed.push_back({std::move(image), x, y});
        x += w + GAP;
        // `x` already includes the gap to the right, so the widest row gives the full sheet width
        // without a further margin.
        width = std::max(width, x);
        row_height = std::max(row_height, static_cast<double>(h));
    }
    const int sheet_width = static_cast<int>(width);
    const int sheet_height = static_cast<int>(y + row_height + GAP + LABEL);
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheet_width, sheet_height),
                  &cairo_surface_destroy);
    Context cr(cairo_create(sheet.get()), &cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.62, 0.61, 0.58);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), 12.0);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Entry& entry = _entries[i];
        const Placed& at = placed[i];
        const int w = cairo_image_surface_get_width(at.image.get());
        const int h = cairo_image_surface_get_height(at.image.get());
        cairo_set_source_rgb(cr.get(), 0.56, 0.55, 0.52);
        cairo_rectangle(cr.get(), at.x, at.y, w, h);
        cairo_fill(cr.get());
        cairo_set_source_surface(cr.get(), at.image.get(), at.x, at.y);
        cairo_paint(cr.get());
        if (entry.has_anchor) {
            cairo_set_source_rgb(cr.get(), 0.9, 0.1, 0.6);
            cairo_set_line_width(cr.get(), 1.0);
            const double ax = at.x + entry.anchor.x;
            const double ay = at.y + entry.anchor.y;
            cairo_move_to(cr.get(), ax - 6, ay);
            cairo_line_to(cr.get(), ax + 6, ay);
            cairo_move_to(cr.get(), ax, ay - 6);
            cairo_line_to(cr.get(), ax, ay + 6);
            cairo_stroke(cr.get());
        }
        cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.1);
        cairo_move_to(cr.get(), at.x, at.y + h + 14);
        cairo_show_text(cr.get(), entry.name.c_str());
        const std::string size = std::to_string(w) + " x " + std::to_string(h) + " px";
        cairo_move_to(cr.get(), at.x, at.y + h + 28);
        cairo_show_text(cr.get(), size.c_str());
    }
    return cairo_surface_write_to_png(sheet.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace foldwick
