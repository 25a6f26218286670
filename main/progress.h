#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "main/mission_entry.h"
#include "main/result_info.h"
#include "main/save_file.h"
#include "main/suspended_mission.h"
#include "sim/level_sim.h"

namespace foldwick {

class SaveWarnings;

// The player's progress: one result entry per mission, the mission played
// last and at most one suspended mission. The shell owns one store for the
// run and hands the same object to everyone; nothing here writes the file
// except save() and reset().
class Progress {
public:
    // The file's name inside the per-user data directory (`DataDir::file(PATH)`).
    static constexpr std::string_view PATH = "progress.json";
    // The body's format number.
    static constexpr int FORMAT = 1;

    // A store that never touches files.
    Progress() = default;
    // A store bound to `path`, filled from that file.
    static Progress load_from(const std::filesystem::path& path);

    // Writes the store to its file; a store without a path writes nothing and succeeds.
    SaveFile::Error save(SaveFile::WriteOptions options = {}) const;
    // Reports every later save's outcome to `warnings`, which must outlive the store.
    void report_saves_to(SaveWarnings& warnings) { _save_warnings = &warnings; }
    // Forgets everything and erases the store's files; the caller saves afterwards.
    void reset();
    // The body object.
    nlohmann::json to_dict() const;
    // Replaces the content with a cleaned reading of a body object.
    void from_dict(const nlohmann::json& data);

    // The file; empty for a store that never touches files.
    const std::filesystem::path& path() const { return _path; }
    // One entry per mission ever started, by mission id.
    const std::map<std::string, MissionEntry, std::less<>>& missions() const { return _missions; }
    // The id of the mission last started, finished or suspended.
    const std::string& last_mission() const { return _last_mission; }
    // The interrupted mission, if any.
    const std::optional<SuspendedMission>& suspended() const { return _suspended; }
    // How the last load went; informational only.
    SaveFile::Status load_status() const { return _load_status; }

    // The stored entry, or a default one; never creates an entry.
    MissionEntry entry(std::string_view id) const;
    bool is_completed(std::string_view id) const;
    // Whether the mission at `index` may be played.
    bool is_unlocked(int index, bool unlock_all = false) const;
    // The highest index whose mission is completed, or -1.
    int furthest_completed() const;
    // Whether the free level may be played.
    bool playground_unlocked(bool unlock_all = false) const;
    // 0 to 3; 0 for a mission not completed or an index outside the list.
    int stars(int index) const;
    // The chapter's stars and the most it can hold.
    std::pair<int, int> chapter_stars(int chapter) const;
    // How many of the campaign missions are completed.
    int completed_count() const;
    // The mission to offer next.
    int next_mission_index(bool unlock_all = false) const;

    // A fresh attempt of mission `id` begins.
    void record_start(std::string_view id);
    // An attempt ended with `saved` mimbles saved after `ticks` ticks.
    ResultInfo record_result(std::string_view id, int saved, bool won, int ticks);
    // Remembers the running simulation of mission `id` as the suspended mission.
    void suspend(std::string_view id, const LevelSim& sim);
    bool has_suspended() const { return _suspended.has_value(); }
    // Replays the suspended mission onto `sim`, a fresh simulation of it, and
    // forgets the record; true when it reached the remembered state exactly.
    // On failure `sim` is left where the replay stopped.
    bool restore_suspended(LevelSim& sim);
    // The state digest of a simulation: 64 lower-case hexadecimal digits.
    static std::string digest(const LevelSim& sim);

private:
    explicit Progress(std::filesystem::path path) : _path(std::move(path)) {}
    // Brings an older body up to the current format; format 1 is the only one.
    static const nlohmann::json& migrated(const nlohmann::json& data);

    std::filesystem::path _path;
    std::map<std::string, MissionEntry, std::less<>> _missions;
    std::string _last_mission;
    std::optional<SuspendedMission> _suspended;
    SaveFile::Status _load_status = SaveFile::Status::MISSING;
    SaveWarnings* _save_warnings = nullptr;
};

}  // namespace foldwick
