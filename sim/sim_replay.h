#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/command_record.h"
#include "sim/level_sim.h"
#include "sim/skill_rules.h"

namespace foldwick {

// Drives a simulation through a command list: after each tick it applies every
// command whose tick has come. Starts from a fresh simulation, with the list
// validated strictly before anything is applied, or goes on from a snapshot.
// Problems end up in `error` as Czech text and in `failure` as a value. A
// plain value: a copy goes on independently.
class SimReplay {
public:
    // How commands are given.
    enum class Rules {
        // A log played back: each command exactly at its tick, in list order; a
        // command whose tick has passed is never applied; a refusal stops the replay.
        STRICT,
        // A stored solution as the difficulty measure plays it: every command not
        // yet given whose tick has come, late ones included, goes in turn; the
        // simulation's refusals are dropped and the replay goes on.
        LENIENT,
    };

    // Why a replay cannot go on.
    struct Failure {
        enum class Kind {
            NONE,
            // The list was rejected, or the simulation was not fresh: see `error`.
            INVALID,
            // The command at `command` was refused at `tick` for `refusal`.
            REFUSED,
            // The level finished at `tick` with commands left, from `command` on.
            ENDED_EARLY,
        };
        Kind kind = Kind::NONE;
        std::size_t command = 0;
        int tick = 0;
        SkillRules::Refusal refusal = SkillRules::Refusal::NONE;
        bool operator==(const Failure&) const = default;
    };

    // Where applying the due commands stopped.
    struct Applied {
        // The next command to give.
        std::size_t cursor;
        // Why the command at the cursor was refused (STRICT only), NONE otherwise.
        SkillRules::Refusal refusal;
    };

    // Commands as JSON-like values, as stored in files (reals such as 12.0 are accepted).
    SimReplay(LevelSim fresh_sim, const nlohmann::json& commands);
    // Commands already typed, such as a level's solution or a command log.
    SimReplay(LevelSim fresh_sim, std::vector<CommandRecord> commands, Rules rules = Rules::STRICT);
    // Goes on from `snapshot`, whose command log holds the first commands of `commands`
    // (a list already checked, such as the log the snapshot was taken from): the rest
    // follow, those due now at once.
    static SimReplay resumed(LevelSim snapshot, std::vector<CommandRecord> commands);

    // Commands as the records {"tick", "kind", "target", "value"} that the JSON constructor reads.
    static nlohmann::json to_json(const std::vector<CommandRecord>& commands);
    // The one place where commands meet the simulation: gives `sim` the commands
    // from `cursor` on that are due at its tick under `rules`.
    static Applied apply_due(LevelSim& sim, const std::vector<CommandRecord>& commands, std::size_t cursor,
                             Rules rules);

    // Runs one tick and the commands due after it; true while there is no error.
    bool step();
    // Steps until the tick count is `tick`; true when it got there without a failure. On
    // false, `failure` names the refused command, or is NONE when the level finished first.
    bool run_to(int tick);
    // A copy that goes on with `commands`, which must hold this replay's list before its cursor.
    SimReplay resumed_with(std::vector<CommandRecord> commands) const;
    // How the level will end (won or not) once nothing can change that any more.
    std::optional<bool> settled_outcome() const;
    // Whether both replays are at the same place of their lists in the same state: with
    // the same commands left, they then end alike.
    bool same_state_as(const SimReplay& other) const;

    int commands_remaining() const { return static_cast<int>(_commands.size() - _cursor); }
    // Index of the next command to apply.
    std::size_t cursor() const { return _cursor; }
    const std::string& error() const { return _error; }
    const Failure& failure() const { return _failure; }
    const LevelSim& sim() const { return _sim; }
    LevelSim& sim() { return _sim; }

private:
    SimReplay(LevelSim sim, std::vector<CommandRecord> commands, std::size_t cursor, Rules rules);

    bool check_fresh();
    void reject(const char* problem);
    void apply_due_commands();

    LevelSim _sim;
    std::vector<CommandRecord> _commands;
    std::size_t _cursor = 0;
    Rules _rules = Rules::STRICT;
    std::string _error;
    Failure _failure;
};

}  // namespace foldwick
