/*
 * Checks the jointed paper figure: how keys blend into a pose, how joint frames compose into part
 * transforms, and how the rig's JSON is read or refused. The tests share one small test rig. The
 * sampling table names an animation and a time and expects bone angles, root shift and tool. The
 * refusal table puts one fault into a copy of the rig's text and expects no rig and an error.
 */
#include "view/paper_rig.h"

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/test_rig.h"

namespace foldwick {
namespace {

// The eased blend the rig uses between two keys, for a fraction f of the way.
float eased(float f) { return 0.5f - 0.5f * std::cos(3.14159265f * f); }

std::map<std::string, float> angles_by_name(const PaperRig& rig, const PaperRig::Pose& pose) {
    std::map<std::string, float> named;
    for (const PaperRig::BoneAngle& angle : pose.angles) named[rig.bones()[angle.bone].name] = angle.degrees;
    return named;
}

// An empty tool stands for PaperRig::NONE. The angles must list the whole pose, since the test
// compares the counts before the values.
struct SampleCase {
    const char* animation;
    float t;
    std::map<std::string, float> angles;
    float root_x;
    const char* tool;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in SampleCase's namespace.
// It names the failing case where a dump of bytes would appear otherwise.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.animation << " at " << c.t; }

class PaperRigSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(PaperRigSampleTest, GivesTheEasedPoseRootAndTool) {
    const SampleCase& c = GetParam();
    const PaperRig rig = test::test_rig();
    const PaperRig::Sample sample = PaperRig::sample(*rig.animation(c.animation), c.t);
    const std::map<std::string, float> angles = angles_by_name(rig, sample.pose);
    ASSERT_EQ(angles.size(), c.angles.size()) << c.animation << " at " << c.t;
    for (const auto& [bone, degrees] : c.angles) {
        ASSERT_TRUE(angles.count(bone)) << bone << " missing from " << c.animation << " at " << c.t;
        EXPECT_NEAR(angles.at(bone), degrees, 1e-3) << bone << " of " << c.animation << " at " << c.t;
    }
    EXPECT_NEAR(sample.root[0], c.root_x, 1e-3) << c.animation << " at " << c.t;
    const std::string tool = sample.pose.tool == PaperRig::NONE ? "" : rig.parts()[sample.pose.tool].name;
    EXPECT_EQ(tool, c.tool) << c.animation << " at " << c.t;
}

// Walk at 0.125 is a quarter of the way from its key at 0 to the one at 0.5. eased(0.25) is 0.5 -
// 0.5 * cos(45 degrees), about 0.146, so the body stands at 20 * 0.146 = 2.9 degrees and not at
// the 5 of a straight blend.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperRigSampleTest,
    ::testing::Values(
        // An angle the successor lacks holds; one only the successor has is left out.
        SampleCase{"walk", 0.0f, {{"body", 0}, {"arm", 40}}, 0, ""},
        SampleCase{"walk", 0.25f, {{"body", 10}, {"arm", 40}}, 1, ""},
        SampleCase{"walk", 0.125f, {{"body", 20 * eased(0.25f)}, {"arm", 40}}, 2 * eased(0.25f), ""},
        // The last key blends back into the first, one cycle on.
        SampleCase{"walk", 0.5f, {{"body", 20}, {"hat", 10}}, 2, ""},
        SampleCase{"walk", 0.75f, {{"body", 10}, {"hat", 10}}, 1, ""},
        // A loop wraps either way.
        SampleCase{"walk", 1.25f, {{"body", 10}, {"arm", 40}}, 1, ""},
        SampleCase{"walk", -0.75f, {{"body", 10}, {"arm", 40}}, 1, ""},
        // Before its first key a loop shows the first key as it is.
        SampleCase{"late", 0.1f, {{"body", 5}}, 0, ""},
        SampleCase{"late", 0.85f, {{"body", 15 - 10 * eased(0.25f)}}, 0, ""},
        // A one-shot holds its last key, with the key's own tool, once past it (and is clamped).
        SampleCase{"hold", 0.4f, {{"body", 20}, {"arm", -90}}, 0, "hammer"},
        SampleCase{"hold", 0.6f, {{"body", 30}, {"arm", -90}}, 0, "cap"},
        SampleCase{"hold", 3.0f, {{"body", 30}, {"arm", -90}}, 0, "cap"},
        SampleCase{"hold", 0.1f, {{"body", 30}, {"arm", -90}}, 0, "cap"}));

TEST(PaperRigTest, BoneFramesComposeJointAndAngleUnderTheRoot) {
    const PaperRig rig = test::test_rig();
    const int body = rig.bone_index("body");
    const int arm = rig.bone_index("arm");
    PaperRig::Pose pose;
    pose.angles = {{body, 90.0f}};
    struct Case {
        const char* name;
        PaperRig::Root root;
        int bone;
        Vec2 point;
        Vec2 expected;
    };
    // Positive angles turn x towards y. In the first case (1, 0) is scaled to (2, 0), turned to
    // (0, 2) and moved to (1, 4), so the scale applies before the turn and the turn before the
    // shift. The body case turns (0, -1) to (1, 0) about a joint at (0, -2). The arm has no angle
    // in the pose and still moves, because it hangs on the body.
    const Case cases[] = {
        {"root frame", {1, 2, 90, 2, 1}, PaperRig::NONE, {1, 0}, {1, 4}},
        {"turned body", PaperRig::REST_ROOT, body, {0, -1}, {1, -2}},
        {"arm on the turned body", PaperRig::REST_ROOT, arm, {0, 0}, {1, -2}},
        {"arm point", PaperRig::REST_ROOT, arm, {0, 1}, {0, -2}},
        {"scaled root", {0, 0, 0, -1, 2}, body, {1, 0}, {0, -2}},
    };
    for (const Case& c : cases) {
        const Vec2 got = c.bone == PaperRig::NONE ? PaperRig::root_frame(c.root).apply(c.point)
                                                  : rig.part_transforms(pose, c.root)[c.bone].apply(c.point);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4) << c.name;
    }
}

TEST(PaperRigTest, ReadsTheRigsNumbersBonesAndParts) {
    const PaperRig rig = test::test_rig();
    EXPECT_EQ(rig.atlas_scale(), 10.0f);
    EXPECT_EQ(rig.blend_ticks(), 4.0f);
    EXPECT_EQ(rig.state_animations().size(), 14u);
    EXPECT_EQ(rig.bones()[rig.bone_index("arm")].shade, 0.5f);
    EXPECT_EQ(rig.bones()[rig.bone_index("body")].shade, 1.0f);
    EXPECT_EQ(rig.bones()[rig.bone_index("arm")].parent, rig.bone_index("body"));
    EXPECT_EQ(rig.tool_bone(), rig.bone_index("tool"));
    const PaperRig::Part& hammer = rig.parts()[rig.part_index("hammer")];
    EXPECT_EQ(hammer.region, (FloatRect{20, 0, 8, 8}));
    EXPECT_EQ(hammer.pivot, (Vec2{4, 8}));
    EXPECT_EQ(rig.animation("hold")->unfold_ticks, 4);
    EXPECT_FALSE(rig.animation("hold")->loop);
}

TEST(PaperRigTest, RefusesARigThatLacksWhatItNames) {
    struct Case {
        const char* name;
        const char* pointer;
        nlohmann::json value;
    };
    // A null value removes the member the pointer names. Another value is written there, which
    // also adds a member that was missing, as with leg in walk's first pose.
    const Case cases[] = {
        {"no parts", "/parts", nullptr},
        {"no cap", "/parts/cap", nullptr},
        {"unknown part on a bone", "/skeleton/body/part", "wing"},
        {"unknown parent", "/skeleton/arm/parent", "tail"},
        {"unknown bone in a pose", "/animations/walk/keys/0/pose/leg", 10},
        {"unknown tool", "/animations/hold/tool", "saw"},
        {"unknown state animation", "/state_animations/3", "dance"},
        {"unknown drawn bone", "/draw_order/0", "wing"},
    };
    for (const Case& c : cases) {
        // A fresh parse for each case keeps one fault from hiding the next.
        nlohmann::json rig = nlohmann::json::parse(test::TEST_RIG);
        const nlohmann::json::json_pointer pointer(c.pointer);
        if (c.value.is_null()) {
            // Erasing goes through the parent and by key, so a null case must name a member of an
            // object, not an element of an array.
            rig[pointer.parent_pointer()].erase(pointer.back());
        } else {
            rig[pointer] = c.value;
        }
        std::string error;
        EXPECT_FALSE(PaperRig::parse(rig.dump(), error).has_value()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
}  // namespace foldwick
