/*
 * Checks the save-check command of LevelTool, which reports as JSON how a save file reads and
 * signals problems through its exit code. Each case writes a real save with SaveFile, damages or
 * removes parts of it, runs the command on the path and compares the whole printed object.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "main/save_file.h"
#include "support/temp_folder.h"
#include "tools/level_tool.h"
#include "tools/tool_outcome.h"

namespace foldwick {
namespace {

using nlohmann::json;

struct SaveCheckCase {
    const char* name;
    bool main_good;
    bool backup_good;
    // The status word expected in the printed JSON.
    const char* status;
    int exit_code;
};

const SaveCheckCase CASES[] = {
    {"good_main", true, false, "OK", ToolOutcome::EXIT_OK},
    {"damaged_main_good_backup", false, true, "BACKUP", ToolOutcome::EXIT_PROBLEMS},
    {"damaged_main_no_backup", false, false, "CORRUPT", ToolOutcome::EXIT_PROBLEMS},
};

TEST(SaveCheckTest, PrintsWhatTheGameWouldReadAndFailsUnlessTheMainFileIsGood) {
    // The nested object and the accented name show that the data comes back unchanged, beyond
    // plain ASCII.
    const json data = {{"missions", {{"m1", {{"wins", 2}}}}}, {"name", "Žluťoučký"}};
    for (const SaveCheckCase& c : CASES) {
        test::TempFolder folder;
        const std::filesystem::path path = folder / "settings.json";
        ASSERT_EQ(SaveFile::write(path, data, 3), SaveFile::Error::OK);
        // The second write is what leaves a ".bak" beside the main file, which the backup case
        // reads and the last case removes.
        ASSERT_EQ(SaveFile::write(path, data, 3), SaveFile::Error::OK);
        // Opening the stream empties the file first, so only the word "damaged" remains, which is
        // not JSON.
        if (!c.main_good) std::ofstream(path) << "damaged";
        if (!c.backup_good) std::filesystem::remove(SaveFile::with_suffix(path, ".bak"));
        std::ostringstream out;
        std::ostringstream err;

        const int exit_code = LevelTool::run({"save-check", path.string()}, out, err);

        EXPECT_EQ(exit_code, c.exit_code) << "case " << c.name << ": " << err.str();
        const json printed = json::parse(out.str(), nullptr, false);
        // When neither file can be read, format 0 and an empty object are expected in place of 3
        // and the saved data.
        const bool read = c.main_good || c.backup_good;
        EXPECT_EQ(
            printed,
            json({{"status", c.status}, {"format", read ? 3 : 0}, {"data", read ? data : json::object()}}))
            << "case " << c.name;
    }
}

// An absent file gets its own status, MISSING rather than CORRUPT, but the same failing exit code.
TEST(SaveCheckTest, MissingFileIsReportedAsMissing) {
    test::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(LevelTool::run({"save-check", (folder / "none.json").string()}, out, err),
              ToolOutcome::EXIT_PROBLEMS);
    EXPECT_EQ(json::parse(out.str(), nullptr, false),
              json({{"status", "MISSING"}, {"format", 0}, {"data", json::object()}}));
}

}  // namespace
}  // namespace foldwick
