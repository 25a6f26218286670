#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "main/interfaces/log.h"
#include "main/save_file.h"
#include "platform/core/signal.h"

namespace foldwick {

// Makes failed saves known. A data folder that exists but cannot be written would otherwise lose every
// save without a word: each failure becomes a Czech warning in the log, and the first of a run also asks
// for a notice to the player. The shell owns one for the run and hands it to the stores; the log must
// outlive it.
class SaveWarnings {
public:
    // The start of the log line for a failed save; the file and the step that failed follow.
    static constexpr std::string_view WARNING = "Uložení se nezdařilo: ";
    // The start of the player's notice; the data folder follows.
    static constexpr std::string_view NOTICE = "Hru nelze uložit do složky ";

    // Warnings go to `log`.
    explicit SaveWarnings(Log& log) : _log(log) {}
    SaveWarnings(const SaveWarnings&) = delete;
    SaveWarnings& operator=(const SaveWarnings&) = delete;

    // Sent with the notice's text at the first failed save of the run, never again.
    Signal<std::string> notice_due;

    // Takes the outcome of a save of `path`: a failure is logged, the first one also sends `notice_due`.
    void report(const std::filesystem::path& path, SaveFile::Error error);
    // Whether any save of this run failed.
    bool has_failed() const { return _has_failed; }

private:
    Log& _log;
    bool _has_failed = false;
};

}  // namespace foldwick
