/*
 * Logs each failed save with its path and failed step, and tells the player about the first
 * failure only.
 */
#include "main/save_warnings.h"

namespace foldwick {

namespace {

// The step of a save that failed, in the player's words.
std::string_view failed_step(SaveFile::Error error) {
    switch (error) {
        case SaveFile::Error::OK:
            return "";
        case SaveFile::Error::OPEN_FAILED:
            return "dočasný soubor nelze vytvořit";
        case SaveFile::Error::WRITE_FAILED:
            return "zápis na disk selhal";
        case SaveFile::Error::FILE_CORRUPT:
            return "zapsaný soubor neprošel kontrolou";
        case SaveFile::Error::RENAME_FAILED:
            return "nový soubor nelze dát na místo starého";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new one is not handled.
    return "";
}

}  // namespace

void SaveWarnings::report(const std::filesystem::path& path, SaveFile::Error error) {
    if (error == SaveFile::Error::OK) return;
    _log.warning(std::string(WARNING) + path.string() + " (" + std::string(failed_step(error)) + ")");
    if (_has_failed) return;
    // Set before the signal goes out, so a listener whose own save fails cannot trigger a second
    // notice.
    _has_failed = true;
    notice_due.emit(std::string(NOTICE) + path.parent_path().string() + ".");
}

}  // namespace foldwick
