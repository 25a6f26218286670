/*
 * Decides whether a mimble can take a skill and gives the reason if it cannot, without changing
 * the simulation. The general checks come first, on the mimble, the level and the stock; then the
 * skill itself decides, by the mimble's flags or by its current state. The same pick box tells
 * which mimbles lie under a point.
 */
#include "sim/skill_rules.h"

#include <algorithm>
#include <cmath>

#include "sim/level_sim.h"

namespace foldwick {
namespace {

bool is_working(State state) {
    return std::find(WORKING_STATES.begin(), WORKING_STATES.end(), state) != WORKING_STATES.end();
}

bool is_gone(const LevelSim& sim, const Mimble* mimble) {
    if (mimble == nullptr || mimble->removed) return true;
    const auto& mimbles = sim.mimbles();
    if (mimble->id < 0 || mimble->id >= static_cast<int>(mimbles.size())) return true;
    // A mimble of another simulation, such as one kept across a rewind.
    return &mimbles[mimble->id] != mimble;
}

SkillRules::Refusal refusal_by_skill(const Mimble& mimble, Skill skill) {
    using Refusal = SkillRules::Refusal;
    // The first three skills are extras, judged by their own field and open to a mimble outside
    // the working states, such as a faller. A bomb_ticks of -1 means no countdown.
    switch (skill) {
        case Skill::CLIMBER:
            return mimble.can_climb ? Refusal::ALREADY : Refusal::NONE;
        case Skill::FLOATER:
            return mimble.has_floater ? Refusal::ALREADY : Refusal::NONE;
        case Skill::BOMBER:
            return mimble.bomb_ticks >= 0 ? Refusal::ALREADY : Refusal::NONE;
        default:
            break;
    }
    const int work_state = SkillRules::state_for_skill(skill);
    // A blocker is not in a working state, so asking it to block again gives NOT_WORKING, not
    // SAME_WORK.
    if (work_state == SkillRules::NO_STATE || !is_working(mimble.state)) return Refusal::NOT_WORKING;
    return static_cast<int>(mimble.state) == work_state ? Refusal::SAME_WORK : Refusal::NONE;
}

}  // namespace

// A cast would not do, as the two enums number differently: the blocker is skill 3 but state 4.
int SkillRules::state_for_skill(Skill skill) {
    switch (skill) {
        case Skill::BLOCKER:
            return static_cast<int>(State::BLOCKER);
        case Skill::BUILDER:
            return static_cast<int>(State::BUILDER);
        case Skill::BASHER:
            return static_cast<int>(State::BASHER);
        case Skill::DIGGER:
            return static_cast<int>(State::DIGGER);
        case Skill::MINER:
            return static_cast<int>(State::MINER);
        default:
            return NO_STATE;
    }
}

SkillRules::Refusal SkillRules::refusal(const LevelSim& sim, const Mimble* mimble, Skill skill) {
    // Must come first: the later checks dereference the pointer.
    if (is_gone(sim, mimble)) return Refusal::GONE;
    if (sim.finished()) return Refusal::FINISHED;
    if (!is_skill_value(static_cast<int>(skill)) || sim.skills().count(skill) <= 0) return Refusal::NO_SKILL;
    if (LevelSim::is_dying(mimble->state)) return Refusal::DYING;
    return refusal_by_skill(*mimble, skill);
}

int SkillRules::crowd_at(const LevelSim& sim, RealPoint point) {
    const auto& mimbles = sim.mimbles();
    return static_cast<int>(std::count_if(mimbles.begin(), mimbles.end(), [point](const Mimble& mimble) {
        return !mimble.removed && !LevelSim::is_dying(mimble.state) && pick_box_holds(mimble, point);
    }));
}

// For a mimble at x 100, y 50 the box spans 96.5 to 104.5 across and 38.5 to 51.5 down, edges
// included.
bool SkillRules::pick_box_holds(const Mimble& mimble, RealPoint point) {
    return std::abs(point.x - (mimble.x + 0.5)) <= 4.0 && point.y >= mimble.y - 11.5 &&
           point.y <= mimble.y + 1.5;
}

}  // namespace foldwick
