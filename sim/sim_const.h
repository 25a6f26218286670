/*
 * Fixes the timings, distances and limits of the simulation at compile time. A recorded command
 * list is bound to ticks and to the terrain that results, so changing a value here can make a
 * stored list play out differently or have a command refused.
 */
#pragma once

namespace foldwick {

// Simulation constants. Times in ticks of 1/17 s, lengths in logic pixels.
struct SimConst {
    // BOMB_TICKS is the one duration below derived from this; the others are plain tick counts, so
    // a new tick rate would change how long they last in seconds.
    static constexpr int TICKS_PER_SECOND = 17;
    static constexpr double FAST_FORWARD_MULTIPLIER = 3.0;
    static constexpr double SLOW_MOTION_MULTIPLIER = 0.5;
    static constexpr int MIMBLE_HEIGHT = 10;
    static constexpr int MAX_STEP_UP = 6;
    static constexpr int MAX_STEP_DOWN = 3;
    static constexpr int FALL_SPEED = 3;
    static constexpr int SAFE_FALL_DISTANCE = 60;
    static constexpr int FLOATER_OPEN_DISTANCE = 16;
    static constexpr int FLOATER_SPEED = 1;
    static constexpr int MINER_TICKS_PER_STEP = 4;
    static constexpr int MINER_STEP_X = 2;
    static constexpr int MINER_REACH = 4;
    // 5 * 17 = 85 ticks.
    static constexpr int BOMB_TICKS = 5 * TICKS_PER_SECOND;
    static constexpr int BOMB_RADIUS = 16;
    static constexpr int NUKE_INTERVAL = 2;
    static constexpr int BLOCKER_FIELD = 6;
    static constexpr int BLOCKER_FIELD_HEIGHT = 10;
    static constexpr int BUILDER_BRICKS = 12;
    static constexpr int BUILDER_TICKS_PER_BRICK = 16;
    static constexpr int BUILDER_BRICK_PHASE = 8;
    static constexpr int BRICK_WIDTH = 6;
    static constexpr int BUILDER_WARNING_BRICKS = 3;
    static constexpr int BASHER_REACH = 4;
    static constexpr int BASHER_TICKS_PER_STEP = 2;
    static constexpr int BASHER_LOOKAHEAD = 8;
    static constexpr int DIGGER_HALF_WIDTH = 4;
    static constexpr int DIGGER_TICKS_PER_ROW = 2;
    static constexpr int SPLAT_TICKS = 16;
    static constexpr int EXIT_TICKS = 10;
    static constexpr int SHRUG_TICKS = 8;
    static constexpr int DROWN_TICKS = 24;
    static constexpr int DROWN_DRIFT_TICKS = 2;
    static constexpr int BURN_TICKS = 20;
    static constexpr int TRAP_REARM_TICKS = 40;
    static constexpr int HATCH_OPEN_TICKS = 34;
    static constexpr int EXIT_REACH_X = 2;
    static constexpr int EXIT_REACH_Y = 8;
    static constexpr int MIN_RELEASE_RATE = 1;
    // A replay list may ask for 99 at most; a release rate command with 100 makes the whole list
    // invalid.
    static constexpr int MAX_RELEASE_RATE = 99;
};

}  // namespace foldwick
