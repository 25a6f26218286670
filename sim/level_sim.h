#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sim/command_record.h"
#include "sim/level_spec.h"
#include "sim/mimble.h"
#include "sim/sim_event.h"
#include "sim/sim_state.h"
#include "sim/skill_rules.h"
#include "sim/terrain_mask.h"

namespace foldwick {

// The deterministic model of one running level. Owns its terrain and mimbles;
// shares the level spec with snapshots. Player actions arrive only as commands,
// which are logged so that the same spec, terrain and log give the same run.
// A plain value: copies are independent.
class LevelSim {
public:
    // Command kinds of the command log.
    enum Command : int { ASSIGN_SKILL = 0, RELEASE_RATE = 1, NUKE = 2 };

    // States on the way out: no more skills, hazards or exits.
    static constexpr std::array<State, 4> DYING_STATES = {
        State::SPLATTING,
        State::EXITING,
        State::DROWNING,
        State::BURNING,
    };
    static bool is_dying(State state);

    // The terrain must be this simulation's own: it will be changed.
    LevelSim(std::shared_ptr<const LevelSpec> level_spec, TerrainMask terrain);
    LevelSim(LevelSpec level_spec, TerrainMask terrain);

    const LevelSpec& spec() const { return *_spec; }
    const std::shared_ptr<const LevelSpec>& shared_spec() const { return _spec; }
    // Everything that decides how the level plays on, for comparing whole states.
    const SimState& state() const { return _state; }
    const TerrainMask& mask() const { return _state.mask; }
    // Every mimble released so far, in release order; index = id.
    const std::vector<Mimble>& mimbles() const { return _state.mimbles; }
    int tick_count() const { return _state.tick_count; }
    int release_rate() const { return _state.release_rate; }
    const SkillStock& skills() const { return _state.skills; }
    int spawned() const { return _state.spawned; }
    int saved() const { return _state.saved; }
    int lost() const { return _state.lost; }
    bool finished() const { return _state.finished; }
    bool nuking() const { return _state.nuking; }
    // Per trap: the first tick at which it can fire.
    const std::vector<std::int32_t>& trap_ready() const { return _state.trap_ready; }
    // Per trap: the tick at which it last fired, -1 if never.
    const std::vector<std::int32_t>& trap_fired() const { return _state.trap_fired; }
    // A copy of the command log.
    std::vector<CommandRecord> replay_log() const { return _log; }
    // The log without copying, for readers that only look.
    const std::vector<CommandRecord>& command_log() const { return _log; }

    // Advances one tick; does nothing once finished.
    void tick();
    // The pending events in emission order; starts a new empty list.
    std::vector<SimEvent> take_events();
    // Whether a present blocker stands just ahead of this walker.
    bool is_blocked(const Mimble& mimble) const;
    // The mimble the player points at, preferring one that can take `skill`.
    const Mimble* find_mimble_at(RealPoint point, std::optional<Skill> skill = std::nullopt) const;

    int spawn_interval_ticks() const;
    int mimbles_out() const { return _state.spawned - _state.saved - _state.lost; }
    int mimbles_waiting() const;
    int time_left_ticks() const;
    int time_left_seconds() const;
    // Saved enough; meaningful once finished.
    bool is_won() const { return _state.saved >= _spec->save_required; }
    // An independent copy of the whole state (pending events excepted).
    LevelSim snapshot() const;
    // Whether both simulations are at the same tick in the same state, hidden
    // schedules included, so that the same commands from now on play out alike.
    // The command log and the pending events do not count.
    bool plays_on_like(const LevelSim& other) const;

    bool can_assign(const Mimble& mimble, Skill skill) const;
    // Player commands; each returns whether it was accepted (and logged).
    bool assign_skill(const Mimble& mimble, Skill skill);
    bool change_release_rate(int delta);
    bool start_nuke();
    // Applies a command now and logs it with the current tick if accepted; the
    // record's own tick is not read. Returns why it was refused, NONE if it was not.
    SkillRules::Refusal apply_command(const CommandRecord& command);
    // The same as a yes or no.
    bool apply_command(int kind, int target, int value);

private:
    friend class StateContext;

    LevelSim(std::shared_ptr<const LevelSpec> level_spec, SimState state, std::vector<CommandRecord> log);

    bool owns(const Mimble& mimble) const;
    void set_state(Mimble& mimble, State state);
    void remove_mimble(Mimble& mimble, bool was_saved);
    void emit_event(EventType type, const Mimble& mimble, int value = 0);
    void release_due_mimble();
    void arm_next_nuke_bomb();
    void tick_mimble(Mimble& mimble);
    void explode(Mimble& mimble);
    bool apply_hazards(Mimble& mimble);
    void apply_exits(Mimble& mimble);
    void decide_finish();
    SkillRules::Refusal apply_assignment(int target, int value);
    SkillRules::Refusal apply_release_rate(int target, int value);
    SkillRules::Refusal apply_nuke(int target, int value);
    void remember_blocker(const Mimble& mimble);
    void forget_blocker(const Mimble& mimble);

    std::shared_ptr<const LevelSpec> _spec;
    SimState _state;
    std::vector<CommandRecord> _log;
    std::vector<SimEvent> _events;
};

}  // namespace foldwick
