/*
 * Checks where the data folder is placed on each system, how the command line overrides it and
 * whether it can be created. The environment and the system are passed in as values, so the rules
 * of Linux, Windows and macOS are checked on the same machine; one test reads the real environment
 * and puts it back.
 */
#include "main/data_dir.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using System = DataDir::System;
using Arguments = std::vector<std::string>;

TEST(DataDirTest, LocatesTheUsualPlaceOrTheCommandLineFolder) {
    struct Case {
        const char* name;
        System system;
        DataDir::Environment environment;
        Arguments arguments;
        fs::path expected;
        fs::path root;
        bool overridden;
    };
    const DataDir::Environment linux = {"/xdg", "/home/ana", ""};
    const DataDir::Environment home_only = {"", "/home/ana", ""};
    // The members are name, system, environment, arguments, expected folder, user data root and
    // whether the option was used. An absolute XDG folder comes before the home folder, a relative
    // one is passed over, and with neither both paths stay empty. An option without a usable value
    // falls back to the usual place, and the last one given wins. The override changes only the
    // folder: the root still follows the environment.
    const Case cases[] = {
        {"xdg data home", System::LINUX, linux, {}, "/xdg/foldwick", "/xdg", false},
        {"home fallback",
         System::LINUX,
         home_only,
         {},
         "/home/ana/.local/share/foldwick",
         "/home/ana/.local/share",
         false},
        {"relative xdg is ignored",
         System::LINUX,
         {"rel", "/home/ana", ""},
         {},
         "/home/ana/.local/share/foldwick",
         "/home/ana/.local/share",
         false},
        {"nothing known", System::LINUX, {}, {}, "", "", false},
        {"windows",
         System::WINDOWS,
         {"", "", "C:/Users/ana/AppData/Roaming"},
         {},
         "C:/Users/ana/AppData/Roaming/Foldwick",
         "C:/Users/ana/AppData/Roaming",
         false},
        {"macos",
         System::MACOS,
         {"", "/Users/ana", ""},
         {},
         "/Users/ana/Library/Application Support/Foldwick",
         "/Users/ana/Library/Application Support",
         false},
        {"option with a separate value",
         System::LINUX,
         linux,
         {"--", "--data-dir", "/portable"},
         "/portable",
         "/xdg",
         true},
        {"option with an equals sign",
         System::LINUX,
         linux,
         {"--data-dir=/portable"},
         "/portable",
         "/xdg",
         true},
        {"last option wins", System::LINUX, linux, {"--data-dir", "/a", "--data-dir=/b"}, "/b", "/xdg", true},
        {"option without a value", System::LINUX, linux, {"--data-dir"}, "/xdg/foldwick", "/xdg", false},
        {"option with an empty value", System::LINUX, linux, {"--data-dir="}, "/xdg/foldwick", "/xdg", false},
        {"option without a known home",
         System::LINUX,
         {},
         {"--data-dir", "/portable"},
         "/portable",
         "",
         true},
    };
    for (const Case& c : cases) {
        DataDir dir = DataDir::locate(c.arguments, c.environment, c.system);
        EXPECT_EQ(dir.path(), c.expected) << "case " << c.name;
        EXPECT_EQ(dir.user_data_root(), c.root) << "case " << c.name;
        EXPECT_EQ(dir.is_overridden(), c.overridden) << "case " << c.name;
    }
}

TEST(DataDirTest, CreateMakesMissingFoldersAndRefusesWhatCannotBeAFolder) {
    test::TempFolder folder;
    // An ordinary file whose path is later asked for as a data folder.
    std::ofstream(folder / "file") << "x";
    struct Case {
        const char* name;
        Arguments arguments;
        bool created;
    };
    const Case cases[] = {
        {"nested missing folders", {"--data-dir", (folder / "a/b/c").string()}, true},
        {"existing folder", {"--data-dir", folder.path().string()}, true},
        {"a file in the way", {"--data-dir", (folder / "file").string()}, false},
        {"no folder known", {}, false},
    };
    for (const Case& c : cases) {
        // With an empty environment only the option can name a folder, so the case without
        // arguments has an empty path and nothing to create.
        DataDir dir = DataDir::locate(c.arguments, {}, System::LINUX);
        EXPECT_EQ(dir.create(), c.created) << "case " << c.name;
        EXPECT_EQ(fs::is_directory(dir.path()), c.created) << "case " << c.name;
    }
    EXPECT_EQ(DataDir::locate(Arguments{"--data-dir", "/d"}, {}).file("settings.json"),
              fs::path("/d/settings.json"));
}

TEST(DataDirTest, ReadsTheEnvironmentValuesItNeeds) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before the variable is set, since the pointer from getenv may no longer hold the old
    // text afterwards.
    const std::string previous = saved == nullptr ? "" : saved;
    ::setenv("XDG_DATA_HOME", "/from/environment", 1);
    EXPECT_EQ(DataDir::read_environment().xdg_data_home, "/from/environment");
    // An unset variable is removed again and not left behind as an empty one.
    if (saved == nullptr) {
        ::unsetenv("XDG_DATA_HOME");
    } else {
        ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    }
}

}  // namespace
}  // namespace foldwick
