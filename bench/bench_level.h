#pragma once

#include <memory>
#include <vector>

#include "sim/level_sim.h"
#include "support/terrain_paint.h"

namespace foldwick::bench {

// A wide level for measuring the simulation: 200 mimbles at the highest rate
// over hills, steps, walls, pits, steel and a buried pool, on steel bedrock
// and with no exit, so most of them roam until the time runs out. Towers with
// steel cores stay climbable however much of the dirt around them is dug away.
class BenchLevel {
public:
    static constexpr int WIDTH = 1600;
    static constexpr int HEIGHT = 400;
    static constexpr int GROUND_Y = 240;
    static constexpr int BEDROCK_Y = 380;

    BenchLevel() : _spec(make_spec()), _terrain(make_terrain()) {}

    // A fresh simulation on its own copy of the terrain.
    LevelSim fresh_sim() const { return LevelSim(_spec, _terrain.copy()); }

private:
    using Kind = TerrainMask::Kind;

    static std::shared_ptr<const LevelSpec> make_spec() {
        auto spec = std::make_shared<LevelSpec>();
        spec->title = "Bench";
        spec->width = WIDTH;
        spec->height = HEIGHT;
        spec->mimble_count = 200;
        spec->save_required = 1;
        spec->release_rate = 99;
        spec->time_limit_seconds = 300;
        spec->skills = {{Skill::CLIMBER, 1000}, {Skill::FLOATER, 1000}, {Skill::BLOCKER, 4},
                        {Skill::BUILDER, 1000}, {Skill::BASHER, 1000},  {Skill::MINER, 1000},
                        {Skill::DIGGER, 1000}};
        spec->hatches = {
            {250, GROUND_Y - 40}, {650, GROUND_Y - 40}, {1050, GROUND_Y - 40}, {1450, GROUND_Y - 40}};
        return spec;
    }

    static void paint_hill(TerrainMask& mask, int x, int half_width, int rise) {
        const float base = static_cast<float>(GROUND_Y + 1);
        mask.paint_polygon({{static_cast<float>(x), base},
                            {static_cast<float>(x + half_width), static_cast<float>(GROUND_Y - rise)},
                            {static_cast<float>(x + 2 * half_width), base}},
                           Kind::DIRT);
    }

    // Five steps of 5 rows up and five back down.
    static void paint_steps(TerrainMask& mask, int x) {
        for (int i = 1; i <= 5; ++i)
            test::paint_rect(mask, x + 10 * i, GROUND_Y - 5 * i, 100 - 20 * i, 5 * i);
    }

    // A dirt tower 60 rows above the ground around a steel core down to the bedrock.
    static void paint_tower(TerrainMask& mask, int x) {
        test::paint_rect(mask, x, GROUND_Y - 60, 24, 60);
        test::paint_rect(mask, x + 8, GROUND_Y - 60, 8, BEDROCK_Y - GROUND_Y + 60, Kind::STEEL);
    }

    static TerrainMask make_terrain() {
        TerrainMask mask(WIDTH, HEIGHT);
        test::paint_rect(mask, 0, GROUND_Y, WIDTH, BEDROCK_Y - GROUND_Y);
        test::paint_rect(mask, 0, BEDROCK_Y, WIDTH, HEIGHT - BEDROCK_Y, Kind::STEEL);
        for (int x : {40, 700, 1260}) paint_hill(mask, x, 70, 45);
        for (int x : {300, 880, 1480}) paint_steps(mask, x);
        for (int x : {500, 1170}) test::paint_rect(mask, x, GROUND_Y - 50, 10, 50);
        for (int x : {560, 1210}) test::paint_rect(mask, x, GROUND_Y, 30, 45, Kind::ERASE);
        test::paint_rect(mask, 860, GROUND_Y - 20, 20, 20, Kind::STEEL);
        test::paint_rect(mask, 950, GROUND_Y + 30, 120, 10, Kind::STEEL);
        test::paint_rect(mask, 1300, GROUND_Y + 20, 40, 8, Kind::WATER);
        return mask;
    }

    std::shared_ptr<const LevelSpec> _spec;
    TerrainMask _terrain;
};

}  // namespace foldwick::bench
