/*
 * Checks the figure's rig and its atlas together, since the rig's regions are only meaningful
 * within the picture they cut from. The rig is parsed and asked for its state animations, named
 * animations, parts and tools, then the atlas size is held against each part. The generator tests
 * run the tool into temporary folders, first to compare two runs with each other and then to
 * compare one run with the committed files.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/core/build_info.h"
#include "sim/mimble.h"
#include "support/art_files.h"
#include "support/temp_folder.h"
#include "view/paper_rig.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

const fs::path ART = fs::path(BuildInfo::source_dir()) / "assets/origami/actor";

using test::ArtFiles;
using Surface = ArtFiles::Surface;

TEST(RigArtTest, TheRigAnimatesEveryStateWithinItsAtlas) {
    std::string error;
    const std::optional<PaperRig> rig = PaperRig::parse(ArtFiles::read_bytes(ART / "worker_rig.json"), error);
    // The tests below dereference the rig, so a parse failure ends the test here and shows the
    // parser's message.
    ASSERT_TRUE(rig.has_value()) << error;
    // There must be one entry per State value, because tool_of() below indexes this list by the
    // state's number.
    ASSERT_EQ(rig->state_animations().size(), static_cast<std::size_t>(STATE_COUNT));
    for (const char* name : {"fall", "fall_umbrella", "float", "splat"})
        EXPECT_NE(rig->animation(name), nullptr) << "animation " << name;
    EXPECT_NE(rig->part_index("cap"), PaperRig::NONE);
    EXPECT_NE(rig->tool_bone(), PaperRig::NONE);
    // Figures stay sharp up to some 16 screen pixels per logic pixel.
    EXPECT_GE(rig->atlas_scale(), 16.0f);
    Surface atlas = ArtFiles::load_png(ART / "worker_atlas.png");
    ASSERT_EQ(cairo_surface_status(atlas.get()), CAIRO_STATUS_SUCCESS);
    const float width = static_cast<float>(cairo_image_surface_get_width(atlas.get()));
    const float height = static_cast<float>(cairo_image_surface_get_height(atlas.get()));
    for (const PaperRig::Part& part : rig->parts()) {
        // A region may touch the right or bottom edge but not cross it: x = 90 with w = 10 fits an
        // atlas 100 wide, w = 11 does not.
        EXPECT_TRUE(part.region.x >= 0 && part.region.y >= 0 && part.region.x + part.region.w <= width &&
                    part.region.y + part.region.h <= height)
            << "part " << part.name << " lies outside the atlas";
    }
    // The tools of the work states: each shows its own.
    const auto tool_of = [&](State state) {
        // Goes from the state's number to an animation name, and from that name to the animation
        // itself.
        const PaperRig::Animation* animation =
            rig->animation(rig->state_animations()[static_cast<int>(state)]);
        // An animation without a tool gives an empty string, which the loop below reports as a
        // failure.
        return animation->tool == PaperRig::NONE ? std::string() : rig->parts()[animation->tool].name;
    };
    // Five states must yield five different names; if two shared a tool, the set would hold only
    // four.
    std::set<std::string> tools;
    for (const State state : {State::FLOATER, State::BUILDER, State::BASHER, State::MINER, State::DIGGER}) {
        EXPECT_FALSE(tool_of(state).empty()) << "state " << static_cast<int>(state) << " holds no tool";
        tools.insert(tool_of(state));
    }
    EXPECT_EQ(tools.size(), 5u) << "the work states share a tool";
}

class RigArtGeneratorTest : public ::testing::Test {
protected:
    test::TempFolder _first;
    test::TempFolder _second;
};

TEST_F(RigArtGeneratorTest, WritesTheSameBytesOnEveryRun) {
    ASSERT_TRUE(ArtFiles::generate(FOLDWICK_MAKE_RIG_ART, _first.path()) &&
                ArtFiles::generate(FOLDWICK_MAKE_RIG_ART, _second.path()))
        << "the generator failed";
    const std::set<fs::path> files = ArtFiles::files_below(_first.path());
    ASSERT_EQ(files, ArtFiles::files_below(_second.path()));
    // Pins the exact output, so a new file from the generator has to be added here too.
    EXPECT_EQ(files, (std::set<fs::path>{"worker_atlas.png", "worker_rig.json"}));
    EXPECT_EQ(ArtFiles::differing_files(_first.path(), _second.path()), std::vector<std::string>{})
        << "these files differ between two runs";
}

// The rig byte for byte, the atlas pixel for pixel.
TEST_F(RigArtGeneratorTest, CommittedArtIsWhatTheGeneratorMakes) {
    ASSERT_TRUE(ArtFiles::generate(FOLDWICK_MAKE_RIG_ART, _first.path())) << "the generator failed";
    EXPECT_EQ(ArtFiles::stale_files(_first.path(), ART), std::vector<std::string>{})
        << "these files are stale: run build/foldwick-make-rig-art";
}

}  // namespace
}  // namespace foldwick
