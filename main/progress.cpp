/*
 * Keeps the player's results in memory, answers what they unlock, and moves them to and from the
 * save file. Unlocking, stars and the next mission are not stored but worked out from the
 * completed entries and the campaign list at each call. record_start(), record_result() and
 * suspend() change only memory, so a save() must follow for the change to last. A suspended
 * mission is kept as its command log with a digest of the state; restore_suspended() replays the
 * log and compares.
 */
#include "main/progress.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "main/campaign.h"
#include "main/save_warnings.h"
#include "main/sha256.h"
#include "sim/sim_replay.h"

namespace foldwick {
namespace {

// Counts stop at the largest int instead of wrapping round.
void count_up(int& count) {
    if (count < std::numeric_limits<int>::max()) ++count;
}

// Wall-clock time, which can jump when the system clock is set.
std::int64_t unix_seconds() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
}

// An empty piece after the first text keeps its place: "12", "" and "3" joined by ';' give
// "12;;3".
std::string joined(const std::vector<std::string>& texts, char separator) {
    std::string text;
    for (const std::string& piece : texts) {
        if (!text.empty()) text += separator;
        text += piece;
    }
    return text;
}

// Every entry of the stock as "<skill number>:<count>", joined by ",", in the stock's own order.
std::string skill_stock_text(const SkillStock& skills) {
    std::vector<std::string> entries;
    for (const auto& [skill, count] : skills.entries()) {
        // Skill number 3 with 5 left becomes "3:5".
        entries.push_back(std::to_string(static_cast<int>(skill)) + ':' + std::to_string(count));
    }
    return joined(entries, ',');
}

std::string mimble_text(const Mimble& mimble) {
    const int fields[] = {
        mimble.id,          mimble.x,         mimble.y, mimble.dir, static_cast<int>(mimble.state),
        mimble.state_ticks, mimble.bomb_ticks};
    std::vector<std::string> texts;
    for (int field : fields) texts.push_back(std::to_string(field));
    return joined(texts, ',');
}

// The digest's text part: the counters, the stock and every mimble, removed ones included.
std::string digest_text(const LevelSim& sim) {
    // The fields, their order and the separators all feed the digest. Changing one makes suspended
    // missions saved earlier fail their comparison on restore.
    std::vector<std::string> texts = {
        std::to_string(sim.tick_count()), std::to_string(sim.spawned()),      std::to_string(sim.saved()),
        std::to_string(sim.lost()),       std::to_string(sim.release_rate()), sim.nuking() ? "true" : "false",
        skill_stock_text(sim.skills()),
    };
    for (const Mimble& mimble : sim.mimbles()) texts.push_back(mimble_text(mimble));
    return joined(texts, ';');
}

}  // namespace

Progress Progress::load_from(const std::filesystem::path& path) {
    Progress progress(path);
    const SaveFile::ReadResult read = SaveFile::read(path);
    progress._load_status = read.status;
    // A newer game's file is kept aside before this game overwrites it.
    SaveFile::keep_newer_copy(path, read, FORMAT);
    // With any other status the store stays empty but keeps its path, so the next save writes
    // there.
    if (read.status == SaveFile::Status::OK || read.status == SaveFile::Status::BACKUP) {
        progress.from_dict(migrated(read.data));
    }
    return progress;
}

// Returns its own argument by reference, so the caller's data must outlive the use of the result.
const nlohmann::json& Progress::migrated(const nlohmann::json& data) { return data; }

SaveFile::Error Progress::save(SaveFile::WriteOptions options) const {
    if (_path.empty()) return SaveFile::Error::OK;
    const SaveFile::Error error = SaveFile::write(_path, to_dict(), FORMAT, options);
    // Successes are reported too, not only errors. A store without a path has returned before
    // this.
    if (_save_warnings != nullptr) _save_warnings->report(_path, error);
    return error;
}

void Progress::reset() {
    _missions.clear();
    _last_mission.clear();
    _suspended.reset();
    if (!_path.empty()) SaveFile::erase(_path);
}

nlohmann::json Progress::to_dict() const {
    nlohmann::json missions = nlohmann::json::object();
    for (const auto& [id, entry] : _missions) missions[id] = entry.to_dict();
    // Each inner pair starts with a string, so the JSON library builds an object here, not an
    // array. With no suspended mission the key is still written, holding an empty object.
    return {{"last_mission", _last_mission},
            {"missions", std::move(missions)},
            {"suspended", _suspended ? _suspended->to_dict() : nlohmann::json::object()}};
}

// The old content goes first, so a body that is not an object leaves an empty store. A part of the
// wrong type is skipped without losing the others.
void Progress::from_dict(const nlohmann::json& data) {
    _missions.clear();
    _last_mission.clear();
    _suspended.reset();
    if (!data.is_object()) return;
    const auto missions = data.find("missions");
    if (missions != data.end() && missions->is_object()) {
        for (const auto& [id, stored] : missions->items()) {
            if (stored.is_object()) _missions[id] = MissionEntry::from_dict(stored);
        }
    }
    const auto last_mission = data.find("last_mission");
    if (last_mission != data.end() && last_mission->is_string())
        _last_mission = last_mission->get<std::string>();
    const auto suspended = data.find("suspended");
    if (suspended != data.end()) _suspended = SuspendedMission::from_dict(*suspended);
}

MissionEntry Progress::entry(std::string_view id) const {
    const auto found = _missions.find(id);
    return found == _missions.end() ? MissionEntry{} : found->second;
}

bool Progress::is_completed(std::string_view id) const { return entry(id).completed; }

// Everything up to one past the furthest completed mission is open, gaps included: with index 4
// the furthest, 5 is open and 6 is not. The unlock_all test comes before the range check, so with
// it even an index past the end gives true.
bool Progress::is_unlocked(int index, bool unlock_all) const {
    if (unlock_all || index <= 0) return true;
    if (index >= Campaign::count()) return false;
    return index <= furthest_completed() + 1;
}

// Searches from the end, so missions skipped on the way do not lower the result.
int Progress::furthest_completed() const {
    for (int index = Campaign::count() - 1; index >= 0; --index) {
        if (is_completed(Campaign::mission(index).id)) return index;
    }
    return -1;
}

bool Progress::playground_unlocked(bool unlock_all) const {
    if (unlock_all) return true;
    for (int index : Campaign::chapter_indices(0)) {
        if (!is_completed(Campaign::mission(index).id)) return false;
    }
    return true;
}

int Progress::stars(int index) const {
    if (index < 0 || index >= Campaign::count()) return 0;
    const MissionInfo& info = Campaign::mission(index);
    const MissionEntry stored = entry(info.id);
    return stored.completed ? Campaign::stars_for(info, stored.best_saved) : 0;
}

// Three stars a mission: a chapter of 10 can hold 30.
std::pair<int, int> Progress::chapter_stars(int chapter) const {
    const std::vector<int> indices = Campaign::chapter_indices(chapter);
    int sum = 0;
    for (int index : indices) sum += stars(index);
    return {sum, 3 * static_cast<int>(indices.size())};
}

int Progress::completed_count() const {
    int count = 0;
    // Walks the campaign list rather than the stored entries, so an entry whose id is not in the
    // campaign does not count.
    for (const MissionInfo& info : Campaign::missions()) {
        if (is_completed(info.id)) ++count;
    }
    return count;
}

int Progress::next_mission_index(bool unlock_all) const {
    // The lowest gap comes first: with 0, 1 and 3 completed, 2 is offered before 4.
    for (int index = 0; index < Campaign::count(); ++index) {
        if (is_unlocked(index, unlock_all) && !is_completed(Campaign::mission(index).id)) return index;
    }
    // Reached only when no mission is left to complete; the last one played is offered again, or
    // the first if its id is not found.
    const int last = Campaign::index_of(_last_mission);
    return last >= 0 ? last : 0;
}

void Progress::record_start(std::string_view id) {
    // Indexing creates the entry on a first start.
    count_up(_missions[std::string(id)].plays);
    _last_mission = id;
    // There is one suspended slot, so a fresh start drops the record even if it belongs to another
    // mission.
    _suspended.reset();
}

ResultInfo Progress::record_result(std::string_view id, int saved, bool won, int ticks) {
    const int index = Campaign::index_of(id);
    // The stars and the unlock state must be read before the entry is stored below, because both
    // are derived from the stored entries.
    const int stars_before = stars(index);
    MissionEntry updated = entry(id);
    const bool was_completed = updated.completed;
    const bool next_was_unlocked = is_unlocked(index + 1);

    // More saved wins, then fewer ticks. Against a best of 12 in 3000 ticks, 13 in 5000 and 12 in
    // 2900 are better; 12 in 3000 is not. A lost attempt never replaces the best, whatever it
    // saved.
    const bool better =
        saved > updated.best_saved || (saved == updated.best_saved && ticks < updated.best_ticks);
    ResultInfo result;
    result.first_win = won && !was_completed;
    result.new_best = won && was_completed && better;
    if (won) {
        count_up(updated.wins);
        updated.completed = true;
        if (better) {
            updated.best_saved = saved;
            updated.best_ticks = ticks;
        }
    } else {
        count_up(updated.fails);
    }

    _missions[std::string(id)] = updated;
    _last_mission = id;
    _suspended.reset();

    // The range test matters after the last mission: the index past the end counts as locked, so
    // without it that win would claim to open a next one.
    result.unlocked_next = won && !next_was_unlocked && index + 1 < Campaign::count();
    result.stars_before = stars_before;
    result.stars = stars(index);
    result.fails = updated.fails;
    return result;
}

// Stores how to reach the state, not the state itself, so restoring needs a fresh simulation of
// the same mission.
void Progress::suspend(std::string_view id, const LevelSim& sim) {
    _suspended = SuspendedMission{
        .mission = std::string(id),
        .tick = static_cast<double>(sim.tick_count()),
        .commands = SimReplay::to_json(sim.command_log()),
        .digest = digest(sim),
        .saved_at = unix_seconds(),
    };
    _last_mission = id;
}

bool Progress::restore_suspended(LevelSim& sim) {
    if (!_suspended) return false;
    // Refers into _suspended, so the reset must wait until the comparisons are done.
    const SuspendedMission& record = *_suspended;
    SimReplay replay(std::move(sim), record.commands);
    // A stored tick that is not a whole tick count is run past and then fails the comparison.
    const double target = std::clamp(std::ceil(record.tick), 0.0, static_cast<double>(INT_MAX));
    // All four must hold, and the digest is computed only if the cheaper checks pass. A stored
    // tick of 120.5 runs to 121, which differs from 120.5 and fails.
    const bool restored = replay.run_to(static_cast<int>(target)) &&
                          replay.sim().tick_count() == record.tick && replay.commands_remaining() == 0 &&
                          digest(replay.sim()) == record.digest;
    // The replay took the simulation over, so it is moved back on failure as well.
    sim = std::move(replay.sim());
    _suspended.reset();
    return restored;
}

std::string Progress::digest(const LevelSim& sim) {
    const std::string text = digest_text(sim);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // The mask's bytes follow the text in the same buffer, so one hash covers both.
    sim.mask().append_bytes(bytes);
    return Sha256::hex_digest(bytes);
}

}  // namespace foldwick
