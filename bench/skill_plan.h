#pragma once

#include <array>

#include "bench_level.h"
#include "sim/level_sim.h"

namespace foldwick::bench {

// A fixed assignment plan. Every mimble gets the climber and floater skills as
// soon as it is out; every few ticks the next work skill of a round robin goes
// to the next present mimble (by id) that can take it. Mimbles near the
// bedrock build instead of digging or mining, so that the level never ends up
// flat and the work goes on to the end.
class SkillPlan {
public:
    static constexpr int TICKS_BETWEEN = 6;

    // Hands out this tick's skills; call between ticks.
    void play(LevelSim& sim) {
        equip_newcomers(sim);
        if (sim.tick_count() % TICKS_BETWEEN == 0) assign_next_work(sim);
    }

private:
    static constexpr int TRIES = 8;
    static constexpr int DIG_FLOOR_Y = BenchLevel::BEDROCK_Y - 16;
    static constexpr std::array<Skill, 13> ROUND = {
        Skill::BUILDER, Skill::BASHER,  Skill::MINER,   Skill::DIGGER, Skill::BUILDER,
        Skill::BASHER,  Skill::BUILDER, Skill::MINER,   Skill::BASHER, Skill::BUILDER,
        Skill::DIGGER,  Skill::BASHER,  Skill::BLOCKER,
    };

    static bool is_downward(Skill skill) { return skill == Skill::DIGGER || skill == Skill::MINER; }

    void equip_newcomers(LevelSim& sim) {
        for (; _equipped < sim.mimbles().size(); ++_equipped) {
            const Mimble& mimble = sim.mimbles()[_equipped];
            sim.assign_skill(mimble, Skill::FLOATER);
            sim.assign_skill(mimble, Skill::CLIMBER);
        }
    }

    void assign_next_work(LevelSim& sim) {
        if (sim.mimbles().empty()) return;
        const Skill skill = ROUND[_round++ % ROUND.size()];
        for (int tries = 0; tries < TRIES; ++tries) {
            const Mimble& mimble = sim.mimbles()[_cursor++ % sim.mimbles().size()];
            const Skill fitting = is_downward(skill) && mimble.y > DIG_FLOOR_Y ? Skill::BUILDER : skill;
            if (sim.assign_skill(mimble, fitting)) return;
        }
    }

    std::size_t _equipped = 0;
    std::size_t _round = 0;
    std::size_t _cursor = 0;
};

}  // namespace foldwick::bench
