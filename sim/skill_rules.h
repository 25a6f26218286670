#pragma once

#include "sim/geometry.h"
#include "sim/mimble.h"

namespace foldwick {

class LevelSim;

// Why a skill cannot be given now. Stateless rules over a simulation.
class SkillRules {
public:
    // Why a skill, or any command, was refused. A release rate that is already
    // so and a second nuke are ALREADY; INVALID is no command at all (an
    // unknown kind or arguments that do not fit it).
    enum class Refusal : int {
        NONE = 0,
        GONE = 1,
        FINISHED = 2,
        NO_SKILL = 3,
        DYING = 4,
        ALREADY = 5,
        NOT_WORKING = 6,
        SAME_WORK = 7,
        INVALID = 8,
    };

    // Sentinel of state_for_skill for skills that set a flag or a bomb instead.
    static constexpr int NO_STATE = -1;

    // The state a work skill puts a mimble into, or NO_STATE.
    static int state_for_skill(Skill skill);
    // The first reason that applies; `mimble` may be null (no mimble).
    static Refusal refusal(const LevelSim& sim, const Mimble* mimble, Skill skill);
    // Present, not dying mimbles whose pick box holds the point.
    static int crowd_at(const LevelSim& sim, RealPoint point);
    // The pick box shared with picking: around the body's centre line.
    static bool pick_box_holds(const Mimble& mimble, RealPoint point);
};

}  // namespace foldwick
