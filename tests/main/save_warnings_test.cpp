/*
 * Provokes failing saves of progress and settings and checks what the player and the log get to
 * see. Both stores report to one SaveWarnings object, which writes a log warning for a failure and
 * emits notice_due with a text for the player. The first test blocks the data folder after one
 * good save, so it can also check that the stored file survives. The second checks that successful
 * saves, and saves of a store with no file, report nothing.
 */
#include "main/save_warnings.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "level_tools/whole_file.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "support/recording_log.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

// A data folder that exists but takes no saves, made in one of two ways: a read-only folder (which
// does not stop a user who may write anywhere), or a folder standing where the temporary file of each
// save would go (which stops everyone).
struct BlockedFolder {
    const char* name;
    std::function<void(const fs::path& folder)> block;
};

const BlockedFolder BLOCKED_FOLDERS[] = {
    {"a read-only folder",
     [](const fs::path& folder) {
         // Reading and entering the folder stay allowed, because the test still loads the progress
         // file and compares it after the failed saves.
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
     }},
    {"folders in the temporary files' places",
     [](const fs::path& folder) {
         // A folder cannot be opened as a file for writing, so creating the temporary file fails
         // whatever rights the user has.
         fs::create_directory(SaveFile::with_suffix(folder / Progress::PATH, ".tmp"));
         fs::create_directory(SaveFile::with_suffix(folder / GameSettings::PATH, ".tmp"));
     }},
};

TEST(SaveWarningsTest, EveryFailedSaveIsLoggedTheFirstAsksForANoticeAndNothingSavedIsTouched) {
    for (const BlockedFolder& blocked : BLOCKED_FOLDERS) {
        test::TempFolder data;
        const fs::path progress_file = data / std::string(Progress::PATH);
        const fs::path settings_file = data / std::string(GameSettings::PATH);
        Progress earlier = Progress::load_from(progress_file);
        earlier.record_start("first");
        // This save has to succeed before the folder is blocked; it supplies the contents that the
        // failed saves must leave alone.
        ASSERT_EQ(earlier.save(), SaveFile::Error::OK);
        const std::optional<std::string> stored = WholeFile::read(progress_file);
        blocked.block(data.path());
        // Write access despite the read-only mode means that saves would succeed, so the case
        // proves nothing and is skipped. The second way also leaves the folder writable, and the
        // check for the ".tmp" folder keeps that case from being skipped.
        if (::access(data.path().c_str(), W_OK) == 0 &&
            !fs::exists(SaveFile::with_suffix(progress_file, ".tmp"))) {
            std::cout << "case " << blocked.name << " skipped: this user writes into read-only folders\n";
            continue;
        }

        test::RecordingLog log;
        SaveWarnings warnings(log);
        std::vector<std::string> notices;
        warnings.notice_due.connect([&notices](const std::string& text) { notices.push_back(text); });
        Progress progress = Progress::load_from(progress_file);
        progress.report_saves_to(warnings);
        const std::unique_ptr<GameSettings> settings = GameSettings::load_from(settings_file, false, &log);
        settings->report_saves_to(warnings);
        // Makes the progress in memory differ from the file, so a save that got through would show
        // in the comparison with `stored`.
        progress.record_start("second");
        EXPECT_NE(progress.save(), SaveFile::Error::OK) << "case " << blocked.name;
        EXPECT_NE(settings->save(), SaveFile::Error::OK) << "case " << blocked.name;
        // The third failure repeats the first store, which shows that warnings are counted by
        // failed save and not by file.
        EXPECT_NE(progress.save(), SaveFile::Error::OK) << "case " << blocked.name;

        // Must be an ASSERT, since the lines below index into the list.
        ASSERT_EQ(log.warnings.size(), 3u) << "case " << blocked.name << ": one warning per failed save";
        EXPECT_EQ(log.warnings[0],
                  "Uložení se nezdařilo: " + progress_file.string() + " (dočasný soubor nelze vytvořit)")
            << "case " << blocked.name;
        // Only the start of the settings warning is fixed here; the reason that follows the path
        // is left open.
        EXPECT_TRUE(log.warnings[1].starts_with("Uložení se nezdařilo: " + settings_file.string()))
            << "case " << blocked.name << ": " << log.warnings[1];
        // Three failures across two stores give a single notice, and it names the folder rather
        // than the file.
        EXPECT_EQ(notices,
                  std::vector<std::string>{"Hru nelze uložit do složky " + data.path().string() + "."})
            << "case " << blocked.name << ": one notice per run";
        EXPECT_TRUE(warnings.has_failed());
        EXPECT_EQ(WholeFile::read(progress_file), stored)
            << "case " << blocked.name << ": the saved progress stays";
        // No backup existed before, so one appearing here would mean that a failed save had
        // already begun to replace the stored file.
        EXPECT_FALSE(fs::exists(SaveFile::with_suffix(progress_file, ".bak"))) << "case " << blocked.name;
        // Files can be removed only from a writable folder, so the rights come back before `data`
        // goes out of scope.
        fs::permissions(data.path(), fs::perms::owner_all, fs::perm_options::replace);
    }
}

TEST(SaveWarningsTest, SavesThatLandAndStoresWithoutAFileStayQuiet) {
    test::TempFolder data;
    test::RecordingLog log;
    SaveWarnings warnings(log);
    int notices = 0;
    warnings.notice_due.connect([&notices](const std::string&) { ++notices; });
    Progress stored = Progress::load_from(data / std::string(Progress::PATH));
    // Not loaded from a path, so it has no file to write; its save must still return OK and raise
    // no warning.
    Progress unbound;
    for (Progress* progress : {&stored, &unbound}) {
        progress->report_saves_to(warnings);
        EXPECT_EQ(progress->save(), SaveFile::Error::OK);
    }
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(warnings.has_failed());
}

}  // namespace
}  // namespace foldwick
