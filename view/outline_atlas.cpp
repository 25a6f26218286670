/*
 * Spreads the alpha of each atlas region over a disc and writes the results into one new white
 * image. The padded regions are first set out in rows, which settles the image's size, and then
 * filled texel by texel. Results keep the order of the regions passed in.
 */
#include "view/outline_atlas.h"

#include <algorithm>
#include <cmath>

namespace foldwick {

namespace {

constexpr int SHELF_WIDTH = 1024;

struct Offset {
    int dx;
    int dy;
};

// The centre is included, so a shape never shrinks. A radius of 1.5 gives a reach of 1 and all
// nine offsets, as 1 + 1 is below 2.25.
std::vector<Offset> disc(float radius) {
    std::vector<Offset> offsets;
    const int reach = static_cast<int>(std::floor(radius));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (static_cast<float>(dx * dx + dy * dy) <= radius * radius) offsets.push_back({dx, dy});
        }
    }
    return offsets;
}

// Texels outside the region count as transparent, or a neighbour in the atlas would leak into the
// rim.
std::uint8_t alpha_at(const Image& image, const FloatRect& region, int x, int y) {
    if (x < region.x || y < region.y || x >= region.x + region.w || y >= region.y + region.h) return 0;
    return image.bytes()[(static_cast<std::size_t>(y) * image.width() + x) * 4 + 3];
}

}  // namespace

OutlineAtlas OutlineAtlas::build(const Image& atlas, const std::vector<FloatRect>& regions, float radius) {
    OutlineAtlas result;
    // The extra texel leaves a clear border for filtered sampling: a radius of 6.4 pads by 8.
    result.padding = static_cast<int>(std::ceil(radius)) + 1;
    const int pad = result.padding;
    int x = 0, y = 0, shelf = 0, width = 0;
    for (const FloatRect& region : regions) {
        const int w = static_cast<int>(region.w) + 2 * pad;
        const int h = static_cast<int>(region.h) + 2 * pad;
        // A part wider than a shelf stays at x 0, and the image widens to hold it.
        if (x > 0 && x + w > SHELF_WIDTH) x = 0, y += shelf, shelf = 0;
        result.regions.push_back(
            {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)});
        x += w;
        width = std::max(width, x);
        shelf = std::max(shelf, h);
    }
    // Without regions the image is still one texel. White throughout, it needs only alpha written
    // below.
    result.image = Image(std::max(width, 1), std::max(y + shelf, 1), Colour{1, 1, 1, 0});
    const std::vector<Offset> offsets = disc(radius);
    for (std::size_t part = 0; part < regions.size(); ++part) {
        const FloatRect& from = regions[part];
        const FloatRect& to = result.regions[part];
        for (int ty = 0; ty < static_cast<int>(to.h); ++ty) {
            for (int tx = 0; tx < static_cast<int>(to.w); ++tx) {
                const int sx = static_cast<int>(from.x) + tx - pad;
                const int sy = static_cast<int>(from.y) + ty - pad;
                std::uint8_t grown = 0;
                for (const Offset& offset : offsets)
                    grown = std::max(grown, alpha_at(atlas, from, sx + offset.dx, sy + offset.dy));
                const std::size_t at = (static_cast<std::size_t>(to.y + ty) * result.image.width() +
                                        static_cast<std::size_t>(to.x + tx)) *
                                       4;
                result.image.bytes()[at + 3] = grown;
            }
        }
    }
    return result;
}

}  // namespace foldwick
