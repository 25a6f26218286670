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

constexpr double INT32_LIMIT = 2147483647.0;
constexpr std::size_t COMMAND_KEY_COUNT = 4;

// One field of a stored command as a 32-bit integer, or the reason it is not one.
struct FieldValue {
    int value = 0;
    const char* error = nullptr;
};

FieldValue read_field(const nlohmann::json& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end() || !found->is_number()) return {0, NOT_A_NUMBER};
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
    if (!std::isfinite(number) || std::fabs(number) > INT32_LIMIT) return {0, OUT_OF_RANGE};
    if (number != std::trunc(number)) return {0, NOT_INTEGRAL};
    return {static_cast<int>(number), nullptr};
}

// Reads one list item into a record; returns the error text, or null when it is sound.
const char* read_record(const nlohmann::json& item, CommandRecord& record) {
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

bool payload_fits_kind(const CommandRecord& record, int start_rate) {
    switch (record.kind) {
        case LevelSim::ASSIGN_SKILL: return record.target >= 0 && is_skill_value(record.value);
        case LevelSim::RELEASE_RATE:
            return record.target == -1 && record.value >= start_rate && record.value <= SimConst::MAX_RELEASE_RATE;
        case LevelSim::NUKE: return record.target == -1 && record.value == 0;
        default: return false;
    }
}

// Checks the payload and the order of one typed record.
const char* check_record(const CommandRecord& record, int previous_tick, int start_rate) {
    if (!payload_fits_kind(record, start_rate)) return BAD_PAYLOAD;
    if (record.tick < previous_tick) return UNSORTED;
    return nullptr;
}

}  // namespace

SimReplay::SimReplay(LevelSim fresh_sim, const nlohmann::json& commands) : _sim(std::move(fresh_sim)) {
    if (!check_fresh()) return;
    if (!commands.is_array()) {
        _error = BAD_FORMAT;
        return;
    }
    std::vector<CommandRecord> records;
    records.reserve(commands.size());
    int previous_tick = 0;
    for (const nlohmann::json& item : commands) {
        CommandRecord record;
        const char* problem = read_record(item, record);
        if (problem == nullptr) problem = check_record(record, previous_tick, _sim.release_rate());
        if (problem != nullptr) {
            _error = problem;
            return;
        }
        previous_tick = record.tick;
        records.push_back(record);
    }
    _commands = std::move(records);
    apply_due_commands();
}

SimReplay::SimReplay(LevelSim fresh_sim, std::vector<CommandRecord> commands) : _sim(std::move(fresh_sim)) {
    if (!check_fresh()) return;
    int previous_tick = 0;
    for (const CommandRecord& record : commands) {
        if (const char* problem = check_record(record, previous_tick, _sim.release_rate())) {
            _error = problem;
            return;
        }
        previous_tick = record.tick;
    }
    _commands = std::move(commands);
    apply_due_commands();
}

bool SimReplay::check_fresh() {
    const bool fresh = _sim.tick_count() == 0 && _sim.spawned() == 0 && _sim.command_log().empty();
    if (!fresh) _error = NOT_FRESH;
    return fresh;
}

void SimReplay::apply_due_commands() {
    while (_cursor < _commands.size() && _commands[_cursor].tick == _sim.tick_count()) {
        const CommandRecord& command = _commands[_cursor];
        if (!_sim.apply_command(command.kind, command.target, command.value)) {
            _error = "Příkaz " + std::to_string(_cursor) + " v tiku " + std::to_string(_sim.tick_count()) +
                     " nelze provést.";
            return;
        }
        ++_cursor;
    }
}

bool SimReplay::step() {
    if (!_error.empty() || _sim.finished()) return false;
    _sim.tick();
    apply_due_commands();
    if (_sim.finished() && commands_remaining() > 0 && _error.empty()) _error = ENDED_EARLY;
    return _error.empty();
}

nlohmann::json SimReplay::to_json(const std::vector<CommandRecord>& commands) {
    nlohmann::json records = nlohmann::json::array();
    for (const CommandRecord& command : commands) {
        records.push_back(
            {{"tick", command.tick}, {"kind", command.kind}, {"target", command.target}, {"value", command.value}});
    }
    return records;
}

}  // namespace foldwick
