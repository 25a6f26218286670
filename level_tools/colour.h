#pragma once

namespace foldwick {

// A drawing colour as red, green, blue and alpha reals in 0..1.
struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Colour&) const = default;
};

}  // namespace foldwick
