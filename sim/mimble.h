#pragma once

#include <array>
#include <string_view>

namespace foldwick {

// A mimble's behaviour. The numbers are stored in progress files: never renumber.
enum class State : int {
    FALLER = 0,
    WALKER = 1,
    SPLATTING = 2,
    EXITING = 3,
    BLOCKER = 4,
    BUILDER = 5,
    SHRUGGING = 6,
    BASHER = 7,
    DIGGER = 8,
    CLIMBER = 9,
    FLOATER = 10,
    MINER = 11,
    DROWNING = 12,
    BURNING = 13,
};

inline constexpr int STATE_COUNT = 14;

// A skill the player hands out. The numbers are stored in solutions and command logs.
enum class Skill : int {
    CLIMBER = 0,
    FLOATER = 1,
    BOMBER = 2,
    BLOCKER = 3,
    BUILDER = 4,
    BASHER = 5,
    MINER = 6,
    DIGGER = 7,
};

inline constexpr int SKILL_COUNT = 8;

// Every skill by ascending value: the order of the skill buttons and their keys.
inline constexpr std::array<Skill, SKILL_COUNT> SKILL_ORDER = {
    Skill::CLIMBER, Skill::FLOATER, Skill::BOMBER, Skill::BLOCKER,
    Skill::BUILDER, Skill::BASHER,  Skill::MINER,  Skill::DIGGER,
};

// The Czech skill names the player sees, indexed by skill value.
inline constexpr std::array<std::string_view, SKILL_COUNT> SKILL_NAMES = {
    "Lezec", "Padák", "Bombič", "Blokař", "Stavitel", "Razič", "Horník", "Kopáč",
};

// States in which a mimble may take a work skill.
inline constexpr std::array<State, 6> WORKING_STATES = {
    State::WALKER, State::SHRUGGING, State::BUILDER, State::BASHER, State::DIGGER, State::MINER,
};

// True for the skill values 0..7.
constexpr bool is_skill_value(int value) { return value >= 0 && value < SKILL_COUNT; }

// The Czech name of a skill; empty for a value outside the enum.
constexpr std::string_view skill_name(Skill skill) {
    const int value = static_cast<int>(skill);
    return is_skill_value(value) ? SKILL_NAMES[value] : std::string_view{};
}

// One creature. Plain data: the behaviours and the simulation change it.
struct Mimble {
    int id = 0;
    int x = 0;
    int y = 0;
    int prev_x = 0;
    int prev_y = 0;
    int dir = 1;
    State state = State::FALLER;
    int state_ticks = 0;
    int fall_distance = 0;
    int bricks_left = 0;
    bool can_climb = false;
    bool has_floater = false;
    int bomb_ticks = -1;
    bool removed = false;
    bool saved = false;

    // An independent copy of every field.
    Mimble duplicate_mimble() const { return *this; }
    bool operator==(const Mimble&) const = default;
};

}  // namespace foldwick
