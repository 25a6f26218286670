#include "platform/core/license_catalog.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace foldwick {
namespace {

void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

const char* const MACHINE_READABLE =
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: widget\n"
    "\n"
    "Files: *\n"
    "Copyright: 2001 Ann Author\n"
    "           2005 Bob Builder\n"
    "License: Zlib\n"
    "\n"
    "Files: debian/*\n"
    "Copyright: 2010 A Packager\n"
    "License: GPL-2+\n"
    "\n"
    "Files: extra/*\n"
    "Copyright: 2003 Carol Coder\n"
    "License: Zlib or GPL-2+\n"
    "\n"
    "License: Zlib\n"
    " Use it freely.\n"
    " .\n"
    " Keep this notice.\n"
    "\n"
    "License: GPL-2+\n"
    " See /usr/share/common-licenses/GPL-2.\n";

class LicenseCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file's stem becomes the component's name, and for the plain file the licence's name
        // too.
        write(folder.path() / "widget.txt", MACHINE_READABLE);
        write(folder.path() / "plain.txt", "Plain library\n\nCopyright 1999 Dan Dev\n\nDo what you like.\n");
        std::filesystem::create_directory(folder.path() / "common-licenses");
        write(folder.path() / "common-licenses" / "GPL-2", "THE FULL GPL\n");
        // Must not turn up as a component: the first test counts two.
        write(folder.path() / "notes.md", "not a licence");
    }

    test::TempFolder folder;
};

TEST_F(LicenseCatalogTest, ListsEachLibrarysPartsWithoutThePackaging) {
    const LicenseCatalog catalog = LicenseCatalog::load(folder.path());
    ASSERT_EQ(catalog.components().size(), 2U);
    // Components come in name order, so "plain" is at 0 and "widget" at 1 although widget.txt was
    // written first.
    const LicenseCatalog::Component& widget = catalog.components()[1];
    EXPECT_EQ(widget.name, "widget");
    ASSERT_EQ(widget.parts.size(), 2U);
    EXPECT_EQ(widget.parts[0].holders, "2001 Ann Author; 2005 Bob Builder");
    EXPECT_EQ(widget.parts[0].license, "Zlib");
    EXPECT_EQ(widget.parts[1].license, "Zlib or GPL-2+");
}

TEST_F(LicenseCatalogTest, GivesFullTextsWithTheCommonLicencesTheyPointTo) {
    const LicenseCatalog catalog = LicenseCatalog::load(folder.path());
    // Names are in byte order, capitals before small letters. The choice "Zlib or GPL-2+" is a
    // part's licence but gets no entry of its own, since its two halves have theirs.
    EXPECT_EQ(catalog.license_names(), (std::vector<std::string>{"GPL-2+", "Zlib", "plain"}));
    EXPECT_EQ(catalog.license_text("Zlib"), "Use it freely.\n\nKeep this notice.");
    // The short text names a file under common-licenses, so that file's content follows it after a
    // blank line, taken from the loaded folder.
    EXPECT_EQ(catalog.license_text("GPL-2+"), "See /usr/share/common-licenses/GPL-2.\n\nTHE FULL GPL");
    EXPECT_EQ(catalog.license_text("MIT"), "");
}

TEST_F(LicenseCatalogTest, TakesAPlainFileAsOnePart) {
    const LicenseCatalog catalog = LicenseCatalog::load(folder.path());
    const LicenseCatalog::Component& plain = catalog.components()[0];
    ASSERT_EQ(plain.parts.size(), 1U);
    EXPECT_EQ(plain.parts[0].holders, "1999 Dan Dev");
    EXPECT_EQ(plain.parts[0].license, "plain");
    // The whole file serves as the licence text, less the final newline.
    EXPECT_EQ(catalog.license_text("plain"), "Plain library\n\nCopyright 1999 Dan Dev\n\nDo what you like.");
}

TEST_F(LicenseCatalogTest, AMissingFolderGivesAnEmptyCatalog) {
    const LicenseCatalog catalog = LicenseCatalog::load(folder.path() / "absent");
    EXPECT_TRUE(catalog.components().empty());
    EXPECT_TRUE(catalog.license_names().empty());
}

TEST(PackagedLicensesTest, CoverEveryShippedLibrary) {
    const LicenseCatalog catalog = LicenseCatalog::load();
    for (const char* name : {"FAudio", "FreeType", "OpenSSL", "SDL2", "cairo", "epoxy", "inih", "librsvg",
                             "nlohmann-json", "stb"}) {
        const auto& components = catalog.components();
        const auto found = std::find_if(
            components.begin(), components.end(),
            [name](const LicenseCatalog::Component& component) { return component.name == name; });
        // Must be an ASSERT: the next line dereferences the iterator, which is not allowed at
        // end().
        ASSERT_NE(found, components.end()) << "library " << name;
        EXPECT_FALSE(found->parts.empty()) << "library " << name;
    }
    // A name without a text would show the reader an empty page, so each listed name must lead to
    // one.
    for (const std::string& name : catalog.license_names()) {
        EXPECT_FALSE(catalog.license_text(name).empty()) << "licence " << name;
    }
    EXPECT_NE(catalog.license_text("Apache-2.0").find("TERMS AND CONDITIONS"), std::string::npos)
        << "the common licence's own text is carried along";
}

}  // namespace
}  // namespace foldwick
