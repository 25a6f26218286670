#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/vec2.h"

namespace foldwick {

// Builds smoothed lines and the soft rims of filled shapes as triangles, in drawing coordinates;
// edges fade to nothing over `feather` units (one target pixel, as the canvas asks).
class StrokeBuilder {
public:
    // Triangles whose corners carry how much of the colour they show: 1 inside, 0 at a soft edge.
    struct Mesh {
        std::vector<Vec2> points;
        std::vector<float> coverage;
        std::vector<std::uint32_t> indices;

        // Empties the mesh, keeping its memory.
        void clear();
    };

    // Appends a line `width` wide through `points` (closed back to the first when `closed`), mitred joins.
    static void add_stroke(std::span<const Vec2> points, bool closed, float width, float feather, Mesh& mesh);
    // Appends a band that fades outward from `outline` (a closed polygon wound either way) over `feather`.
    static void add_rim(std::span<const Vec2> outline, float feather, Mesh& mesh);
};

}  // namespace foldwick
