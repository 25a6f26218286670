// A headless run of a small built-in level: the mimbles cross a water pit over a
// builder's stair while a blocker holds the others back, a bomb frees them and
// a basher opens the wall before the exit. Prints what happened.

#include <array>
#include <iostream>
#include <vector>

#include "sim/level_sim.h"
#include "sim/sim_event.h"

namespace foldwick {
namespace {

constexpr int LEVEL_WIDTH = 320;
constexpr int LEVEL_HEIGHT = 160;
constexpr int GROUND_Y = 120;
constexpr int PIT_X = 140;
constexpr int PIT_WIDTH = 20;

// A skill the demo hands out after `tick` ticks to the mimble nearest `at`.
struct PlannedAssignment {
    int tick;
    Skill skill;
    RealPoint at;
};

// Paints columns x .. x + w - 1 and rows y .. y + h - 1.
void paint_rect(TerrainMask& mask, int x, int y, int w, int h, TerrainMask::Kind kind) {
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    const auto right = static_cast<float>(x + w);
    const auto bottom = static_cast<float>(y + h);
    mask.paint_polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, kind);
}

TerrainMask sample_terrain() {
    using Kind = TerrainMask::Kind;
    TerrainMask mask(LEVEL_WIDTH, LEVEL_HEIGHT);
    paint_rect(mask, 0, GROUND_Y, LEVEL_WIDTH, LEVEL_HEIGHT - GROUND_Y, Kind::DIRT);
    paint_rect(mask, PIT_X, GROUND_Y, PIT_WIDTH, LEVEL_HEIGHT - GROUND_Y, Kind::ERASE);
    paint_rect(mask, PIT_X, 136, PIT_WIDTH, 16, Kind::WATER);
    paint_rect(mask, PIT_X, 152, PIT_WIDTH, LEVEL_HEIGHT - 152, Kind::STEEL);
    paint_rect(mask, 200, 80, 10, GROUND_Y - 80, Kind::DIRT);
    return mask;
}

LevelSpec sample_spec() {
    LevelSpec spec;
    spec.title = "Demo";
    spec.width = LEVEL_WIDTH;
    spec.height = LEVEL_HEIGHT;
    spec.mimble_count = 20;
    spec.save_required = 15;
    spec.release_rate = 50;
    spec.time_limit_seconds = 120;
    spec.skills =
        SkillStock{{Skill::BOMBER, 1}, {Skill::BLOCKER, 1}, {Skill::BUILDER, 1}, {Skill::BASHER, 1}};
    spec.hatches = {{40, 90}};
    spec.exits = {{250, GROUND_Y}};
    return spec;
}

// The first mimble builds over the pit while the second holds the crowd back;
// once the stair stands the blocker is blown up, and the builder bashes the wall.
std::vector<PlannedAssignment> sample_plan() {
    return {
        {136, Skill::BLOCKER, {104.5, 115.0}},
        {138, Skill::BUILDER, {134.5, 115.0}},
        {330, Skill::BOMBER, {104.5, 115.0}},
        {374, Skill::BASHER, {196.5, 115.0}},
    };
}

void assign(LevelSim& sim, const PlannedAssignment& step) {
    std::cout << "tick " << sim.tick_count() << ": " << skill_name(step.skill);
    const Mimble* mimble = sim.find_mimble_at(step.at, step.skill);
    if (mimble == nullptr) {
        std::cout << " - nobody there\n";
        return;
    }
    const bool accepted = sim.assign_skill(*mimble, step.skill);
    std::cout << (accepted ? " to mimble " : " refused for mimble ") << mimble->id << " at (" << mimble->x
              << ", " << mimble->y << ")\n";
}

void print_summary(const LevelSim& sim, const std::array<int, EVENT_TYPE_COUNT>& event_counts) {
    std::cout << "ticks run: " << sim.tick_count() << "\n"
              << "spawned: " << sim.spawned() << ", saved: " << sim.saved() << " (needed "
              << sim.spec().save_required << "), lost: " << sim.lost() << "\n"
              << "result: " << (sim.is_won() ? "won" : "lost") << "\n"
              << "events:";
    for (int type = 0; type < EVENT_TYPE_COUNT; ++type) {
        if (event_counts[type] > 0) std::cout << " " << EVENT_TYPE_NAMES[type] << "=" << event_counts[type];
    }
    std::cout << "\n";
}

int run_demo() {
    LevelSim sim(sample_spec(), sample_terrain());
    const std::vector<PlannedAssignment> plan = sample_plan();
    std::array<int, EVENT_TYPE_COUNT> event_counts{};
    auto next = plan.begin();
    while (!sim.finished()) {
        for (; next != plan.end() && next->tick == sim.tick_count(); ++next) assign(sim, *next);
        sim.tick();
        for (const SimEvent& event : sim.take_events()) ++event_counts[static_cast<int>(event.type)];
    }
    print_summary(sim, event_counts);
    return 0;
}

}  // namespace
}  // namespace foldwick

int main() { return foldwick::run_demo(); }
