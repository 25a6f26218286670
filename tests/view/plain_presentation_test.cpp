#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/gl_fixture.h"
#include "support/level_fixture.h"
#include "view/plain_scene.h"
#include "view/terrain_look.h"

namespace foldwick {
namespace {

using test::PlainScene;

// A colour drawn over the backdrop, as the target holds it.
Colour over_backdrop(Colour colour) {
    const Colour back = PlainScene::BACKDROP;
    const float a = colour.a;
    return {colour.r * a + back.r * (1 - a), colour.g * a + back.g * (1 - a), colour.b * a + back.b * (1 - a),
            1.0f};
}

InputEvent wheel_up() {
    InputEvent event;
    event.type = InputEvent::Type::MOUSE_WHEEL;
    event.steps_y = 1;
    return event;
}

float distance(Colour a, Colour b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class PlainPresentationTest : public PlainScene {
protected:
    // From now on the terrain view shows `ground`, a copy of the level's terrain that the test changes.
    void show_own_ground() {
        ground = sim->mask().copy();
        terrain.setup(ground);
    }

    // Bricks on the floor between the lava pit and the hole, three builder rows high.
    void lay_bricks() {
        show_own_ground();
        for (int y = 77; y < 80; ++y) ground.add_brick_row(134, 146, y);
    }

    TerrainMask ground{1, 1};

    // Runs the showcase for a while and throws the dust of its events.
    void play_showcase() {
        test::run_to_tick(*sim, 230);
        fx.handle_events(sim->take_events());
    }

    // A flat meadow with a wall, its mimbles released fast and handed skills as they land, so that
    // several poses stand side by side.
    void play_meadow() {
        const char* text = R"({"format": 1, "root": {"type": "LevelDefinition", "name": "Meadow",
            "properties": {"size": [160, 60], "mimble_count": 6, "save_required": 1, "release_rate": 99,
                           "time_limit_seconds": 300, "blockers": 1, "builders": 1, "diggers": 1,
                           "climbers": 1, "bombers": 1},
            "children": [
              {"type": "TerrainShape", "name": "floor", "polygon": [[0, 50], [160, 50], [160, 60], [0, 60]]},
              {"type": "TerrainShape", "name": "wall", "kind": "STEEL",
               "polygon": [[150, 0], [160, 0], [160, 50], [150, 50]]},
              {"type": "MimbleHatch", "name": "hatch", "position": [20, 20]},
              {"type": "MimbleExit", "name": "exit", "position": [130, 50]}]}})";
        LevelFileResult file = LevelFile::parse(text, "meadow.json");
        ASSERT_TRUE(file.level.has_value()) << file.error;
        load_level(std::move(*file.level));
        // Each skill goes to the first walker past its own column, so the workers stand apart.
        const Skill skills[] = {Skill::CLIMBER, Skill::DIGGER, Skill::BUILDER, Skill::BOMBER, Skill::BLOCKER};
        const int columns[] = {30, 100, 70, 60, 45};
        std::size_t next = 0;
        for (int tick = 0; tick < 200 && next < std::size(skills); ++tick) {
            sim->tick();
            for (const Mimble& mimble : sim->mimbles()) {
                if (next < std::size(skills) && !mimble.removed && mimble.state == State::WALKER &&
                    mimble.x > columns[next] && sim->assign_skill(mimble, skills[next])) {
                    ++next;
                }
            }
        }
        test::run_to_tick(*sim, sim->tick_count() + 6);
        fx.handle_events(sim->take_events());
        mimbles.alpha = 0.5f;
    }
};

TEST_F(PlainPresentationTest, EachKindOfTerrainShowsItsOwnColour) {
    lay_bricks();
    const Image image = draw_frame();
    save(image, "plain_terrain.png");
    struct Probe {
        const char* name;
        int x;
        int y;
    };
    const Probe probes[] = {
        {"dirt", 10, 92},         {"steel", 33, 63},         {"water", 60, 79},  {"lava", 126, 81},
        {"one-way left", 82, 70}, {"one-way right", 92, 70}, {"brick", 137, 78},
    };
    std::vector<Colour> seen;
    for (const Probe& probe : probes) {
        const auto [px, py] = pixel_of({probe.x + 0.5f, probe.y + 0.5f});
        const Colour expected = over_backdrop(TerrainLook::cell_colour(ground, probe.x, probe.y));
        EXPECT_TRUE(test::is_near(image.pixel(px, py), expected, 6.0f)) << "case " << probe.name;
        seen.push_back(image.pixel(px, py));
    }
    for (std::size_t a = 0; a < seen.size(); ++a) {
        for (std::size_t b = a + 1; b < seen.size(); ++b) {
            // The two one-way walls share their colour and differ in their arrows.
            if (std::string(probes[a].name).starts_with("one-way") &&
                std::string(probes[b].name).starts_with("one-way"))
                continue;
            EXPECT_GT(distance(seen[a], seen[b]), 0.2f) << probes[a].name << " vs " << probes[b].name;
        }
    }
}

TEST_F(PlainPresentationTest, NothingIsDrawnOutsideTheLevel) {
    play_showcase();
    const Image image = draw_frame();
    const float width = static_cast<float>(level.properties.size.x);
    const float height = static_cast<float>(level.properties.size.y);
    int checked = 0;
    int stray = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const Vec2 logic = camera.screen_to_logic({x + 0.5f, y + 0.5f});
            if (logic.x > -0.5f && logic.x < width + 0.5f && logic.y > -0.5f && logic.y < height + 0.5f)
                continue;
            ++checked;
            if (!test::is_near(image.pixel(x, y), PlainScene::BACKDROP, 2.0f)) ++stray;
        }
    }
    EXPECT_GT(checked, 10000) << "the level should leave room around it at this size";
    EXPECT_EQ(stray, 0) << "pixels drawn outside the level";
}

TEST_F(PlainPresentationTest, EveryMimbleIsDrawnWhereItStands) {
    play_meadow();
    const Image image = draw_frame();
    save(image, "plain_mimbles.png");
    std::vector<State> states;
    for (const Mimble& mimble : sim->mimbles()) {
        if (mimble.removed || mimble.state == State::SPLATTING || mimble.state == State::EXITING) continue;
        states.push_back(mimble.state);
        // The robe, 3.4 x 4.8 logic pixels; arms and tools may cross part of it.
        const Vec2 p = mimbles.screen_pos(mimble);
        const auto [left, top] = pixel_of(p + Vec2{-1.7f, -7.6f});
        const auto [right, bottom] = pixel_of(p + Vec2{1.7f, -2.8f});
        int robe = 0;
        int all = 0;
        for (int y = top + 1; y < bottom - 1; ++y) {
            for (int x = left + 1; x < right - 1; ++x, ++all)
                robe += test::is_near(image.pixel(x, y), MimblesView::ROBE, 8.0f) ? 1 : 0;
        }
        EXPECT_GT(robe * 2, all) << "mimble " << mimble.id << " in state " << test::state_name(mimble.state);
    }
    EXPECT_GE(states.size(), 4u) << "the meadow should have a few mimbles out";
    for (int step = 0; step < 10; ++step) camera.handle_input(wheel_up());
    camera.update(0.0f);
    save(draw_frame(), "plain_mimbles_zoomed.png");
}

TEST_F(PlainPresentationTest, TheTerrainChangesOnScreenAtTheFirstUpdateAfterItsVersion) {
    show_own_ground();
    draw_frame();
    const int before = ground.version();
    EXPECT_EQ(terrain.shown_version(), before);
    const auto [px, py] = pixel_of({10.5f, 92.5f});
    ASSERT_TRUE(ground.erase_rect(5, 85, 10, 10));
    const Image stale = draw_frame(false);
    EXPECT_FALSE(test::is_near(stale.pixel(px, py), PlainScene::BACKDROP, 2.0f))
        << "not uploaded before the update";
    EXPECT_EQ(terrain.shown_version(), before);
    const Image fresh = draw_frame();
    EXPECT_TRUE(test::is_near(fresh.pixel(px, py), PlainScene::BACKDROP, 2.0f))
        << "the hole shows after the update";
    EXPECT_EQ(terrain.shown_version(), ground.version());
    // Only the changed rows were coloured again; a picture built from scratch must look the same, the new
    // crust under the hole included.
    terrain.setup(ground);
    const Image rebuilt = draw_frame();
    EXPECT_TRUE(fresh.bytes() == rebuilt.bytes()) << "an updated picture differs from one built afresh";
}

}  // namespace
}  // namespace foldwick
