#pragma once

#include <cstdint>

namespace foldwick {

// The one vertex layout of every canvas primitive, 20 bytes, as the GPU reads it:
// location 0 `a_position`: 2 floats, canvas pixels (transformed on the CPU; y down);
// location 1 `a_texcoord`: 2 floats, normalised texture coordinates (0,0 = the image's top-left);
// location 2 `a_colour`:   4 unsigned bytes R, G, B, A, normalised, straight alpha (Colour::packed);
//                          the vertex shader premultiplies it and the texture sample is multiplied by it
//                          (untextured primitives sample white).
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint32_t colour = 0xffffffffu;
};

static_assert(sizeof(Vertex) == 20, "the GL layout in vertex.h assumes 20-byte vertices");

}  // namespace foldwick
