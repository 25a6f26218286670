#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "tools/paper_colour.h"
#include "tools/paper_noise.h"
#include "tools/paper_plane.h"
#include "tools/sheet_outline.h"
#include "tools/ui_frame_style.h"

namespace foldwick {

// Paints one of the interface's paper frames: a sheet of fibrous paper with a
// torn or cut edge and a soft shadow, all inside a transparent margin, so that
// a nine-slice drawn that far beyond its control puts the paper edge on the
// control's rectangle. The painter draws from its own seeded noise only.
class UiFramePainter {
public:
    // Width of the transparent margin around the sheet; it holds the shadow.
    static constexpr int SHADOW_MARGIN = 12;

    explicit UiFramePainter(const UiFrameStyle& style);

    // Writes the frame as an RGBA PNG; false when the file could not be written.
    bool write_png(const std::string& path);

private:
    const UiFrameStyle& _style;
    PaperNoise _noise;
    SheetOutline _outline;

    double fringe_width() const;
    std::vector<SheetPoint> edge_polygon(double inset, bool ragged = false) const;
    std::vector<SheetPoint> dog_ear_cut() const;
    PaperPlane coverage(const std::vector<SheetPoint>& polygon, double line_width) const;
    PaperPlane fibres();
    PaperColour paper_colour(int x, int y, double face, double sheet) const;
    PaperColour raised(const PaperColour& colour, const PaperPlane& relief, int x, int y) const;
    PaperColour creased(const PaperColour& colour, const PaperPlane& plateau, const PaperPlane& crease, int x,
                        int y) const;
    void draw_dog_ear(cairo_surface_t* image) const;
};

}  // namespace foldwick
