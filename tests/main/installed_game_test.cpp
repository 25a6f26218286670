// The game installed with `cmake --install` starts in its menus and plays from its prefix on its own copy of
// the levels and assets.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "main/game_runner.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Slightly above 1/17 s, so that every frame runs exactly one tick.
constexpr const char* ONE_TICK = "0.0588235295";
constexpr int FRAMES = 120;
// The continue button of the main menu in the default window.
constexpr std::array<int, 2> CONTINUE_BUTTON = {640, 300};
// The first mission's level file in the packaged data.
constexpr const char* FIRST_MISSION = "share/foldwick/levels/level_dira_v_louce.json";

// The path in single quotes for the shell (built by appending: g++ 12 warns wrongly about `"'" + text`).
std::string quoted(const fs::path& path) {
    std::string text(1, '\'');
    text.append(path.string()).push_back('\'');
    return text;
}

std::string text_of(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class InstalledGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string install = quoted(CMAKE_COMMAND) + " --install " + quoted(BUILD_FOLDER) +
                                    " --prefix " + quoted(prefix()) + " > " + quoted(folder / "install.log");
        ASSERT_EQ(std::system(install.c_str()), 0) << text_of(folder / "install.log");
        const json script = {{{"frame", 0}, {"click", CONTINUE_BUTTON}},
                             {{"frame", 1}, {"press", "Hrát"}},
                             {{"frame", FRAMES}, {"quit", true}}};
        std::ofstream(folder / "script.json") << script.dump();
    }

    fs::path prefix() const { return folder / "prefix"; }

    // Runs the installed game headless from the temporary folder, pressing the continue button at once and
    // closing the briefing; its exit code.
    int play() const {
        const std::string command = "cd " + quoted(folder.path()) + " && " +
                                    quoted(prefix() / "bin/foldwick") + " --headless --fixed-delta " +
                                    ONE_TICK + " --script " + quoted(folder / "script.json") + " --report " +
                                    quoted(folder / "report.json") + " --data-dir " +
                                    quoted(folder / "data") + " 2> " + quoted(folder / "errors.txt");
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    test::TempFolder folder;
};

TEST_F(InstalledGameTest, StartsInTheMenusAndPlaysTheFirstMissionFromThePrefix) {
    ASSERT_TRUE(fs::is_regular_file(prefix() / FIRST_MISSION));
    ASSERT_TRUE(fs::is_regular_file(prefix() / "share/foldwick/assets/fonts/Nunito.ttf"));
    ASSERT_EQ(play(), GameRunner::EXIT_OK) << text_of(folder / "errors.txt");
    const json report = json::parse(text_of(folder / "report.json"), nullptr, false);
    EXPECT_EQ(report["screen"], "mission");
    EXPECT_EQ(report["mission"], 0);
    EXPECT_EQ(report["tick"], FRAMES)
        << "one tick a frame, from the briefing's close before the second frame";
    EXPECT_GT(report["spawned"], 0);
}

// Runs `command` on `file` and says what it printed when it fails.
::testing::AssertionResult validates(const std::string& command, const fs::path& file, const fs::path& log) {
    if (std::system((command + " " + quoted(file) + " > " + quoted(log) + " 2>&1").c_str()) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << command << " " << file << ":\n" << text_of(log);
}

TEST_F(InstalledGameTest, InstallsALauncherItsIconsAndValidMetadata) {
    const fs::path share = prefix() / "share";
    EXPECT_TRUE(validates("desktop-file-validate", share / "applications/org.foldwick.Foldwick.desktop",
                          folder / "validate.log"));
    EXPECT_TRUE(validates("appstreamcli validate --no-net",
                          share / "metainfo/org.foldwick.Foldwick.metainfo.xml", folder / "validate.log"));
    for (const char* side : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256", "512x512"})
        EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor" / side / "apps/org.foldwick.Foldwick.png"))
            << side;
}

TEST_F(InstalledGameTest, ReadsNoLevelFromTheSourceFolder) {
    fs::remove(prefix() / FIRST_MISSION);
    std::ofstream(folder / "script.json")
        << json({{{"frame", 0}, {"click", CONTINUE_BUTTON}}, {{"frame", FRAMES}, {"quit", true}}}).dump();
    EXPECT_EQ(play(), GameRunner::EXIT_OK) << "a mission that cannot be read leaves the player in the menus";
    EXPECT_NE(text_of(folder / "errors.txt").find("Level nelze načíst: levels/level_dira_v_louce"),
              std::string::npos)
        << text_of(folder / "errors.txt");
    EXPECT_EQ(json::parse(text_of(folder / "report.json"), nullptr, false)["screen"], "main");
}

}  // namespace
}  // namespace foldwick
