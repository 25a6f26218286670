#pragma once

#include <nlohmann/json.hpp>

namespace foldwick {

// The mimble's skeleton and its animations, as the rig file lists them: one animation per state, each
// readable from its pose and tool, plus the umbrella fall. Angles are degrees, positive turning clockwise
// on screen: a hanging limb at +90 points backward, a torso at +10 leans forward.
class WorkerMoves {
public:
    // Bone name -> {"parent", "joint", "part", "shade"}.
    static nlohmann::ordered_json skeleton();
    // Bone names, back to front.
    static nlohmann::ordered_json draw_order();
    // Animation name -> {"keys", "loop", "cycle", "tool", "unfold_ticks"}.
    static nlohmann::ordered_json animations();
    // The animation of each mimble state, by the state's number.
    static nlohmann::ordered_json state_animations();
};

}  // namespace foldwick
