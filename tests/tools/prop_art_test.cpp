/*
 * Checks the props under assets/origami/props: the textures that props.json names, and a fixed
 * list of pieces, must load as pictures. The generator is then run twice to show that its output
 * is repeatable, and once more to compare its output with the committed folder. Repeatability
 * matters to the second comparison, since a generator that varied between runs could make
 * unchanged art look stale.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/build_info.h"
#include "support/art_files.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

const fs::path ART = fs::path(BuildInfo::source_dir()) / "assets/origami/props";

using test::ArtFiles;
using Surface = ArtFiles::Surface;

TEST(PropArtTest, EveryImageThePropsFileNamesIsThere) {
    const nlohmann::json props =
        nlohmann::json::parse(ArtFiles::read_bytes(ART / "props.json"), nullptr, false);
    ASSERT_TRUE(props.is_object()) << "props.json is not a JSON object";
    // A set, because several plants may name the same texture and each picture needs loading only
    // once.
    std::set<std::string> textures;
    for (const auto& plant : props["plants"]) textures.insert(plant["texture"].get<std::string>());
    for (const auto& theme : props["theme_plants"].items()) {
        // Too few plants is reported without stopping, so the textures of the other themes are
        // still collected.
        EXPECT_GE(theme.value().size(), 4u) << "theme " << theme.key();
        for (const auto& plant : theme.value()) textures.insert(plant["texture"].get<std::string>());
    }
    for (const char* piece : {"hatch", "hatch_door", "hatch_post", "hatch_ladder", "exit", "exit_flag",
                              "trap_base", "trap_lobe"}) {
        // These pieces are listed by hand and get the same "props/" prefix form that is resolved
        // below.
        textures.insert(std::string("props/") + piece + ".png");
    }
    for (const std::string& texture : textures) {
        // Names are relative to assets/origami, one level above ART, so "props/hatch.png" resolves
        // to ART / "hatch.png".
        Surface image = ArtFiles::load_png(ART.parent_path() / texture);
        EXPECT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS) << texture;
    }
}

class PropArtGeneratorTest : public ::testing::Test {
protected:
    test::TempFolder _first;
    test::TempFolder _second;
};

TEST_F(PropArtGeneratorTest, WritesTheSameBytesOnEveryRun) {
    ASSERT_TRUE(ArtFiles::generate(FOLDWICK_MAKE_PROP_ART, _first.path()) &&
                ArtFiles::generate(FOLDWICK_MAKE_PROP_ART, _second.path()))
        << "the generator failed";
    const std::set<fs::path> files = ArtFiles::files_below(_first.path());
    // The two runs must agree on file names before their contents are compared.
    ASSERT_EQ(files, ArtFiles::files_below(_second.path()));
    EXPECT_EQ(ArtFiles::differing_files(_first.path(), _second.path()), std::vector<std::string>{})
        << "these files differ between two runs";
}

// Texts byte for byte, pictures pixel for pixel; nothing committed that the generator no longer makes.
TEST_F(PropArtGeneratorTest, CommittedArtIsWhatTheGeneratorMakes) {
    ASSERT_TRUE(ArtFiles::generate(FOLDWICK_MAKE_PROP_ART, _first.path())) << "the generator failed";
    // Comparing the sets fails in both directions: for a file the generator adds and for a
    // committed one it no longer writes.
    EXPECT_EQ(ArtFiles::files_below(_first.path()), ArtFiles::files_below(ART))
        << "run build/foldwick-make-prop-art";
    EXPECT_EQ(ArtFiles::stale_files(_first.path(), ART), std::vector<std::string>{})
        << "these files are stale: run build/foldwick-make-prop-art";
}

}  // namespace
}  // namespace foldwick
