#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace foldwick {

// One data folder has one writer: the running game that holds the claim on it. The claim is an
// advisory lock on a file in the folder, let go when the object goes or the process ends, however it
// ends. Where the system offers no such lock, every claim is granted.
class DataDirLock {
public:
    // The lock file's name in the data folder.
    static constexpr std::string_view FILE = "instance.lock";
    // The start of the warning and notice for a folder another game holds; the folder follows.
    static constexpr std::string_view IN_USE = "Složku ";
    // The end of that warning and notice.
    static constexpr std::string_view SAVES_NOTHING = " už používá jiná spuštěná hra; tato hra nic neuloží.";

    // Claims `folder`. Where the lock file can be neither made nor opened, nobody can coordinate and
    // the claim counts as granted: the saves then report for themselves.
    static DataDirLock claim(const std::filesystem::path& folder);
    // The warning and notice for `folder` held by another game.
    static std::string in_use_text(const std::filesystem::path& folder);

    // Claims nothing.
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Whether another running game held the folder when it was claimed.
    bool taken_by_another() const { return _taken_by_another; }

private:
    void release();

    int _descriptor = -1;
    bool _taken_by_another = false;
};

}  // namespace foldwick
