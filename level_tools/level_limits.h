#pragma once

#include <cstdint>

namespace foldwick {

// The safety limits of level files. The loader refuses a file beyond any of
// them, so that every number the simulation and the game compute with stays
// far from 32-bit overflow and every accepted level loads quickly. They lie well
// beyond anything a real level needs; the authoring ranges are the validator's.
struct LevelLimits {
    // Largest side of a level, in pixels: at this size a level plays in under 1 GB (about
    // 750 MB with the paper presentation in a software renderer, which keeps the textures in
    // main memory); at 4096 that was 1.16 GB.
    static constexpr int MAX_LEVEL_SIDE = 3072;
    // Largest count: mimbles, saves, release rate, skill stocks, stars, difficulty.
    static constexpr int MAX_COUNT = 10000;
    static constexpr int MIN_TIME_LIMIT_SECONDS = 1;
    static constexpr int MAX_TIME_LIMIT_SECONDS = 100000;
    // Largest magnitude of a trap's trigger sides and of its rearm ticks.
    static constexpr int MAX_TRAP_EXTENT = 4096;
    // How far beyond the level's edges a marker's cell may lie, in pixels.
    static constexpr int MARKER_MARGIN = 8192;
    // Most hatches, and most exits, and most traps in one level.
    static constexpr int MAX_MARKERS = 256;
    // Most points of one terrain shape, and of all shapes together.
    static constexpr int MAX_SHAPE_POINTS = 1024;
    static constexpr int MAX_LEVEL_POINTS = 2048;
    // Most level cells the shapes' bounding boxes may cover together: four
    // times the largest level. With the point limits, this bounds the time spent
    // painting the terrain.
    static constexpr std::int64_t MAX_PAINTED_CELLS = std::int64_t{4} * MAX_LEVEL_SIDE * MAX_LEVEL_SIDE;
};

}  // namespace foldwick
