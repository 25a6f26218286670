/*
 * Tests how MissionTouch picks the mimble meant by a finger, and how it tells a press on the
 * minimap from one beside it. The fixture builds a level and a camera, then runs the simulation
 * until mimble 0 walks while mimble 1 still falls, so just one of the two can take the digger
 * skill.
 */
#include "main/mission_touch.h"

#include <cmath>

#include <gtest/gtest.h>

#include "sim/level_sim.h"
#include "support/level_fixture.h"
#include "view/paper_camera.h"

namespace foldwick {
namespace {

class MissionTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera.viewport_override = {1280.0f, 720.0f};
        camera.setup({320.0f, 120.0f}, {60.0f, 60.0f}, 2.0f);
        level.spec.release_rate = SimConst::MAX_RELEASE_RATE;
        level.grant(Skill::DIGGER);
        sim = std::make_unique<LevelSim>(level.sim());
        ASSERT_TRUE(test::run_until(*sim, [](const LevelSim& s) {
            return s.mimbles().size() >= 2 && s.mimbles()[0].state == State::WALKER &&
                   s.mimbles()[1].state == State::FALLER;
        }));
    }

    // The point at which a finger aims: the middle of the mimble's column, AIM_HEIGHT above its y,
    // in screen coordinates.
    Vec2 aim(int index) const {
        const Mimble& mimble = sim->mimbles()[index];
        return camera.logic_to_screen({mimble.x + 0.5f, mimble.y - MissionTouch::AIM_HEIGHT});
    }

    PaperCamera camera;
    // Declared after the camera it is built on, since members are constructed in order.
    MissionTouch touch{camera};
    test::LevelFixture level;
    std::unique_ptr<LevelSim> sim;
};

// The press lands on the faller. With the walker just within reach, the digger skill goes to the
// walker although it is farther; one pixel short, or with no skill chosen, the nearest mimble is
// taken.
TEST_F(MissionTouchTest, AFingerPrefersAMimbleThatCanTakeTheSkillWithinReach) {
    const Vec2 faller = aim(1);
    const Vec2 walker = aim(0);
    const float apart = std::hypot(walker.x - faller.x, walker.y - faller.y);
    ASSERT_GT(apart, 2.0f);
    struct Case {
        Vec2 at;
        float reach;
        std::optional<Skill> skill;
        int expected;
    };
    const Case cases[] = {
        {faller, apart + 1.0f, Skill::DIGGER, 0},
        {faller, apart - 1.0f, Skill::DIGGER, 1},
        {faller, apart + 1.0f, std::nullopt, 1},
        {faller + Vec2{0.0f, 500.0f}, 40.0f, Skill::DIGGER, -1},
    };
    for (const Case& c : cases) {
        const Mimble* target = touch.target_at(*sim, c.at, c.reach, c.skill);
        EXPECT_EQ(target == nullptr ? -1 : target->id, c.expected);
    }
}

TEST_F(MissionTouchTest, APressOnTheMinimapIsLeftToIt) {
    const FloatRect minimap{1000.0f, 80.0f, 250.0f, 80.0f};
    EXPECT_TRUE(MissionTouch::on_minimap({1100.0f, 100.0f}, minimap));
    EXPECT_FALSE(MissionTouch::on_minimap({900.0f, 100.0f}, minimap));
    EXPECT_FALSE(MissionTouch::on_minimap({1100.0f, 100.0f}, std::nullopt));
}

}  // namespace
}  // namespace foldwick
