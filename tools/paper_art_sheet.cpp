/*
 * Draws miniature game screens from a theme's pictures and lays them out with the single art
 * pieces on one PNG. add_theme paints both its previews at once, using the clumps stored so far,
 * so three add_clump calls must come before the first add_theme. Pieces and clumps are copied, so
 * the sheet does not depend on the caller's images afterwards. write changes none of this: it puts
 * previews in two columns on top and pieces in wrapped rows below, then saves the zoom-1 previews
 * on their own.
 */
#include "tools/paper_art_sheet.h"

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "tools/scenery_backdrop.h"

namespace foldwick {

namespace {

// A preview shows a 2048 x 1200 design screen at this scale.
constexpr double PREVIEW_SCALE = 0.5;
constexpr int PREVIEW_WIDTH = 1024;
constexpr int PREVIEW_HEIGHT = 600;
// One entry a layer, in drawing order, as in EXTENDS. The zoom is raised to this power, so layers
// further back grow less: zoom 2 enlarges the first by about 1.03 and the last by about 1.41.
constexpr double ZOOM_EXPONENTS[] = {0.04, 0.12, 0.3, 0.5};
constexpr bool EXTENDS[] = {false, true, true, true};
// Two previews with 20 pixels left, between and right: 20 + 1024 + 20 + 1024 + 20 = 2108.
constexpr int SHEET_WIDTH = 2 * PREVIEW_WIDTH + 60;
constexpr int PIECE_ROW = 230;

using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

CardCanvas::Surface copy_of(cairo_surface_t* image) {
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    CardCanvas::Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy);
    Context cr(cairo_create(out.get()), &cairo_destroy);
    cairo_set_source_surface(cr.get(), image, 0, 0);
    cairo_paint(cr.get());
    return out;
}

void set_colour(cairo_t* cr, const PaperColour& c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Draws `image` scaled by `scale` with its top-left at (x, y).
void draw_scaled(cairo_t* cr, cairo_surface_t* image, double x, double y, double scale,
                 bool mirrored = false) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (mirrored) {
        // A negative scale draws to the left of the origin, so the origin first moves right by the
        // drawn width. The flipped image then covers the same area as an unflipped one.
        cairo_translate(cr, cairo_image_surface_get_width(image) * scale, 0);
        cairo_scale(cr, -scale, scale);
    } else {
        cairo_scale(cr, scale, scale);
    }
    cairo_set_source_surface(cr, image, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// A level's earth where the play plane would be: flat card with a grassy top.
void ground(cairo_t* cr, const SceneryTheme& theme) {
    // The surface's row in the preview, between 423 and 487. The fill and the grass line share it,
    // so they follow the same curve.
    const auto profile = [](double x) {
        return 455.0 + 22.0 * std::sin(x / 90.0) + 10.0 * std::sin(x / 31.0);
    };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, PREVIEW_HEIGHT);
    for (double x = 0; x <= PREVIEW_WIDTH; x += 4) cairo_line_to(cr, x, profile(x));
    cairo_line_to(cr, PREVIEW_WIDTH, PREVIEW_HEIGHT);
    cairo_close_path(cr);
    set_colour(cr, PaperColour::from_hex(theme.terrain));
    cairo_fill(cr);
    cairo_new_path(cr);
    for (double x = 0; x <= PREVIEW_WIDTH; x += 4) cairo_line_to(cr, x, profile(x) + 2);
    cairo_set_line_width(cr, 5);
    set_colour(cr, PaperColour::from_hex(theme.grass_top));
    cairo_stroke(cr);
}

}  // namespace

CardCanvas::Surface PaperArtSheet::preview(const ThemePictures& pictures, const std::string& sky_life,
                                           double zoom) const {
    CardCanvas::Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PREVIEW_WIDTH, PREVIEW_HEIGHT),
                            &cairo_surface_destroy);
    Context cr(cairo_create(out.get()), &cairo_destroy);
    for (int y = 0; y < PREVIEW_HEIGHT; ++y) {
        // The sky is asked for in design pixels: preview row 300 takes the colour at 600.
        set_colour(cr.get(), pictures.theme.sky_at(y / PREVIEW_SCALE));
        cairo_rectangle(cr.get(), 0, y, PREVIEW_WIDTH, 1);
        cairo_fill(cr.get());
    }
    const nlohmann::json sky = nlohmann::json::parse(sky_life);
    const double centre_y = PREVIEW_HEIGHT / 2.0;
    for (int layer = 0; layer < 4; ++layer) {
        const SceneryFrame frame = SceneryBackdrop::frame(static_cast<SceneryLayer>(layer));
        const double scale = PREVIEW_SCALE * std::pow(zoom, ZOOM_EXPONENTS[layer]);
        // Scales around the middle of the screen: 600 is half the design height, so what lies
        // there stays on preview row 300 at any zoom.
        const double top = centre_y + scale * (frame.top - 600.0);
        cairo_surface_t* image = pictures.layers[layer].get();
        const double tile = cairo_image_surface_get_width(image) * scale;
        // Shifts each layer 333 design pixels further left than the one behind it. fmod keeps the
        // shift below one tile, so the first tile still reaches the left edge.
        const double start = -std::fmod(layer * 333.0 * scale, tile);
        for (double x = start; x < PREVIEW_WIDTH; x += tile) {
            draw_scaled(cr.get(), image, x, top, scale);
            const double bottom = top + frame.height * scale;
            if (EXTENDS[layer] && bottom < PREVIEW_HEIGHT) {
                // The game stretches the second-to-last row down to the screen's bottom.
                cairo_save(cr.get());
                // The clip confines the stretched picture to the gap below this tile, starting a
                // pixel early so that the two overlap at the join.
                cairo_rectangle(cr.get(), x, bottom - 1, tile, PREVIEW_HEIGHT - bottom + 2);
                cairo_clip(cr.get());
                cairo_translate(cr.get(), x, bottom - 1);
                cairo_scale(cr.get(), scale, PREVIEW_HEIGHT);
                // Moves row height - 2 to y 0, where the vertical scale makes that one row 600
                // pixels tall.
                cairo_set_source_surface(cr.get(), image, 0, -(frame.height - 2));
                cairo_paint(cr.get());
                cairo_restore(cr.get());
            }
        }
        // Clouds and birds are drawn right after the rearmost layer, so nearer layers cover them.
        // They share its start, top and scale and appear once, not in each tile.
        if (layer != 0) continue;
        for (const auto& cloud : sky["clouds"]) {
            // An element's distance from the array's first one is its index. Pictures are reused
            // when there are more clouds than pictures, so a sky with clouds needs at least one.
            const int index = static_cast<int>(&cloud - &sky["clouds"][0]) % pictures.clouds.size();
            cairo_surface_t* picture = pictures.clouds[index].get();
            draw_scaled(cr.get(), picture,
                        start + (cloud["pos"][0].get<double>() - cloud["anchor"][0].get<double>()) * scale,
                        top + (cloud["pos"][1].get<double>() - cloud["anchor"][1].get<double>()) * scale,
                        scale);
        }
        const auto& birds = sky["birds"];
        int member = 0;
        for (const auto& m : birds["flock"]) {
            cairo_surface_t* frame_image = pictures.flyers[member++ % pictures.flyers.size()].get();
            // m holds a bird's x and y offsets from the flock's start, then its size. The anchor
            // is multiplied by s, not scale, so the same point of the picture lands on the bird's
            // position at any size.
            const double s = scale * m[2].get<double>();
            draw_scaled(cr.get(), frame_image,
                        start + (birds["start"][0].get<double>() + m[0].get<double>()) * scale -
                            birds["anchor"][0].get<double>() * s,
                        top + (birds["start"][1].get<double>() + m[1].get<double>()) * scale -
                            birds["anchor"][1].get<double>() * s,
                        s);
        }
    }
    ground(cr.get(), pictures.theme);
    const double s = PREVIEW_SCALE * std::pow(zoom, 0.18);
    // image is an index into _clumps, so the order of the add_clump calls matters. At zoom 1, s is
    // 0.5 and the centres fall at x 140, 590 and 1090; the last lies past the 1024-pixel edge, so
    // at most its left side shows.
    const struct {
        int image;
        double offset;
        double scale;
        bool mirrored;
    } layout[] = {{0, 0.0, 0.52, false}, {2, 900.0, 0.42, true}, {1, 1900.0, 0.46, false}};
    for (const auto& item : layout) {
        cairo_surface_t* clump = _clumps[item.image].get();
        const double w = cairo_image_surface_get_width(clump) * s * item.scale;
        const double h = cairo_image_surface_get_height(clump) * s * item.scale;
        // The clumps' lower edge stays on row 600 - 160 * 0.35 * 0.5 = 572 at any zoom, so they
        // grow upwards.
        draw_scaled(cr.get(), clump, item.offset * s + 140.0 - w / 2.0,
                    PREVIEW_HEIGHT - 160 * 0.35 * PREVIEW_SCALE - h, s * item.scale, item.mirrored);
    }
    return out;
}

void PaperArtSheet::add_theme(const ThemePictures& pictures, const std::string& sky_life) {
    // Zoom 1 has to be added first: write saves the even entries on their own and takes the file
    // name from the label up to its first space.
    _previews.emplace_back(pictures.theme.name + " zoom 1", preview(pictures, sky_life, 1.0));
    _previews.emplace_back(pictures.theme.name + " zoom 2", preview(pictures, sky_life, 2.0));
}

void PaperArtSheet::add_piece(const std::string& name, cairo_surface_t* image) {
    _pieces.push_back({name, copy_of(image)});
}

void PaperArtSheet::add_clump(const std::string& name, cairo_surface_t* image) {
    add_piece(name, image);
    _clumps.push_back(copy_of(image));
}

bool PaperArtSheet::write(const std::string& path) const {
    const int preview_rows = static_cast<int>((_previews.size() + 1) / 2);
    int piece_rows = 1;
    double x = 20;
    for (const Piece& piece : _pieces) {
        const double w = std::min(200.0, 1.0 * cairo_image_surface_get_width(piece.image.get()));
        if (x + w > SHEET_WIDTH - 20) {
            x = 20;
            ++piece_rows;
        }
        x += w + 20;
    }
    const int height = preview_rows * (PREVIEW_HEIGHT + 40) + piece_rows * PIECE_ROW + 40;
    CardCanvas::Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SHEET_WIDTH, height),
                              &cairo_surface_destroy);
    Context cr(cairo_create(sheet.get()), &cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.82, 0.82, 0.8);
    cairo_paint(cr.get());
    for (std::size_t i = 0; i < _previews.size(); ++i) {
        const double px = 20 + (i % 2) * (PREVIEW_WIDTH + 20);
        const double py = 30 + (i / 2) * (PREVIEW_HEIGHT + 40);
        label(cr.get(), px, py - 8, _previews[i].first);
        draw_scaled(cr.get(), _previews[i].second.get(), px, py, 1.0);
    }
    x = 20;
    double y = preview_rows * (PREVIEW_HEIGHT + 40) + 30;
    for (const Piece& piece : _pieces) {
        const int w = cairo_image_surface_get_width(piece.image.get());
        const int h = cairo_image_surface_get_height(piece.image.get());
        // Pieces shrink to fit 200 x 180 but never grow: 300 x 360 gives min(1, 0.67, 0.5) = 0.5
        // and is drawn at 150 x 180.
        const double scale = std::min({1.0, 200.0 / w, 180.0 / h});
        if (x + w * scale > SHEET_WIDTH - 20) {
            x = 20;
            y += PIECE_ROW;
        }
        cairo_set_source_rgb(cr.get(), 0.7, 0.7, 0.68);
        cairo_rectangle(cr.get(), x, y, w * scale, h * scale);
        cairo_fill(cr.get());
        draw_scaled(cr.get(), piece.image.get(), x, y, scale);
        label(cr.get(), x, y + h * scale + 14,
              piece.name + " " + std::to_string(w) + "x" + std::to_string(h));
        x += std::max(w * scale, 120.0) + 20;
    }
    const std::filesystem::path target(path);
    // The sheet is written under another name and renamed once complete, so a failed write leaves
    // an older sheet at path as it was.
    const std::filesystem::path temporary = target.string() + ".part";
    if (cairo_surface_write_to_png(sheet.get(), temporary.c_str()) != CAIRO_STATUS_SUCCESS) return false;
    for (std::size_t i = 0; i < _previews.size(); i += 2) {
        const std::string theme = _previews[i].first.substr(0, _previews[i].first.find(' '));
        const std::filesystem::path single =
            target.parent_path() / (target.stem().string() + "_" + theme + ".png");
        cairo_surface_write_to_png(_previews[i].second.get(), single.c_str());
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    return !error;
}

}  // namespace foldwick
