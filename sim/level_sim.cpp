/*
 * Runs a level tick by tick and applies the player's commands to it. Each tick releases a mimble
 * if one is due, arms a nuke bomb if one is due, lets every remaining mimble act through the
 * behaviour of its state, checks hazards and exits, and then decides whether the level is over.
 * Commands go through apply_command(), which logs the accepted ones. `_state` holds what changes
 * during play, while the level's spec is shared and constant. A mimble's id is its index in
 * `_state.mimbles`, so removed ones are flagged, not erased.
 */
#include "sim/level_sim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/sim_const.h"
#include "sim/state_context.h"
#include "sim/states/basher_state.h"
#include "sim/states/blocker_state.h"
#include "sim/states/builder_state.h"
#include "sim/states/burning_state.h"
#include "sim/states/climber_state.h"
#include "sim/states/digger_state.h"
#include "sim/states/drowning_state.h"
#include "sim/states/exiting_state.h"
#include "sim/states/faller_state.h"
#include "sim/states/floater_state.h"
#include "sim/states/miner_state.h"
#include "sim/states/shrugging_state.h"
#include "sim/states/splatting_state.h"
#include "sim/states/walker_state.h"

namespace foldwick {
namespace {

int clamp_release_rate(int rate) {
    return std::clamp(rate, SimConst::MIN_RELEASE_RATE, SimConst::MAX_RELEASE_RATE);
}

// Any penalised score is above every unpenalised one (at most 4 + 3.25).
constexpr double CANNOT_TAKE_SKILL_PENALTY = 100.0;

// The behaviours hold no data, so one of each serves every simulation.
const FallerState FALLER_BEHAVIOUR;
const WalkerState WALKER_BEHAVIOUR;
const SplattingState SPLATTING_BEHAVIOUR;
const ExitingState EXITING_BEHAVIOUR;
const BlockerState BLOCKER_BEHAVIOUR;
const BuilderState BUILDER_BEHAVIOUR;
const ShruggingState SHRUGGING_BEHAVIOUR;
const BasherState BASHER_BEHAVIOUR;
const DiggerState DIGGER_BEHAVIOUR;
const ClimberState CLIMBER_BEHAVIOUR;
const FloaterState FLOATER_BEHAVIOUR;
const MinerState MINER_BEHAVIOUR;
const DrowningState DROWNING_BEHAVIOUR;
const BurningState BURNING_BEHAVIOUR;

// Indexed by State.
const std::array<const MimbleState*, STATE_COUNT> BEHAVIOURS = {
    &FALLER_BEHAVIOUR,  &WALKER_BEHAVIOUR,    &SPLATTING_BEHAVIOUR, &EXITING_BEHAVIOUR, &BLOCKER_BEHAVIOUR,
    &BUILDER_BEHAVIOUR, &SHRUGGING_BEHAVIOUR, &BASHER_BEHAVIOUR,    &DIGGER_BEHAVIOUR,  &CLIMBER_BEHAVIOUR,
    &FLOATER_BEHAVIOUR, &MINER_BEHAVIOUR,     &DROWNING_BEHAVIOUR,  &BURNING_BEHAVIOUR,
};

// The State value is used as an unchecked index, so the table's order must match the enum's.
const MimbleState& behaviour(State state) { return *BEHAVIOURS[static_cast<int>(state)]; }

// The level's own rate is also the floor for later changes. Traps are ready from tick 0, and -1
// marks one that has not fired.
SimState start_state(const LevelSpec& spec, TerrainMask terrain) {
    const int rate = clamp_release_rate(spec.release_rate);
    return SimState{
        .release_rate = rate,
        .min_release_rate = rate,
        .next_release_tick = SimConst::HATCH_OPEN_TICKS,
        .skills = spec.skills,
        .trap_ready = std::vector<std::int32_t>(spec.traps.size(), 0),
        .trap_fired = std::vector<std::int32_t>(spec.traps.size(), -1),
        .mimbles = {},
        .blocker_ids = {},
        .mask = std::move(terrain),
    };
}

}  // namespace

bool LevelSim::is_dying(State state) {
    return std::find(DYING_STATES.begin(), DYING_STATES.end(), state) != DYING_STATES.end();
}

LevelSim::LevelSim(LevelSpec level_spec, TerrainMask terrain)
    : LevelSim(std::make_shared<const LevelSpec>(std::move(level_spec)), std::move(terrain)) {}

// start_state() reads `*_spec` because the parameter is empty once moved from; this relies on
// `_spec` being declared before `_state`.
LevelSim::LevelSim(std::shared_ptr<const LevelSpec> level_spec, TerrainMask terrain)
    : _spec(std::move(level_spec)), _state(start_state(*_spec, std::move(terrain))) {}

LevelSim::LevelSim(std::shared_ptr<const LevelSpec> level_spec, SimState state,
                   std::vector<CommandRecord> log)
    : _spec(std::move(level_spec)), _state(std::move(state)), _log(std::move(log)) {}

void LevelSim::tick() {
    if (_state.finished) return;
    // Counted first, so everything below, including event and trap times, sees the number of the
    // tick being played.
    ++_state.tick_count;
    release_due_mimble();
    // Runs before the mimbles act, so a bomb armed here already loses its first count in the same
    // tick.
    arm_next_nuke_bomb();
    // Nothing is released during this loop, so the references stay valid.
    for (Mimble& mimble : _state.mimbles) {
        if (!mimble.removed) tick_mimble(mimble);
    }
    decide_finish();
}

void LevelSim::release_due_mimble() {
    if (_state.nuking || _state.spawned >= _spec->mimble_count || _spec->hatches.empty()) return;
    if (_state.tick_count < _state.next_release_tick) return;
    // Hatches take turns: with two, releases 0, 2 and 4 use the first and 1 and 3 the second.
    const Point hatch = _spec->hatches[_state.release_count % _spec->hatches.size()];
    ++_state.release_count;
    Mimble mimble;
    // Equals the index push_back() is about to fill, which the lookups by id depend on.
    mimble.id = _state.spawned;
    mimble.x = mimble.prev_x = hatch.x;
    mimble.y = mimble.prev_y = hatch.y;
    mimble.dir = 1;
    _state.mimbles.push_back(mimble);
    ++_state.spawned;
    // The stored mimble, not the local copy, has to enter its state, since owns() recognises
    // mimbles by address.
    Mimble& released = _state.mimbles.back();
    set_state(released, State::FALLER);
    emit_event(EventType::SPAWN, released);
    // Fixed at the moment of release: a rate changed later affects only the interval after the
    // next release.
    _state.next_release_tick = _state.tick_count + spawn_interval_ticks();
}

void LevelSim::arm_next_nuke_bomb() {
    // If the loop finds nobody to arm, `next_nuke_tick` stays in the past and the search repeats
    // every tick. Otherwise the first unarmed mimble in id order gets a bomb and the next one
    // waits NUKE_INTERVAL ticks.
    if (!_state.nuking || _state.tick_count < _state.next_nuke_tick) return;
    for (Mimble& mimble : _state.mimbles) {
        if (mimble.removed || mimble.bomb_ticks >= 0 || is_dying(mimble.state)) continue;
        mimble.bomb_ticks = SimConst::BOMB_TICKS;
        emit_event(EventType::ASSIGN, mimble);
        _state.next_nuke_tick = _state.tick_count + SimConst::NUKE_INTERVAL;
        return;
    }
}

void LevelSim::tick_mimble(Mimble& mimble) {
    // Keeps the position before the move, so apply_hazards() can check the rows passed on the way.
    mimble.prev_x = mimble.x;
    mimble.prev_y = mimble.y;
    // The tick that brings the count to 0 is spent exploding; the mimble does not move in it.
    if (mimble.bomb_ticks > 0 && --mimble.bomb_ticks == 0) {
        explode(mimble);
        return;
    }
    ++mimble.state_ticks;
    behaviour(mimble.state).tick(mimble, StateContext(*this));
    // The behaviour may have removed the mimble, which must not be counted or moved again.
    if (mimble.removed) return;
    if (mimble.y >= _state.mask.height()) {
        emit_event(EventType::FELL_OUT, mimble);
        remove_mimble(mimble, false);
        return;
    }
    if (is_dying(mimble.state)) return;
    // Hazards win over exits: a mimble touching both in one tick is not saved. Blockers are
    // subject to hazards but do not leave through an exit.
    if (!apply_hazards(mimble) && mimble.state != State::BLOCKER) apply_exits(mimble);
}

// Carves terrain around a point half a mimble's height above its y. Other mimbles in the circle
// are not touched, and the exploding one counts as lost.
void LevelSim::explode(Mimble& mimble) {
    _state.mask.erase_circle(mimble.x, mimble.y - SimConst::MIMBLE_HEIGHT / 2, SimConst::BOMB_RADIUS);
    emit_event(EventType::EXPLODE, mimble);
    remove_mimble(mimble, false);
}

bool LevelSim::apply_hazards(Mimble& mimble) {
    bool water = false;
    // Scans the current column from one row above the higher end of the move to its lower end: a
    // fall from y 10 to 13 checks rows 9 to 13, so a thin layer crossed within one tick still
    // counts.
    const int top = std::min(mimble.prev_y, mimble.y) - 1;
    const int bottom = std::max(mimble.prev_y, mimble.y);
    for (int y = top; y <= bottom; ++y) {
        const TerrainMask::Special hazard = _state.mask.hazard_at(mimble.x, y);
        if (hazard == TerrainMask::Special::LAVA) {
            set_state(mimble, State::BURNING);
            return true;
        }
        // Water is only noted, because lava further down the scan takes precedence.
        water |= hazard == TerrainMask::Special::WATER;
    }
    if (water) {
        set_state(mimble, State::DROWNING);
        return true;
    }
    for (std::size_t i = 0; i < _spec->traps.size(); ++i) {
        const TrapSpec& trap = _spec->traps[i];
        // A trap takes one mimble and then rests: fired at tick 100 with a rearm of 20, it works
        // again from tick 120. It tests the row just above the mimble's y.
        if (_state.tick_count < _state.trap_ready[i] || !trap.rect.contains(mimble.x, mimble.y - 1)) continue;
        _state.trap_ready[i] = _state.tick_count + trap.rearm;
        _state.trap_fired[i] = _state.tick_count;
        emit_event(EventType::TRAP, mimble, static_cast<int>(i));
        remove_mimble(mimble, false);
        return true;
    }
    return false;
}

void LevelSim::apply_exits(Mimble& mimble) {
    for (const Point& exit : _spec->exits) {
        if (std::abs(mimble.x - exit.x) > SimConst::EXIT_REACH_X) continue;
        // Accepts from EXIT_REACH_Y rows above the exit to one row below it. The first match in
        // list order wins, and the mimble is moved to the exit's column.
        if (mimble.y < exit.y - SimConst::EXIT_REACH_Y || mimble.y > exit.y + 1) continue;
        mimble.x = exit.x;
        set_state(mimble, State::EXITING);
        return;
    }
}

void LevelSim::decide_finish() {
    if (time_left_ticks() <= 0) {
        _state.finished = true;
        return;
    }
    // Without a nuke, the level goes on while mimbles are still to come, even if none is on the
    // field now.
    if (!_state.nuking && _state.spawned < _spec->mimble_count) return;
    const bool bombers_left = _state.skills.count(Skill::BOMBER) > 0;
    // Blockers alone do not keep a level running unless a nuke is on, their bomb is ticking, or a
    // BOMBER is left that could still be used on them. With no mimbles remaining the result is
    // false and the level ends.
    const bool anyone_matters =
        std::any_of(_state.mimbles.begin(), _state.mimbles.end(), [&](const Mimble& mimble) {
            if (mimble.removed) return false;
            return _state.nuking || mimble.state != State::BLOCKER || mimble.bomb_ticks >= 0 || bombers_left;
        });
    _state.finished = !anyone_matters;
}

// Tells a mimble stored in this simulation from a copy that merely has the same id; only stored
// ones may change the blocker list.
bool LevelSim::owns(const Mimble& mimble) const {
    return mimble.id >= 0 && mimble.id < static_cast<int>(_state.mimbles.size()) &&
           &_state.mimbles[mimble.id] == &mimble;
}

// State changes must come through here, or `blocker_ids` would no longer match the mimbles. The
// list is updated while the old state is still readable, and enter() runs last, with the new state
// set and its tick count at 0.
void LevelSim::set_state(Mimble& mimble, State state) {
    if (owns(mimble)) {
        if (mimble.state == State::BLOCKER && state != State::BLOCKER) forget_blocker(mimble);
        if (state == State::BLOCKER && mimble.state != State::BLOCKER && !mimble.removed)
            remember_blocker(mimble);
    }
    mimble.state = state;
    mimble.state_ticks = 0;
    behaviour(state).enter(mimble, StateContext(*this));
}

// Kept in ascending order: which blocker stops a walker does not matter, and
// the list then follows from the mimbles alone.
void LevelSim::remember_blocker(const Mimble& mimble) {
    std::vector<int>& ids = _state.blocker_ids;
    ids.insert(std::lower_bound(ids.begin(), ids.end(), mimble.id), mimble.id);
}

void LevelSim::forget_blocker(const Mimble& mimble) {
    std::vector<int>& ids = _state.blocker_ids;
    ids.erase(std::remove(ids.begin(), ids.end(), mimble.id), ids.end());
}

void LevelSim::remove_mimble(Mimble& mimble, bool was_saved) {
    // Keeps a mimble from being counted twice in `saved` or `lost`.
    if (mimble.removed) return;
    // The state stays BLOCKER after removal, so the list entry has to go here; is_blocked() does
    // not test `removed`.
    if (mimble.state == State::BLOCKER && owns(mimble)) forget_blocker(mimble);
    mimble.removed = true;
    mimble.bomb_ticks = -1;
    mimble.saved = was_saved;
    ++(was_saved ? _state.saved : _state.lost);
}

void LevelSim::emit_event(EventType type, const Mimble& mimble, int value) {
    _events.push_back({type, mimble.x, mimble.y, mimble.dir, mimble.id, value});
}

std::vector<SimEvent> LevelSim::take_events() {
    std::vector<SimEvent> taken;
    taken.swap(_events);
    return taken;
}

bool LevelSim::is_blocked(const Mimble& mimble) const {
    for (const int id : _state.blocker_ids) {
        const Mimble& blocker = _state.mimbles[id];
        if (&blocker == &mimble) continue;
        if (std::abs(mimble.y - blocker.y) > SimConst::BLOCKER_FIELD_HEIGHT) continue;
        // Distance in the walking direction: from x 10 a blocker at 14 is 4 ahead when facing
        // right and -4 when facing left. At 0 or less it does not block, so a mimble in the
        // blocker's own column can walk away.
        const int ahead = (blocker.x - mimble.x) * (mimble.dir > 0 ? 1 : -1);
        if (ahead > 0 && ahead <= SimConst::BLOCKER_FIELD) return true;
    }
    return false;
}

const Mimble* LevelSim::find_mimble_at(RealPoint point, std::optional<Skill> skill) const {
    const Mimble* best = nullptr;
    double best_score = 0.0;
    for (const Mimble& mimble : _state.mimbles) {
        if (mimble.removed || !SkillRules::pick_box_holds(mimble, point)) continue;
        // Horizontal distance counts fully and vertical distance half, measured from a point 5
        // rows above the mimble's y. For a mimble at (20, 30) the point (22.5, 27) scores 2 + 1 =
        // 3. On a tie the lower id wins.
        double score = std::abs(point.x - (mimble.x + 0.5)) + 0.5 * std::abs(point.y - (mimble.y - 5));
        // A penalty rather than a skip: if nobody under the pointer can take the skill, the
        // nearest mimble is still found.
        if (skill && !can_assign(mimble, *skill)) score += CANNOT_TAKE_SKILL_PENALTY;
        if (best == nullptr || score < best_score) {
            best = &mimble;
            best_score = score;
        }
    }
    return best;
}

int LevelSim::spawn_interval_ticks() const {
    // Integer division makes rates pair up: 50 and 51 below the maximum both give 4 + 25 = 29
    // ticks. The shortest interval is 4.
    return 4 + (SimConst::MAX_RELEASE_RATE - _state.release_rate) / 2;
}

int LevelSim::mimbles_waiting() const { return _state.nuking ? 0 : _spec->mimble_count - _state.spawned; }

int LevelSim::time_left_ticks() const {
    // Computed in 64 bits because a long time limit times the tick rate could overflow an int; the
    // result is then held between 0 and the largest int.
    const long long limit = static_cast<long long>(_spec->time_limit_seconds) * SimConst::TICKS_PER_SECOND;
    const long long left = std::max(limit - _state.tick_count, 0LL);
    return static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max()));
}

int LevelSim::time_left_seconds() const {
    // Rounds up, so a single remaining tick still shows as one second and 0 means the time is
    // over.
    return (time_left_ticks() + SimConst::TICKS_PER_SECOND - 1) / SimConst::TICKS_PER_SECOND;
}

// Shares the constant spec but copies the state and the log; events not yet taken stay behind.
LevelSim LevelSim::snapshot() const { return LevelSim(_spec, _state, _log); }

bool LevelSim::plays_on_like(const LevelSim& other) const {
    // Snapshots share their spec, so comparing pointers usually spares the full comparison. The
    // logs and pending events do not count.
    return (_spec == other._spec || *_spec == *other._spec) && _state == other._state;
}

bool LevelSim::can_assign(const Mimble& mimble, Skill skill) const {
    return SkillRules::refusal(*this, &mimble, skill) == SkillRules::Refusal::NONE;
}

bool LevelSim::assign_skill(const Mimble& mimble, Skill skill) {
    // Checks the mimble as passed in; apply_assignment() then checks the one stored under its id.
    if (!can_assign(mimble, skill)) return false;
    return apply_command(ASSIGN_SKILL, mimble.id, static_cast<int>(skill));
}

bool LevelSim::change_release_rate(int delta) {
    return apply_command(RELEASE_RATE, -1, _state.release_rate + delta);
}

bool LevelSim::start_nuke() { return apply_command(NUKE, -1, 0); }

bool LevelSim::apply_command(int kind, int target, int value) {
    return apply_command(CommandRecord{_state.tick_count, kind, target, value}) == SkillRules::Refusal::NONE;
}

SkillRules::Refusal LevelSim::apply_command(const CommandRecord& command) {
    using Refusal = SkillRules::Refusal;
    if (_state.finished) return Refusal::FINISHED;
    // Stands for command kinds the switch does not know.
    Refusal refusal = Refusal::INVALID;
    switch (command.kind) {
        case ASSIGN_SKILL:
            refusal = apply_assignment(command.target, command.value);
            break;
        case RELEASE_RATE:
            refusal = apply_release_rate(command.target, command.value);
            break;
        case NUKE:
            refusal = apply_nuke(command.target, command.value);
            break;
        default:
            break;
    }
    if (refusal != Refusal::NONE) return refusal;
    // Logs the rate after clamping, not the one asked for. The tick logged is the current one:
    // `command.tick` is not read, so a replay has to apply each record when `tick_count` has
    // reached it.
    const int logged_value = command.kind == RELEASE_RATE ? _state.release_rate : command.value;
    _log.push_back({_state.tick_count, command.kind, command.target, logged_value});
    return Refusal::NONE;
}

SkillRules::Refusal LevelSim::apply_assignment(int target, int value) {
    if (target < 0 || target >= static_cast<int>(_state.mimbles.size())) return SkillRules::Refusal::GONE;
    Mimble& mimble = _state.mimbles[target];
    const auto skill = static_cast<Skill>(value);
    const SkillRules::Refusal refusal = SkillRules::refusal(*this, &mimble, skill);
    if (refusal != SkillRules::Refusal::NONE) return refusal;
    _state.skills.set(skill, _state.skills.count(skill) - 1);
    // Climbing and floating are lasting abilities and a bomb is a countdown, so these three leave
    // the current state alone; the other skills replace it.
    switch (skill) {
        case Skill::CLIMBER:
            mimble.can_climb = true;
            break;
        case Skill::FLOATER:
            mimble.has_floater = true;
            break;
        case Skill::BOMBER:
            mimble.bomb_ticks = SimConst::BOMB_TICKS;
            break;
        default:
            set_state(mimble, static_cast<State>(SkillRules::state_for_skill(skill)));
            break;
    }
    emit_event(EventType::ASSIGN, mimble);
    return SkillRules::Refusal::NONE;
}

SkillRules::Refusal LevelSim::apply_release_rate(int target, int value) {
    if (target != -1) return SkillRules::Refusal::INVALID;
    const int rate = std::clamp(value, _state.min_release_rate, SimConst::MAX_RELEASE_RATE);
    // Compared after clamping, so asking for more at the maximum is refused and leaves no log
    // entry.
    if (rate == _state.release_rate) return SkillRules::Refusal::ALREADY;
    _state.release_rate = rate;
    return SkillRules::Refusal::NONE;
}

SkillRules::Refusal LevelSim::apply_nuke(int target, int value) {
    if (target != -1 || value != 0) return SkillRules::Refusal::INVALID;
    if (_state.nuking) return SkillRules::Refusal::ALREADY;
    _state.nuking = true;
    // tick() counts up before it arms bombs, so the first one is due in the very next tick.
    _state.next_nuke_tick = _state.tick_count + 1;
    return SkillRules::Refusal::NONE;
}

}  // namespace foldwick
