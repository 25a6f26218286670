#pragma once

namespace foldwick {

// A colour of the level's own drawings (shapes and markers): red, green, blue and alpha reals in 0..1.
struct LevelColour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const LevelColour&) const = default;
};

}  // namespace foldwick
