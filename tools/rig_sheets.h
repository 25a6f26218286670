#pragma once

#include <string>

#include <cairo.h>

#include "view/paper_rig.h"

namespace foldwick {

// Review pictures of a generated rig: the atlas with every part's name, size and pivot marked, and a
// strip of frames of every animation posed the way the game poses them.
class RigSheets {
public:
    RigSheets(const PaperRig& rig, cairo_surface_t* atlas);

    // Writes the contact sheet; false when the file could not be written.
    bool write_contact_sheet(const std::string& path) const;
    // Writes a strip of frames per animation into `folder`, as worker_strip_<animation>.png.
    bool write_strips(const std::string& folder) const;

private:
    void draw_figure(cairo_t* cr, const PaperRig::Animation& animation, float phase) const;
    void draw_sprite(cairo_t* cr, const PaperRig::Part& part, float shade) const;

    const PaperRig& _rig;
    cairo_surface_t* _atlas;
};

}  // namespace foldwick
