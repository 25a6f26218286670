/*
 * Checks how PackagedData picks the folder that holds the game's data. The fixture lays out an
 * executable's folder and a source folder, install() adds parts of an installed copy, and find()
 * asks which root wins. The last test uses the real root of the running build.
 */
#include "platform/core/packaged_data.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/build_info.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

// An installed layout, PREFIX/bin/foldwick beside PREFIX/share/foldwick, and a source folder apart.
class PackagedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "prefix/bin");
        fs::create_directories(folder / "source");
    }

    // Creates empty folders, which is enough for find_root() to accept the copy once both levels
    // and assets exist.
    void install(const std::string& subfolder) {
        fs::create_directories(folder / "prefix/share/foldwick" / subfolder);
    }

    fs::path find() const {
        return PackagedData::find_root(folder / "prefix/bin/foldwick", "../share/foldwick",
                                       folder / "source");
    }

    test::TempFolder folder;
};

TEST_F(PackagedDataTest, AnInstalledGameReadsItsOwnCopy) {
    install("levels");
    install("assets");
    // Paths compare element by element, so the result must come back without the "bin/.." step.
    EXPECT_EQ(find(), folder / "prefix/share/foldwick");
}

TEST_F(PackagedDataTest, ABuildFolderReadsTheSourceFolder) { EXPECT_EQ(find(), folder / "source"); }

TEST_F(PackagedDataTest, AnIncompleteCopyIsNotUsed) {
    install("levels");
    // The assets folder is absent, so the copy is passed over as a whole instead of being mixed
    // with the source folder.
    EXPECT_EQ(find(), folder / "source");
}

TEST_F(PackagedDataTest, AnUnknownExecutableReadsTheSourceFolder) {
    EXPECT_EQ(PackagedData::find_root({}, "../share/foldwick", folder / "source"), folder / "source");
}

TEST(PackagedData, TheTestsOfABuildFolderReadTheSourceFolder) {
    EXPECT_EQ(PackagedData::root(), fs::path(BuildInfo::source_dir()));
    EXPECT_TRUE(fs::is_regular_file(PackagedData::root() / "levels/level_01.json"));
}

}  // namespace
}  // namespace foldwick
