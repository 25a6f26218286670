/*
 * Checks a command list and feeds it to a simulation tick by tick. A list given to a fresh
 * simulation is checked whole before the first command goes in; the constructor then gives the
 * commands for tick 0, and each step() advances the clock and gives those due at the new tick. The
 * cursor marks how far the list has been given, and both the constructors and step() move it
 * through apply_due(). The first problem is kept in the error text and the failure value, and from
 * then on step() does nothing.
 */
#include "sim/sim_replay.h"

#include <cmath>
#include <cstdint>

#include "sim/sim_const.h"

namespace foldwick {
namespace {

constexpr const char* NOT_FRESH = "Replay vyžaduje čerstvou simulaci.";
constexpr const char* BAD_FORMAT = "Neplatný formát příkazu.";
constexpr const char* NOT_A_NUMBER = "Příkaz musí obsahovat celá čísla.";
constexpr const char* OUT_OF_RANGE = "Číslo příkazu je mimo rozsah.";
constexpr const char* NOT_INTEGRAL = "Příkaz obsahuje neceločíselnou hodnotu.";
constexpr const char* BAD_PAYLOAD = "Neznámý druh příkazu nebo neplatné argumenty.";
constexpr const char* UNSORTED = "Příkazy nejsou seřazené podle tiku.";
constexpr const char* ENDED_EARLY = "Level skončil před posledním příkazem.";

// A double holds this value exactly, so one bound serves all the number branches below. It is used
// on both sides of zero, so -2147483648 is refused too.
constexpr double INT32_LIMIT = 2147483647.0;
constexpr std::size_t COMMAND_KEY_COUNT = 4;

// One field of a stored command as a 32-bit integer, or the reason it is not one.
struct FieldValue {
    int value = 0;
    const char* error = nullptr;
};

// Takes a number however the JSON stores it: 12 and 12.0 both give 12, 12.5 is refused as not
// integral, and a boolean, a string or a missing key is not a number.
FieldValue read_field(const nlohmann::json& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end() || !found->is_number()) return {0, NOT_A_NUMBER};
    // This test must come before the signed one, because is_number_integer() is true for unsigned
    // values as well, and a huge one read as int64_t could turn negative and pass the range check.
    if (found->is_number_unsigned()) {
        const auto number = found->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT32_LIMIT)) return {0, OUT_OF_RANGE};
        return {static_cast<int>(number), nullptr};
    }
    if (found->is_number_integer()) {
        const auto number = found->get<std::int64_t>();
        if (number > INT32_LIMIT || number < -INT32_LIMIT) return {0, OUT_OF_RANGE};
        return {static_cast<int>(number), nullptr};
    }
    const double number = found->get<double>();
    // The range is checked before the cast, since casting a double that does not fit an int is
    // undefined behaviour.
    if (!std::isfinite(number) || std::fabs(number) > INT32_LIMIT) return {0, OUT_OF_RANGE};
    if (number != std::trunc(number)) return {0, NOT_INTEGRAL};
    return {static_cast<int>(number), nullptr};
}

// Reads one list item into a record; returns the error text, or null when it is sound.
const char* read_record(const nlohmann::json& item, CommandRecord& record) {
    // Exactly four entries, with each of the four keys found below, leaves no room for an unknown
    // key.
    if (!item.is_object() || item.size() != COMMAND_KEY_COUNT) return BAD_FORMAT;
    int* fields[] = {&record.tick, &record.kind, &record.target, &record.value};
    const char* keys[] = {"tick", "kind", "target", "value"};
    for (std::size_t i = 0; i < COMMAND_KEY_COUNT; ++i) {
        const FieldValue field = read_field(item, keys[i]);
        if (field.error != nullptr) return field.error;
        *fields[i] = field.value;
    }
    return nullptr;
}

// With a starting rate of 50, a release rate command may ask for 50 to 99, while 49 does not fit.
// For a skill the target only has to be non-negative: whether that mimble exists is not known
// until the command is applied.
bool payload_fits_kind(const CommandRecord& record, int start_rate) {
    switch (record.kind) {
        case LevelSim::ASSIGN_SKILL:
            return record.target >= 0 && is_skill_value(record.value);
        case LevelSim::RELEASE_RATE:
            return record.target == -1 && record.value >= start_rate &&
                   record.value <= SimConst::MAX_RELEASE_RATE;
        case LevelSim::NUKE:
            return record.target == -1 && record.value == 0;
        default:
            return false;
    }
}

// Checks the payload and the order of one typed record.
const char* check_record(const CommandRecord& record, int previous_tick, int start_rate) {
    if (!payload_fits_kind(record, start_rate)) return BAD_PAYLOAD;
    // Equal ticks pass, so several commands may share a tick and keep their list order. The
    // callers start with a previous tick of 0, which also rules out negative ticks.
    if (record.tick < previous_tick) return UNSORTED;
    return nullptr;
}

}  // namespace

SimReplay::SimReplay(LevelSim fresh_sim, const nlohmann::json& commands) : _sim(std::move(fresh_sim)) {
    if (!check_fresh()) return;
    if (!commands.is_array()) {
        reject(BAD_FORMAT);
        return;
    }
    // Records gather in a local list, so a rejected one leaves the replay with no commands at all.
    std::vector<CommandRecord> records;
    records.reserve(commands.size());
    int previous_tick = 0;
    for (const nlohmann::json& item : commands) {
        CommandRecord record;
        const char* problem = read_record(item, record);
        if (problem == nullptr) problem = check_record(record, previous_tick, _sim.release_rate());
        if (problem != nullptr) {
            reject(problem);
            return;
        }
        previous_tick = record.tick;
        records.push_back(record);
    }
    _commands = std::move(records);
    // Commands for tick 0 have to go in here, because step() advances the clock before it gives
    // any.
    apply_due_commands();
}

SimReplay::SimReplay(LevelSim fresh_sim, std::vector<CommandRecord> commands, Rules rules)
    : _sim(std::move(fresh_sim)), _rules(rules) {
    if (!check_fresh()) return;
    int previous_tick = 0;
    for (const CommandRecord& record : commands) {
        if (const char* problem = check_record(record, previous_tick, _sim.release_rate())) {
            reject(problem);
            return;
        }
        previous_tick = record.tick;
    }
    _commands = std::move(commands);
    apply_due_commands();
}

SimReplay::SimReplay(LevelSim sim, std::vector<CommandRecord> commands, std::size_t cursor, Rules rules)
    : _sim(std::move(sim)), _commands(std::move(commands)), _cursor(cursor), _rules(rules) {}

SimReplay SimReplay::resumed(LevelSim snapshot, std::vector<CommandRecord> commands) {
    // The log holds accepted commands only. Under STRICT nothing gets past a refusal, so the log's
    // size is also the index of the next command. It is read before the snapshot is moved away.
    const std::size_t cursor = snapshot.command_log().size();
    SimReplay replay(std::move(snapshot), std::move(commands), cursor, Rules::STRICT);
    replay.apply_due_commands();
    return replay;
}

// Takes over the cursor itself, because under LENIENT refused commands are passed but not logged,
// and the log may be shorter. A replay that has stopped stays stopped in the copy, and nothing is
// applied until the next step().
SimReplay SimReplay::resumed_with(std::vector<CommandRecord> commands) const {
    SimReplay copy(_sim.snapshot(), std::move(commands), _cursor, _rules);
    copy._error = _error;
    copy._failure = _failure;
    return copy;
}

bool SimReplay::check_fresh() {
    const bool fresh = _sim.tick_count() == 0 && _sim.spawned() == 0 && _sim.command_log().empty();
    if (!fresh) reject(NOT_FRESH);
    return fresh;
}

void SimReplay::reject(const char* problem) {
    _error = problem;
    _failure = {Failure::Kind::INVALID, 0, _sim.tick_count(), SkillRules::Refusal::NONE};
}

SimReplay::Applied SimReplay::apply_due(LevelSim& sim, const std::vector<CommandRecord>& commands,
                                        std::size_t cursor, Rules rules) {
    const bool lenient = rules == Rules::LENIENT;
    while (cursor < commands.size()) {
        const CommandRecord& command = commands[cursor];
        // With the simulation at tick 12, a command for tick 10 is still given under LENIENT.
        // Under STRICT it is not due and holds back everything behind it.
        const bool due = lenient ? command.tick <= sim.tick_count() : command.tick == sim.tick_count();
        if (!due) break;
        const SkillRules::Refusal refusal = sim.apply_command(command);
        // The cursor is returned unmoved, so it names the refused command; LENIENT steps past it
        // instead.
        if (refusal != SkillRules::Refusal::NONE && !lenient) return {cursor, refusal};
        ++cursor;
    }
    return {cursor, SkillRules::Refusal::NONE};
}

void SimReplay::apply_due_commands() {
    const Applied applied = apply_due(_sim, _commands, _cursor, _rules);
    _cursor = applied.cursor;
    if (applied.refusal == SkillRules::Refusal::NONE) return;
    _failure = {Failure::Kind::REFUSED, _cursor, _sim.tick_count(), applied.refusal};
    _error = "Příkaz " + std::to_string(_cursor) + " v tiku " + std::to_string(_sim.tick_count()) +
             " nelze provést.";
}

bool SimReplay::step() {
    if (!_error.empty() || _sim.finished()) return false;
    _sim.tick();
    apply_due_commands();
    // A refusal on the finishing tick keeps its own reason, since this applies only while there is
    // no error. The tick that finishes the level can still return true; the next call returns
    // false.
    if (_sim.finished() && commands_remaining() > 0 && _error.empty()) {
        _error = ENDED_EARLY;
        _failure = {Failure::Kind::ENDED_EARLY, _cursor, _sim.tick_count(), SkillRules::Refusal::NONE};
    }
    return _error.empty();
}

bool SimReplay::run_to(int tick) {
    while (_sim.tick_count() < tick && step()) {
    }
    // A tick already passed runs no step and gives false, as the clock cannot go back.
    return _error.empty() && _sim.tick_count() == tick;
}

std::optional<bool> SimReplay::settled_outcome() const {
    if (!_error.empty()) return false;
    const int required = _sim.spec().save_required;
    // Nothing left that could be refused, saves never go back, and the time
    // limit ends every run: it will finish won.
    if (commands_remaining() == 0 && _sim.saved() >= required) return true;
    // The most that can still be saved. With 10 required, 4 saved, 3 out and 2 waiting make 9, so
    // the level is lost while it still runs.
    if (_sim.saved() + _sim.mimbles_out() + _sim.mimbles_waiting() < required) return false;
    // Needed because mimbles still out when the level finishes count in the sum above, though they
    // can no longer be saved.
    if (_sim.finished()) return false;
    return std::nullopt;
}

// Neither the remaining commands nor the rules are compared, so the caller has to know that they
// match. A replay with an error equals none, not even itself.
bool SimReplay::same_state_as(const SimReplay& other) const {
    return _error.empty() && other._error.empty() && _cursor == other._cursor &&
           _sim.plays_on_like(other._sim);
}

nlohmann::json SimReplay::to_json(const std::vector<CommandRecord>& commands) {
    // Starts as an array so that an empty list becomes [] and not null, which the JSON constructor
    // would reject.
    nlohmann::json records = nlohmann::json::array();
    for (const CommandRecord& command : commands) {
        records.push_back({{"tick", command.tick},
                           {"kind", command.kind},
                           {"target", command.target},
                           {"value", command.value}});
    }
    return records;
}

}  // namespace foldwick
