#include "sim/level_sim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/sim_const.h"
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

}  // namespace

bool LevelSim::is_dying(State state) {
    return std::find(DYING_STATES.begin(), DYING_STATES.end(), state) != DYING_STATES.end();
}

LevelSim::LevelSim(LevelSpec level_spec, TerrainMask terrain)
    : LevelSim(std::make_shared<const LevelSpec>(std::move(level_spec)), std::move(terrain)) {}

LevelSim::LevelSim(std::shared_ptr<const LevelSpec> level_spec, TerrainMask terrain)
    : _spec(std::move(level_spec)),
      _mask(std::move(terrain)),
      _release_rate(clamp_release_rate(_spec->release_rate)),
      _skills(_spec->skills),
      _trap_ready(_spec->traps.size(), 0),
      _trap_fired(_spec->traps.size(), -1),
      _min_release_rate(_release_rate),
      _behaviours(make_behaviours()),
      _next_release_tick(SimConst::HATCH_OPEN_TICKS) {}

LevelSim::Behaviours LevelSim::make_behaviours() {
    Behaviours behaviours;
    auto install = [&behaviours](State state, std::unique_ptr<const MimbleState> behaviour) {
        behaviours[static_cast<int>(state)] = std::move(behaviour);
    };
    install(State::FALLER, std::make_unique<FallerState>());
    install(State::WALKER, std::make_unique<WalkerState>());
    install(State::SPLATTING, std::make_unique<SplattingState>());
    install(State::EXITING, std::make_unique<ExitingState>());
    install(State::BLOCKER, std::make_unique<BlockerState>());
    install(State::BUILDER, std::make_unique<BuilderState>());
    install(State::SHRUGGING, std::make_unique<ShruggingState>());
    install(State::BASHER, std::make_unique<BasherState>());
    install(State::DIGGER, std::make_unique<DiggerState>());
    install(State::CLIMBER, std::make_unique<ClimberState>());
    install(State::FLOATER, std::make_unique<FloaterState>());
    install(State::MINER, std::make_unique<MinerState>());
    install(State::DROWNING, std::make_unique<DrowningState>());
    install(State::BURNING, std::make_unique<BurningState>());
    return behaviours;
}

void LevelSim::tick() {
    if (_finished) return;
    ++_tick_count;
    release_due_mimble();
    arm_next_nuke_bomb();
    // Nothing is released during this loop, so the references stay valid.
    for (Mimble& mimble : _mimbles) {
        if (!mimble.removed) tick_mimble(mimble);
    }
    decide_finish();
}

void LevelSim::release_due_mimble() {
    if (_nuking || _spawned >= _spec->mimble_count || _spec->hatches.empty()) return;
    if (_tick_count < _next_release_tick) return;
    const Point hatch = _spec->hatches[_release_count % _spec->hatches.size()];
    ++_release_count;
    Mimble mimble;
    mimble.id = _spawned;
    mimble.x = mimble.prev_x = hatch.x;
    mimble.y = mimble.prev_y = hatch.y;
    mimble.dir = 1;
    _mimbles.push_back(mimble);
    ++_spawned;
    Mimble& released = _mimbles.back();
    set_state(released, State::FALLER);
    emit_event(EventType::SPAWN, released);
    _next_release_tick = _tick_count + spawn_interval_ticks();
}

void LevelSim::arm_next_nuke_bomb() {
    if (!_nuking || _tick_count < _next_nuke_tick) return;
    for (Mimble& mimble : _mimbles) {
        if (mimble.removed || mimble.bomb_ticks >= 0 || is_dying(mimble.state)) continue;
        mimble.bomb_ticks = SimConst::BOMB_TICKS;
        emit_event(EventType::ASSIGN, mimble);
        _next_nuke_tick = _tick_count + SimConst::NUKE_INTERVAL;
        return;
    }
}

void LevelSim::tick_mimble(Mimble& mimble) {
    mimble.prev_x = mimble.x;
    mimble.prev_y = mimble.y;
    if (mimble.bomb_ticks > 0 && --mimble.bomb_ticks == 0) {
        explode(mimble);
        return;
    }
    ++mimble.state_ticks;
    behaviour(mimble.state).tick(mimble, *this);
    if (mimble.removed) return;
    if (mimble.y >= _mask.height()) {
        emit_event(EventType::FELL_OUT, mimble);
        remove_mimble(mimble, false);
        return;
    }
    if (is_dying(mimble.state)) return;
    if (!apply_hazards(mimble) && mimble.state != State::BLOCKER) apply_exits(mimble);
}

void LevelSim::explode(Mimble& mimble) {
    _mask.erase_circle(mimble.x, mimble.y - SimConst::MIMBLE_HEIGHT / 2, SimConst::BOMB_RADIUS);
    emit_event(EventType::EXPLODE, mimble);
    remove_mimble(mimble, false);
}

bool LevelSim::apply_hazards(Mimble& mimble) {
    bool water = false;
    const int top = std::min(mimble.prev_y, mimble.y) - 1;
    const int bottom = std::max(mimble.prev_y, mimble.y);
    for (int y = top; y <= bottom; ++y) {
        const TerrainMask::Special hazard = _mask.hazard_at(mimble.x, y);
        if (hazard == TerrainMask::Special::LAVA) {
            set_state(mimble, State::BURNING);
            return true;
        }
        water |= hazard == TerrainMask::Special::WATER;
    }
    if (water) {
        set_state(mimble, State::DROWNING);
        return true;
    }
    for (std::size_t i = 0; i < _spec->traps.size(); ++i) {
        const TrapSpec& trap = _spec->traps[i];
        if (_tick_count < _trap_ready[i] || !trap.rect.contains(mimble.x, mimble.y - 1)) continue;
        _trap_ready[i] = _tick_count + trap.rearm;
        _trap_fired[i] = _tick_count;
        emit_event(EventType::TRAP, mimble, static_cast<int>(i));
        remove_mimble(mimble, false);
        return true;
    }
    return false;
}

void LevelSim::apply_exits(Mimble& mimble) {
    for (const Point& exit : _spec->exits) {
        if (std::abs(mimble.x - exit.x) > SimConst::EXIT_REACH_X) continue;
        if (mimble.y < exit.y - SimConst::EXIT_REACH_Y || mimble.y > exit.y + 1) continue;
        mimble.x = exit.x;
        set_state(mimble, State::EXITING);
        return;
    }
}

void LevelSim::decide_finish() {
    if (time_left_ticks() <= 0) {
        _finished = true;
        return;
    }
    if (!_nuking && _spawned < _spec->mimble_count) return;
    const bool bombers_left = _skills.count(Skill::BOMBER) > 0;
    const bool anyone_matters = std::any_of(_mimbles.begin(), _mimbles.end(), [&](const Mimble& mimble) {
        if (mimble.removed) return false;
        return _nuking || mimble.state != State::BLOCKER || mimble.bomb_ticks >= 0 || bombers_left;
    });
    _finished = !anyone_matters;
}

bool LevelSim::owns(const Mimble& mimble) const {
    return mimble.id >= 0 && mimble.id < static_cast<int>(_mimbles.size()) && &_mimbles[mimble.id] == &mimble;
}

void LevelSim::set_state(Mimble& mimble, State state) {
    if (owns(mimble)) {
        if (mimble.state == State::BLOCKER && state != State::BLOCKER) forget_blocker(mimble);
        if (state == State::BLOCKER && mimble.state != State::BLOCKER && !mimble.removed) {
            _blocker_ids.push_back(mimble.id);
        }
    }
    mimble.state = state;
    mimble.state_ticks = 0;
    behaviour(state).enter(mimble, *this);
}

void LevelSim::forget_blocker(const Mimble& mimble) {
    _blocker_ids.erase(std::remove(_blocker_ids.begin(), _blocker_ids.end(), mimble.id), _blocker_ids.end());
}

void LevelSim::remove_mimble(Mimble& mimble, bool was_saved) {
    if (mimble.removed) return;
    if (mimble.state == State::BLOCKER && owns(mimble)) forget_blocker(mimble);
    mimble.removed = true;
    mimble.bomb_ticks = -1;
    mimble.saved = was_saved;
    ++(was_saved ? _saved : _lost);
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
    for (const int id : _blocker_ids) {
        const Mimble& blocker = _mimbles[id];
        if (&blocker == &mimble) continue;
        if (std::abs(mimble.y - blocker.y) > SimConst::BLOCKER_FIELD_HEIGHT) continue;
        const int ahead = (blocker.x - mimble.x) * (mimble.dir > 0 ? 1 : -1);
        if (ahead > 0 && ahead <= SimConst::BLOCKER_FIELD) return true;
    }
    return false;
}

const Mimble* LevelSim::find_mimble_at(RealPoint point, std::optional<Skill> skill) const {
    const Mimble* best = nullptr;
    double best_score = 0.0;
    for (const Mimble& mimble : _mimbles) {
        if (mimble.removed || !SkillRules::pick_box_holds(mimble, point)) continue;
        double score = std::abs(point.x - (mimble.x + 0.5)) + 0.5 * std::abs(point.y - (mimble.y - 5));
        if (skill && !can_assign(mimble, *skill)) score += CANNOT_TAKE_SKILL_PENALTY;
        if (best == nullptr || score < best_score) {
            best = &mimble;
            best_score = score;
        }
    }
    return best;
}

int LevelSim::spawn_interval_ticks() const { return 4 + (SimConst::MAX_RELEASE_RATE - _release_rate) / 2; }

int LevelSim::mimbles_waiting() const { return _nuking ? 0 : _spec->mimble_count - _spawned; }

int LevelSim::time_left_ticks() const {
    const long long limit = static_cast<long long>(_spec->time_limit_seconds) * SimConst::TICKS_PER_SECOND;
    const long long left = std::max(limit - _tick_count, 0LL);
    return static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max()));
}

int LevelSim::time_left_seconds() const {
    return (time_left_ticks() + SimConst::TICKS_PER_SECOND - 1) / SimConst::TICKS_PER_SECOND;
}

LevelSim LevelSim::snapshot() const {
    LevelSim copy(_spec, _mask.copy());
    copy._mimbles = _mimbles;
    copy._tick_count = _tick_count;
    copy._release_rate = _release_rate;
    copy._skills = _skills;
    copy._spawned = _spawned;
    copy._saved = _saved;
    copy._lost = _lost;
    copy._finished = _finished;
    copy._nuking = _nuking;
    copy._trap_ready = _trap_ready;
    copy._trap_fired = _trap_fired;
    copy._log = _log;
    copy._min_release_rate = _min_release_rate;
    copy._next_release_tick = _next_release_tick;
    copy._release_count = _release_count;
    copy._next_nuke_tick = _next_nuke_tick;
    copy._blocker_ids = _blocker_ids;
    return copy;
}

bool LevelSim::plays_on_like(const LevelSim& other) const {
    // Cheap counters first; the terrain bytes only when everything else agrees.
    return (_spec == other._spec || *_spec == *other._spec) && _tick_count == other._tick_count &&
           _release_rate == other._release_rate && _spawned == other._spawned && _saved == other._saved &&
           _lost == other._lost && _finished == other._finished && _nuking == other._nuking &&
           _min_release_rate == other._min_release_rate && _next_release_tick == other._next_release_tick &&
           _release_count == other._release_count && _next_nuke_tick == other._next_nuke_tick &&
           _skills == other._skills && _trap_ready == other._trap_ready && _trap_fired == other._trap_fired &&
           _mimbles == other._mimbles && _mask.data() == other._mask.data();
}

bool LevelSim::can_assign(const Mimble& mimble, Skill skill) const {
    return SkillRules::refusal(*this, &mimble, skill) == SkillRules::Refusal::NONE;
}

bool LevelSim::assign_skill(const Mimble& mimble, Skill skill) {
    if (!can_assign(mimble, skill)) return false;
    return apply_command(ASSIGN_SKILL, mimble.id, static_cast<int>(skill));
}

bool LevelSim::change_release_rate(int delta) {
    return apply_command(RELEASE_RATE, -1, _release_rate + delta);
}

bool LevelSim::start_nuke() { return apply_command(NUKE, -1, 0); }

bool LevelSim::apply_command(int kind, int target, int value) {
    if (_finished) return false;
    bool accepted = false;
    switch (kind) {
        case ASSIGN_SKILL:
            accepted = apply_assignment(target, value);
            break;
        case RELEASE_RATE:
            accepted = apply_release_rate(target, value);
            break;
        case NUKE:
            accepted = apply_nuke(target, value);
            break;
        default:
            break;
    }
    if (!accepted) return false;
    const int logged_value = kind == RELEASE_RATE ? _release_rate : value;
    _log.push_back({_tick_count, kind, target, logged_value});
    return true;
}

bool LevelSim::apply_assignment(int target, int value) {
    if (target < 0 || target >= static_cast<int>(_mimbles.size())) return false;
    Mimble& mimble = _mimbles[target];
    const auto skill = static_cast<Skill>(value);
    if (!can_assign(mimble, skill)) return false;
    _skills.set(skill, _skills.count(skill) - 1);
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
    return true;
}

bool LevelSim::apply_release_rate(int target, int value) {
    const int rate = std::clamp(value, _min_release_rate, SimConst::MAX_RELEASE_RATE);
    if (target != -1 || rate == _release_rate) return false;
    _release_rate = rate;
    return true;
}

bool LevelSim::apply_nuke(int target, int value) {
    if (target != -1 || value != 0 || _nuking) return false;
    _nuking = true;
    _next_nuke_tick = _tick_count + 1;
    return true;
}

}  // namespace foldwick
