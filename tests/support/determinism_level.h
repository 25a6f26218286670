#pragma once

#include <memory>

#include "sim/level_sim.h"
#include "support/terrain_paint.h"

namespace foldwick::test {

// A small level with a bit of everything: three hatches (one on a plateau high
// enough to splat from), an exit, water, lava, steel, both kinds of one-way
// wall and a trap, over a floor thin enough for diggers to fall out of.
class DeterminismLevel {
public:
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 160;
    static constexpr int FLOOR_Y = 120;

    DeterminismLevel() : _spec(make_spec()), _terrain(make_terrain()) {}

    // A fresh simulation on its own copy of the terrain.
    LevelSim fresh_sim() const { return LevelSim(_spec, _terrain.copy()); }

private:
    static std::shared_ptr<const LevelSpec> make_spec() {
        auto spec = std::make_shared<LevelSpec>();
        spec->title = "Determinism";
        spec->width = WIDTH;
        spec->height = HEIGHT;
        spec->mimble_count = 40;
        spec->save_required = 5;
        spec->release_rate = 60;
        spec->time_limit_seconds = 60;
        for (Skill skill : SKILL_ORDER) spec->skills.set(skill, 12);
        spec->hatches = {{60, 100}, {205, 40}, {330, 100}};
        spec->exits = {{270, FLOOR_Y}};
        spec->traps = {{{88, FLOOR_Y - 1}, {85, 110, 6, 10}, 150}};
        return spec;
    }

    static TerrainMask make_terrain() {
        using Kind = TerrainMask::Kind;
        TerrainMask mask(WIDTH, HEIGHT);
        paint_rect(mask, 0, FLOOR_Y, WIDTH, HEIGHT - FLOOR_Y);
        paint_rect(mask, 60, 130, 40, 6, Kind::STEEL);
        paint_rect(mask, 20, 115, 25, 14, Kind::WATER);
        paint_rect(mask, 366, 115, 25, 14, Kind::LAVA);
        paint_rect(mask, 180, 55, 50, FLOOR_Y - 55);
        paint_rect(mask, 120, 100, 10, FLOOR_Y - 100, Kind::ONE_WAY_LEFT);
        paint_rect(mask, 290, 100, 10, FLOOR_Y - 100, Kind::ONE_WAY_RIGHT);
        paint_rect(mask, 345, 104, 4, FLOOR_Y - 104, Kind::STEEL);
        return mask;
    }

    std::shared_ptr<const LevelSpec> _spec;
    TerrainMask _terrain;
};

}  // namespace foldwick::test
