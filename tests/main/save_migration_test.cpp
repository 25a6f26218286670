/*
 * Checks the one-time copy of save files from a legacy folder into the data folder, working on
 * real files in temporary folders. A scenario writes small text files, calls the migration, then
 * compares the returned count and what lies in the target with what is expected. The marker file
 * ties the scenarios together: it records the source and the count, and its presence stops later
 * copies. The later tests cover the list of candidate legacy folders and the entry point that
 * picks one from the platform, the data folder and the vendor name.
 */
#include "main/save_migration.h"

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/whole_file.h"
#include "platform/core/build_info.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// An unreadable or absent file gives an empty string, the same as an empty file, so tests that
// care about absence ask fs::exists or compare files_in instead.
std::string contents(const fs::path& path) { return WholeFile::read(path).value_or(""); }

// The folder is created even when `files` is empty. Callers rely on this to get an existing, empty
// target, because the migration does not create a missing one.
void put_files(const fs::path& dir, const Files& files) {
    fs::create_directories(dir);
    // Binary mode keeps the bytes as given. The stream is a temporary, so the file is flushed and
    // closed before the next one is written and before the migration reads it.
    for (const auto& [name, text] : files) std::ofstream(dir / name, std::ios::binary) << text;
}

// Every regular file of `dir` with its contents.
Files files_in(const fs::path& dir) {
    Files files;
    // Subfolders are neither listed nor entered. The map sorts by name, so comparisons do not
    // depend on the order in which the folder is walked.
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = contents(entry.path());
    }
    return files;
}

// Rebuilds the whole marker text, final newline included, because tests compare it byte for byte.
// `source` is the legacy folder's path, or "nenalezena" when none was found.
std::string marker(const std::string& source, int copied) {
    return "Přenos dat ze staré složky „Zerarov 2026“ zkontrolován: " + source + ", souborů " +
           std::to_string(copied) + ".\n";
}

TEST(SaveMigrationTest, CopiesIntoAnEmptyTargetAndAlwaysLeavesTheMarker) {
    struct Case {
        const char* name;
        // No value and an empty map differ: without a value the migration gets an empty path and
        // the marker says "nenalezena", while an empty map makes a real folder that the marker
        // names even though 0 files were copied.
        std::optional<Files> legacy;  // none: no legacy folder given
        Files target;
        int copied;
        Files target_after;  // without the marker
    };
    // Five of these six names belong to the copied set; other.txt must stay behind, hence the
    // count of 5 below.
    const Files all = {{"progress.json", "p"},      {"progress.json.bak", "pb"}, {"settings.json", "s"},
                       {"settings.json.bak", "sb"}, {"settings.cfg", "c"},       {"other.txt", "o"}};
    // Either progress.json or settings.json in the target blocks the whole copy, even of the file
    // that is missing there. A lone backup does not block it and is overwritten: "old" becomes
    // "pb".
    const Case cases[] = {
        {"progress and the old settings file",
         Files{{"progress.json", "p"}, {"settings.cfg", "c"}},
         {},
         2,
         {{"progress.json", "p"}, {"settings.cfg", "c"}}},
        {"only the listed files",
         all,
         {},
         5,
         {{"progress.json", "p"},
          {"progress.json.bak", "pb"},
          {"settings.json", "s"},
          {"settings.json.bak", "sb"},
          {"settings.cfg", "c"}}},
        {"target with settings only",
         Files{{"progress.json", "p"}},
         {{"settings.json", "mine"}},
         0,
         {{"settings.json", "mine"}}},
        {"target with progress only",
         Files{{"settings.json", "s"}},
         {{"progress.json", "mine"}},
         0,
         {{"progress.json", "mine"}}},
        {"backups alone do not count as data",
         Files{{"progress.json", "p"}, {"progress.json.bak", "pb"}},
         {{"progress.json.bak", "old"}},
         2,
         {{"progress.json", "p"}, {"progress.json.bak", "pb"}}},
        {"no legacy folder", std::nullopt, {}, 0, {}},
        {"empty legacy folder", Files{}, {}, 0, {}},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, since a marker left by one case would stop the copy in the
        // next.
        test::TempFolder folder;
        const fs::path from = c.legacy ? folder / "Zerarov 2026" : fs::path();
        const fs::path to = folder / "data";
        if (c.legacy) put_files(from, *c.legacy);
        put_files(to, c.target);

        EXPECT_EQ(SaveMigration::migrate(from, to), c.copied) << "case " << c.name;
        Files expected = c.target_after;
        expected["prenos_dat.txt"] = marker(c.legacy ? from.string() : "nenalezena", c.copied);
        // Comparing the whole folder also catches files that should not be there, not just missing
        // or altered ones.
        EXPECT_EQ(files_in(to), expected) << "case " << c.name;
    }
}

TEST(SaveMigrationTest, TheMarkerStopsLaterChecks) {
    test::TempFolder folder;
    put_files(folder / "old", {{"progress.json", "p"}, {"settings.cfg", "c"}});
    put_files(folder / "data", {});
    ASSERT_EQ(SaveMigration::migrate(folder / "old", folder / "data"), 2);
    // With both copied files gone the target holds no data again, so the marker alone can hold
    // back the second copy.
    fs::remove(folder / "data/progress.json");
    fs::remove(folder / "data/settings.cfg");

    EXPECT_EQ(SaveMigration::migrate(folder / "old", folder / "data"), 0);
    // The marker still says 2, which shows that the second call did not rewrite it with its own
    // count of 0.
    EXPECT_EQ(files_in(folder / "data"), (Files{{"prenos_dat.txt", marker((folder / "old").string(), 2)}}));
}

TEST(SaveMigrationTest, AFileThatFailsToCopyIsSkipped) {
    test::TempFolder folder;
    put_files(folder / "old", {{"progress.json", "p"}, {"settings.cfg", "c"}});
    // A folder under one of the listed names cannot be copied as a file. The other two names must
    // still arrive, and the count covers only those: 2, not 3.
    fs::create_directory(folder / "old/settings.json");
    put_files(folder / "data", {});
    EXPECT_EQ(SaveMigration::migrate(folder / "old", folder / "data"), 2);
    EXPECT_EQ(contents(folder / "data/prenos_dat.txt"), marker((folder / "old").string(), 2));
}

TEST(SaveMigrationTest, WithoutAWritableTargetTheCheckRunsAgain) {
    test::TempFolder folder;
    put_files(folder / "old", {{"progress.json", "p"}});
    EXPECT_EQ(SaveMigration::migrate(folder / "old", folder / "missing"), 0);
    // The missing target is not created, so no marker exists and a later start can check again.
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// The order of the result matters, as the first folder is preferred. Both spellings of the vendor
// give the same pair, an empty subfolder drops that level from the path, and an empty vendor or
// root gives no candidates.
TEST(SaveMigrationTest, LegacyDirsTryTheCapitalisedVendorFolderFirst) {
    struct Case {
        const char* vendor;
        const char* sub_folder;
        std::vector<fs::path> expected;
    };
    const fs::path root = "/data";
    const Case cases[] = {
        {"acme", "apps", {"/data/Acme/apps/Zerarov 2026", "/data/acme/apps/Zerarov 2026"}},
        {"Acme", "apps", {"/data/Acme/apps/Zerarov 2026", "/data/acme/apps/Zerarov 2026"}},
        {"acme", "", {"/data/Acme/Zerarov 2026", "/data/acme/Zerarov 2026"}},
        {"", "apps", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveMigration::legacy_dirs(root, c.vendor, c.sub_folder), c.expected)
            << "case " << c.vendor;
    }
    EXPECT_TRUE(SaveMigration::legacy_dirs("", "acme", "apps").empty());
    // Without a vendor argument the result depends on the build, so the test only requires that
    // candidates exist exactly when the build names a legacy vendor.
    EXPECT_EQ(SaveMigration::legacy_dirs(root).empty(), BuildInfo::legacy_vendor().empty());
}

// The contents differ by vendor folder so that the count shows which one was used: 1 file from
// "Acme", 2 from "acme". This needs a file system that tells the two spellings apart.
TEST(SaveMigrationTest, RunLooksUpTheLegacyFolderOnlyOnADesktopWithTheUsualDataDir) {
    struct Case {
        const char* name;
        bool desktop;
        bool data_dir_option;
        std::vector<std::string> legacy_vendors;  // vendor folders holding a legacy folder
        int copied;
        const char* source;  // the marker's source: a vendor folder, "nenalezena", or none for no marker
    };
    const Case cases[] = {
        {"capitalised first", true, false, {"Acme", "acme"}, 1, "Acme"},
        {"lower case second", true, false, {"acme"}, 2, "acme"},
        {"no legacy folder", true, false, {}, 0, "nenalezena"},
        {"data dir option skips the lookup", true, true, {"Acme"}, 0, "nenalezena"},
        {"phone or tablet", false, false, {"Acme"}, 0, nullptr},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const fs::path root = folder / "share";
        const fs::path legacy = fs::path("apps") / "Zerarov 2026";
        for (const std::string& vendor : c.legacy_vendors) {
            Files files = {{"progress.json", vendor}};
            if (vendor == "acme") files["settings.cfg"] = vendor;
            put_files(root / vendor / legacy, files);
        }
        std::vector<std::string> arguments;
        // The option moves the data folder elsewhere. The "Acme" folder exists in that case, yet
        // it must not be looked up, and the marker is still written with "nenalezena" and 0.
        if (c.data_dir_option) arguments = {"--data-dir", (folder / "portable").string()};
        DataDir data_dir = DataDir::locate(arguments, {root.string(), "", ""}, DataDir::System::LINUX);
        // The data folder has to exist before run, because the migration writes no marker into a
        // missing one.
        ASSERT_TRUE(data_dir.create()) << "case " << c.name;

        EXPECT_EQ(SaveMigration::run(data_dir, c.desktop, "acme", "apps"), c.copied) << "case " << c.name;
        const fs::path marker_file = data_dir.file(SaveMigration::MARKER);
        // A null source means that not even a marker may appear. The loop must move on here, since
        // building a std::string from a null pointer below would be undefined.
        if (c.source == nullptr) {
            EXPECT_FALSE(fs::exists(marker_file)) << "case " << c.name;
            continue;
        }
        const std::string source =
            std::string(c.source) == "nenalezena" ? c.source : (root / c.source / legacy).string();
        EXPECT_EQ(contents(marker_file), marker(source, c.copied)) << "case " << c.name;
    }
}

}  // namespace
}  // namespace foldwick
