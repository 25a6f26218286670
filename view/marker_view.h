#pragma once

#include <vector>

#include "level_tools/level_definition.h"
#include "level_tools/marker_drawing.h"
#include "platform/gfx/affine.h"
#include "view/sketch.h"

namespace foldwick {

class Canvas;

// The level's hatches, exits and traps as they draw themselves, each under its place in the level tree,
// in logic coordinates. Keeps their drawings as sketches, so the level may go away after setup.
class MarkerView {
public:
    // One marker's drawing and its transform from the marker's coordinates to the level's.
    struct Placed {
        Affine to_level;
        Sketch sketch;
    };

    // A marker's drawing in the canvas's terms: its filled boxes, then its outlines, lines and circles.
    static Sketch sketch_of(const MarkerDrawing& drawing);

    // Collects the markers of `level` in tree order.
    void setup(const LevelDefinition& level);
    // Draws the markers in tree order.
    void draw(Canvas& canvas) const;
    // The collected markers.
    const std::vector<Placed>& markers() const { return _markers; }

private:
    std::vector<Placed> _markers;
};

}  // namespace foldwick
