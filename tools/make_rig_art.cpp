/*
 * Builds the worker's texture atlas and the JSON rig that describes it. Each part is measured from
 * its outlines, packed onto shelves and painted into its region, and the same placements then give
 * the regions and pivots in the JSON. The rig text is parsed back before any file is written, and
 * the parsed rig also draws the sheets. The placements point into the list of parts, so that list
 * has to live until painting and JSON are done.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "platform/core/build_info.h"
#include "tools/card_painter.h"
#include "tools/rig_sheets.h"
#include "tools/worker_moves.h"
#include "tools/worker_parts.h"
#include "view/paper_rig.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Atlas pixels per logic pixel: sharp up to the closest zoom of a 4K window.
constexpr double ATLAS_SCALE = 16.0;
// Between the two outer gaps a shelf has 500 pixels, which is 31.25 logic pixels at ATLAS_SCALE; a
// part with its bleed has to fit into that.
constexpr int ATLAS_WIDTH = 512;
// Clear pixels round every region, so mipmaps never bleed one sprite into the next.
constexpr int GAP = 6;
// Room past the outline for the cut's wobble and the inner shadows.
constexpr double BLEED = 0.25;
// Only passed on into the rig file; nothing here computes with it.
constexpr double BLEND_TICKS = 3.0;
// A fixed start, so that repeated runs give the painters the same seeds.
constexpr std::uint32_t SEED = 4242;

// A part and its region in the atlas, in pixels. The pivot is the part's own origin, measured from
// the region's top left corner; `part` is borrowed, not owned.
struct Placed {
    const WorkerPart* part;
    int x, y, w, h;
    double pivot_x, pivot_y;
};

// Finds the region's size and pivot, leaving x and y at 0 for pack(). An outline from -1 to 1
// grows by BLEED to -1.25 and 1.25, or -20 to 20 pixels, which gives a width of 40 and a pivot of
// 20.
Placed measure(const WorkerPart& part) {
    double left = std::numeric_limits<double>::max(), top = left;
    double right = -left, bottom = -left;
    for (const CardPiece& piece : part.pieces) {
        for (const SheetPoint& p : piece.outline) {
            left = std::min(left, p.x), top = std::min(top, p.y);
            right = std::max(right, p.x), bottom = std::max(bottom, p.y);
        }
    }
    // Rounding down here and up below can only enlarge the region, and it puts the pivot on a
    // whole pixel.
    const double x0 = std::floor((left - BLEED) * ATLAS_SCALE);
    const double y0 = std::floor((top - BLEED) * ATLAS_SCALE);
    return {&part,
            0,
            0,
            static_cast<int>(std::ceil((right + BLEED) * ATLAS_SCALE) - x0),
            static_cast<int>(std::ceil((bottom + BLEED) * ATLAS_SCALE) - y0),
            -x0,
            -y0};
}

// Shelves of parts, tallest first, left to right; the atlas height grows to hold them.
std::vector<Placed> pack(const std::vector<WorkerPart>& parts, int& height) {
    std::vector<Placed> placed;
    for (const WorkerPart& part : parts) placed.push_back(measure(part));
    // With the tallest first, a shelf's height is set by its first part. The stable sort keeps
    // parts of equal height in their given order, so the layout does not vary between runs.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.h > b.h; });
    int x = GAP, y = GAP, shelf = 0;
    for (Placed& p : placed) {
        // A part 120 wide at x = 400 would need 526 pixels, so it starts a new shelf. y must move
        // on before the shelf height is cleared, or the new shelf would lie over the old one.
        if (x + p.w + GAP > ATLAS_WIDTH) x = GAP, y += shelf + GAP, shelf = 0;
        p.x = x, p.y = y;
        x += p.w + GAP;
        shelf = std::max(shelf, p.h);
    }
    height = y + shelf + GAP;
    // Rounds up to a multiple of 64: 130 becomes 192.
    height = (height + 63) / 64 * 64;
    return placed;
}

Surface paint_atlas(const std::vector<Placed>& placed, int height) {
    Surface atlas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ATLAS_WIDTH, height),
                  &cairo_surface_destroy);
    Context cr(cairo_create(atlas.get()), &cairo_destroy);
    std::uint32_t seed = SEED;
    for (const Placed& p : placed) {
        cairo_save(cr.get());
        // The clip keeps shadows and wobble inside the part's own region. It is set in atlas
        // pixels, so it has to come before the translation and scaling.
        cairo_rectangle(cr.get(), p.x, p.y, p.w, p.h);
        cairo_clip(cr.get());
        // Moves the part's origin to its pivot first and scales afterwards, so outlines in logic
        // pixels land where measure() put them.
        cairo_translate(cr.get(), p.x + p.pivot_x, p.y + p.pivot_y);
        cairo_scale(cr.get(), ATLAS_SCALE, ATLAS_SCALE);
        // The seed follows the packed order, so a part whose height changes its place in that
        // order also changes the seeds of others.
        CardPainter painter(cr.get(), ++seed);
        for (const CardPiece& piece : p.part->pieces) painter.lay(piece);
        cairo_restore(cr.get());
    }
    // Applied once to the whole atlas, after the last part and outside any clip.
    CardPainter::grain(atlas.get(), SEED);
    return atlas;
}

// The ordered JSON type keeps the keys as inserted, so the parts appear in packed order and the
// file stays stable between runs.
nlohmann::ordered_json rig_json(const std::vector<Placed>& placed) {
    nlohmann::ordered_json parts = nlohmann::ordered_json::object();
    for (const Placed& p : placed)
        parts[p.part->name] = {{"region", {p.x, p.y, p.w, p.h}}, {"pivot", {p.pivot_x, p.pivot_y}}};
    return {{"atlas_scale", ATLAS_SCALE},
            {"blend_ticks", BLEND_TICKS},
            {"state_animations", WorkerMoves::state_animations()},
            {"skeleton", WorkerMoves::skeleton()},
            {"draw_order", WorkerMoves::draw_order()},
            {"parts", parts},
            {"animations", WorkerMoves::animations()}};
}

// Returns false when the file cannot be opened, too, as the stream is then already in a failed
// state.
bool write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// The strips are attempted only when the contact sheet was written.
bool write_sheets(const PaperRig& rig, cairo_surface_t* atlas, const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    const RigSheets sheets(rig, atlas);
    return sheets.write_contact_sheet((folder / "worker_contact_sheet.png").string()) &&
           sheets.write_strips(folder.string());
}

int run(const fs::path& folder, bool with_sheets) {
    std::error_code error;
    fs::create_directories(folder, error);
    // Must outlive `placed`, whose entries point into it.
    const std::vector<WorkerPart> parts = WorkerParts::all();
    int height = 0;
    const std::vector<Placed> placed = pack(parts, height);
    Surface atlas = paint_atlas(placed, height);
    const std::string text = rig_json(placed).dump(1) + "\n";
    std::string problem;
    // Checks the text with the rig's own parser before touching the folder, so a broken rig leaves
    // the previous files as they were.
    const std::optional<PaperRig> rig = PaperRig::parse(text, problem);
    if (!rig) {
        std::cerr << "the generated rig is broken: " << problem << '\n';
        return 1;
    }
    const fs::path atlas_path = folder / "worker_atlas.png";
    // The rig goes first; if it fails, the atlas is not written either.
    if (!write_text(folder / "worker_rig.json", text) ||
        cairo_surface_write_to_png(atlas.get(), atlas_path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "cannot write into " << folder.string() << '\n';
        return 1;
    }
    // Drawn from the parsed rig rather than the generator's data, so the sheets show what the
    // file's text says. Failing here still exits with 1, with the rig and atlas already in place.
    if (with_sheets && !write_sheets(*rig, atlas.get(), FOLDWICK_ART_SHEETS)) {
        std::cerr << "cannot write the review sheets into " << FOLDWICK_ART_SHEETS << '\n';
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace foldwick

// Writes the mimble's rig and atlas into the folder given, by default the source folder's
// assets/origami/actor; the default run also writes a contact sheet and the animation strips for review
// into the build folder's art/.
int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: foldwick-make-rig-art [FOLDER]\n";
        return 2;
    }
    // A folder given by hand turns the sheets off, even if it is the default one.
    const bool default_folder = argc < 2;
    return foldwick::run(
        default_folder ? std::filesystem::path(foldwick::BuildInfo::source_dir()) / "assets/origami/actor"
                       : std::filesystem::path(argv[1]),
        default_folder);
}
