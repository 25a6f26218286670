#pragma once

#include "support/level_fixture.h"

namespace foldwick::test {

// A small level with a bit of everything: three hatches (one on a plateau high
// enough to splat from), an exit, water, lava, steel, both kinds of one-way
// wall and a trap, over a floor thin enough for diggers to fall out of.
inline LevelFixture determinism_level() {
    using Kind = TerrainMask::Kind;
    constexpr int WIDTH = 400;
    constexpr int HEIGHT = 160;
    constexpr int FLOOR_Y = 120;
    LevelFixture level = LevelFixture::bare(WIDTH, HEIGHT, 40);
    level.spec.title = "Determinism";
    level.spec.save_required = 5;
    level.spec.release_rate = 60;
    level.spec.time_limit_seconds = 60;
    for (Skill skill : SKILL_ORDER) level.grant(skill, 12);
    level.hatch(60, 100).hatch(205, 40).hatch(330, 100).exit(270, FLOOR_Y);
    level.spec.traps = {{{88, FLOOR_Y - 1}, {85, 110, 6, 10}, 150}};
    level.paint(0, FLOOR_Y, WIDTH, HEIGHT - FLOOR_Y)
        .paint(60, 130, 40, 6, Kind::STEEL)
        .paint(20, 115, 25, 14, Kind::WATER)
        .paint(366, 115, 25, 14, Kind::LAVA)
        .paint(180, 55, 50, FLOOR_Y - 55)
        .paint(120, 100, 10, FLOOR_Y - 100, Kind::ONE_WAY_LEFT)
        .paint(290, 100, 10, FLOOR_Y - 100, Kind::ONE_WAY_RIGHT)
        .paint(345, 104, 4, FLOOR_Y - 104, Kind::STEEL);
    return level;
}

}  // namespace foldwick::test
