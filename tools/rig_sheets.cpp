/*
 * Draws check pictures of a rig with Cairo: a copy of the atlas with its regions and pivots
 * marked, and a PNG strip per animation with the figure posed at evenly spaced phases. In a strip
 * the transforms nest: write_strips puts the origin on the ground of a cell and scales to logic
 * pixels, draw_figure adds the frame of each bone, and draw_sprite goes down to atlas pixels to
 * paint the part. Each level is saved and restored, so no transform or clip leaks into the next
 * figure or bone.
 */
#include "tools/rig_sheets.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "view/paper_actors.h"

namespace foldwick {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr int FRAMES = 8;
// Screen pixels per logic pixel in the strips: about the closest zoom of a large window.
constexpr double STRIP_SCALE = 9.0;
// Cell size in logic pixels: at STRIP_SCALE a cell is 144 x 153 screen pixels. LABEL_WIDTH is
// already in screen pixels and is not scaled.
constexpr double CELL_WIDTH = 16.0;
constexpr double CELL_HEIGHT = 17.0;
constexpr double LABEL_WIDTH = 130.0;

// Finds the matrix by sending the origin and the two unit axes through `frame`, so it needs no
// knowledge of how Affine stores its values. cairo_transform combines it with the current matrix,
// which keeps the cell's offset and scale in force.
void apply(cairo_t* cr, const Affine& frame) {
    const Vec2 origin = frame.apply({0.0f, 0.0f});
    const Vec2 x = frame.apply_direction({1.0f, 0.0f});
    const Vec2 y = frame.apply_direction({0.0f, 1.0f});
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, x.x, x.y, y.x, y.y, origin.x, origin.y);
    cairo_transform(cr, &matrix);
}

void label(cairo_t* cr, double x, double y, const std::string& text, double size) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// The names of the animations: the states' first, in state order, then the rest.
std::vector<std::string> animation_names(const PaperRig& rig) {
    std::vector<std::string> names;
    // Several states may name the same animation; the search keeps the first, so that its strip is
    // written once.
    for (const std::string& name : rig.state_animations()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    for (const auto& [name, animation] : rig.animations()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

}  // namespace

// Both the rig and the atlas are borrowed and must outlive this object.
RigSheets::RigSheets(const PaperRig& rig, cairo_surface_t* atlas) : _rig(rig), _atlas(atlas) {}

bool RigSheets::write_contact_sheet(const std::string& path) const {
    const int width = cairo_image_surface_get_width(_atlas);
    const int height = cairo_image_surface_get_height(_atlas);
    // Leaves 20 pixels left, right and below and 40 above for the title, hence the offset of (20,
    // 40) on everything taken from the atlas.
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width + 40, height + 60),
                  &cairo_surface_destroy);
    Context cr(cairo_create(sheet.get()), &cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.55, 0.56, 0.55);
    cairo_paint(cr.get());
    cairo_set_source_surface(cr.get(), _atlas, 20, 40);
    cairo_paint(cr.get());
    cairo_set_line_width(cr.get(), 1.0);
    for (const PaperRig::Part& part : _rig.parts()) {
        const double x = 20 + part.region.x;
        const double y = 40 + part.region.y;
        cairo_set_source_rgba(cr.get(), 0.1, 0.1, 0.3, 0.6);
        // The half-pixel offset centres the one-pixel line on a row or column of pixels, so that
        // it stays crisp, and the size less one keeps it inside the region.
        cairo_rectangle(cr.get(), x + 0.5, y + 0.5, part.region.w - 1, part.region.h - 1);
        cairo_stroke(cr.get());
        const double px = x + part.pivot.x;
        const double py = y + part.pivot.y;
        cairo_set_source_rgb(cr.get(), 0.0, 0.9, 1.0);
        cairo_move_to(cr.get(), px - 6, py);
        cairo_line_to(cr.get(), px + 6, py);
        cairo_move_to(cr.get(), px, py - 6);
        cairo_line_to(cr.get(), px, py + 6);
        cairo_stroke(cr.get());
        cairo_set_source_rgb(cr.get(), 0.05, 0.05, 0.1);
        label(cr.get(), x + 3, y + 12,
              part.name + " " + std::to_string(static_cast<int>(part.region.w)) + "x" +
                  std::to_string(static_cast<int>(part.region.h)),
              11);
    }
    cairo_set_source_rgb(cr.get(), 0.05, 0.05, 0.1);
    label(cr.get(), 20, 26,
          "worker atlas " + std::to_string(width) + "x" + std::to_string(height) + ", " +
              std::to_string(static_cast<int>(_rig.atlas_scale())) +
              " px per logic pixel; + marks each pivot",
          15);
    return cairo_surface_write_to_png(sheet.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool RigSheets::write_strips(const std::string& folder) const {
    const double cell_w = CELL_WIDTH * STRIP_SCALE;
    const double cell_h = CELL_HEIGHT * STRIP_SCALE;
    for (const std::string& name : animation_names(_rig)) {
        // Dereferenced unchecked, so every name in state_animations() must belong to an animation
        // of the rig.
        const PaperRig::Animation& animation = *_rig.animation(name);
        Surface strip(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(LABEL_WIDTH + cell_w * FRAMES),
                                       static_cast<int>(cell_h)),
            &cairo_surface_destroy);
        Context cr(cairo_create(strip.get()), &cairo_destroy);
        cairo_set_source_rgb(cr.get(), 0.62, 0.74, 0.86);
        cairo_paint(cr.get());
        cairo_set_source_rgb(cr.get(), 0.5, 0.64, 0.42);
        cairo_rectangle(cr.get(), 0, cell_h * 0.8, LABEL_WIDTH + cell_w * FRAMES, cell_h * 0.2);
        cairo_fill(cr.get());
        cairo_set_source_rgb(cr.get(), 0.05, 0.05, 0.1);
        label(cr.get(), 8, cell_h * 0.5, name, 16);
        label(cr.get(), 8, cell_h * 0.5 + 18,
              std::to_string(static_cast<int>(animation.cycle)) + " ticks" + (animation.loop ? ", loop" : ""),
              12);
        for (int frame = 0; frame < FRAMES; ++frame) {
            // A loop divides by FRAMES, giving 0, 1/8 ... 7/8, because phase 1 would show the
            // first pose again. A single run divides by FRAMES - 1, so its last cell shows phase
            // 1, the end pose.
            const float phase = animation.loop ? static_cast<float>(frame) / FRAMES
                                               : static_cast<float>(frame) / (FRAMES - 1);
            cairo_save(cr.get());
            // The logic origin goes to the middle of the cell on the top edge of the ground band,
            // four fifths of the way down.
            cairo_translate(cr.get(), LABEL_WIDTH + cell_w * (frame + 0.5), cell_h * 0.8);
            cairo_scale(cr.get(), STRIP_SCALE, STRIP_SCALE);
            draw_figure(cr.get(), animation, phase);
            cairo_restore(cr.get());
        }
        const std::string path = folder + "/worker_strip_" + name + ".png";
        // The first failure ends the run; strips written before it stay in the folder.
        if (cairo_surface_write_to_png(strip.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) return false;
    }
    return true;
}

void RigSheets::draw_figure(cairo_t* cr, const PaperRig::Animation& animation, float phase) const {
    const PaperRig::Sample sample = PaperRig::sample(animation, phase);
    const std::vector<Affine> frames = _rig.part_transforms(sample.pose, sample.root);
    for (const int bone : _rig.draw_order()) {
        const PaperRig::Bone& b = _rig.bones()[bone];
        // The tool bone takes its part from the sampled pose, so the tool can change during an
        // animation; the other bones have a fixed part. NONE draws nothing.
        const int part = bone == _rig.tool_bone() ? sample.pose.tool : b.part;
        if (part == PaperRig::NONE) continue;
        Affine frame = frames[bone];
        // unfold_scale is given ticks, so the phase is multiplied by the cycle: phase 0.5 of a
        // 40-tick cycle is tick 20.
        if (bone == _rig.tool_bone())
            frame = frame * PaperActors::unfold_scale(phase * animation.cycle, animation);
        cairo_save(cr);
        apply(cr, frame);
        draw_sprite(cr, _rig.parts()[part], b.shade);
        cairo_restore(cr);
    }
}

// Changes the matrix and the clip without restoring them, so the caller must save and restore
// around it.
void RigSheets::draw_sprite(cairo_t* cr, const PaperRig::Part& part, float shade) const {
    const double scale = _rig.atlas_scale();
    cairo_scale(cr, 1.0 / scale, 1.0 / scale);
    cairo_translate(cr, -part.pivot.x, -part.pivot.y);
    // The clip keeps neighbouring parts of the atlas out of the picture, since the whole atlas is
    // the source below.
    cairo_rectangle(cr, 0, 0, part.region.w, part.region.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, _atlas, -part.region.x, -part.region.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    // Black goes through the atlas's own alpha, so only the card darkens and not the space around
    // it. A shade of 0.7 lays black at 0.3, leaving opaque card at 70% of its brightness.
    if (shade < 1.0f) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1.0 - shade);
        cairo_mask_surface(cr, _atlas, -part.region.x, -part.region.y);
    }
}

}  // namespace foldwick
