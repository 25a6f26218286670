#pragma once

#include "level_tools/marker_drawing.h"
#include "sim/geometry.h"
#include "sim/sim_const.h"

namespace foldwick {

// A point marker for a trap that kills the first mimble inside its trigger
// rectangle and then needs `rearm_ticks` to fire again.
class MimbleTrap {
public:
    // Ticks until the trap can fire again.
    int rearm_ticks = SimConst::TRAP_REARM_TICKS;

    // Width and height of the trigger rectangle.
    Point trigger_size() const { return _trigger_size; }
    // Sets the trigger size, raising each side to at least 1.
    void set_trigger_size(Point size);

    // The rectangle centred on the cell's column that stands on the cell's row.
    Rect trigger_rect(Point cell) const;
    // The trap as the editor shows it: its trigger rectangle and a small plant.
    MarkerDrawing editor_drawing() const;

    bool operator==(const MimbleTrap&) const = default;

private:
    Point _trigger_size{10, 10};
};

}  // namespace foldwick
