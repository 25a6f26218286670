#pragma once

#include "tools/prop_art.h"

namespace foldwick {

// The level's fixed objects as cut card, in logic pixels around each prop's position: the hatch with
// its doors, posts and ladder, the exit gate with its flag, and the snapping plant of a trap. No
// instances.
class PropDesigns {
public:
    // Image pixels per logic pixel of every prop.
    static constexpr double SCALE = 6.0;
    // Width of one hatch door, as the props are drawn.
    static constexpr double DOOR_WIDTH = 5.5;

    // The hatch box; its position is the middle of its doorway's sill, where mimbles drop from.
    static PropArt hatch();
    // One of the two flaps under the hatch's doorway, hinged on its left end.
    static PropArt hatch_door();
    // A post under the hatch, tiling downwards.
    static PropArt hatch_post();
    // The ladder under the hatch, one rung a tile.
    static PropArt hatch_ladder();
    // The exit gate; its position is the middle of its threshold.
    static PropArt exit();
    // The pennant on the exit's pole, its top-left corner at the pole.
    static PropArt exit_flag();
    // A trap's stem and leaves; its position is the root.
    static PropArt trap_base();
    // The right jaw of a trap, closed, with the hinge at the logic origin.
    static PropArt trap_lobe();
};

}  // namespace foldwick
