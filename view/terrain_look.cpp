#include "view/terrain_look.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/integer_hash.h"

namespace foldwick {

namespace {

using Special = TerrainMask::Special;

// Lightens (above 1) or darkens (below 1) a colour, keeping its opacity.
Colour shade(Colour colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

// A steady noise value in [0, 1) for a cell.
float noise(int x, int y) { return (IntegerHash::of({x, y}) & 0xffff) / 65536.0f; }

bool is_open(const TerrainMask& mask, int x, int y) {
    return y < 0 || (!mask.is_solid(x, y) && mask.special_at(x, y) != Special::WATER &&
                     mask.special_at(x, y) != Special::LAVA);
}

}  // namespace

void TerrainLook::paint(const TerrainMask& mask, Image& image) {
    if (image.width() != mask.width() || image.height() != mask.height())
        image = Image(mask.width(), mask.height());
    paint_rows(mask, 0, mask.height() - 1, image);
}

void TerrainLook::paint_rows(const TerrainMask& mask, int first, int last, Image& image) {
    std::uint8_t* out = image.bytes().data() + static_cast<std::size_t>(first) * mask.width() * 4;
    for (int y = first; y <= last; ++y) {
        for (int x = 0; x < mask.width(); ++x, out += 4) {
            const std::uint32_t packed = cell_colour(mask, x, y).packed();
            std::memcpy(out, &packed, 4);
        }
    }
}

Colour TerrainLook::cell_colour(const TerrainMask& mask, int x, int y) {
    const std::uint8_t* cell = mask.row(y) + static_cast<std::size_t>(x) * 4;
    const auto special = static_cast<Special>(cell[3]);
    if (cell[0] == 0) {
        if (special == Special::WATER) return water(mask, x, y);
        if (special == Special::LAVA) return lava(mask, x, y);
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    if (cell[1] != 0) return steel(x, y);
    if (cell[2] != 0) return brick(x, y);
    if (special == Special::ONE_WAY_LEFT || special == Special::ONE_WAY_RIGHT) {
        return one_way(x, y, special == Special::ONE_WAY_LEFT);
    }
    return dirt(mask, x, y);
}

Colour TerrainLook::dirt(const TerrainMask& mask, int x, int y) {
    const float grain = noise(x, y);
    if (is_open(mask, x, y - 1) || is_open(mask, x, y - 2)) return shade(DIRT_CRUST, 0.92f + 0.16f * grain);
    // A few dark pebbles in speckled earth.
    if (grain > 0.96f) return shade(DIRT, 0.62f);
    return shade(DIRT, 0.88f + 0.22f * grain);
}

// Plates 12 wide and 6 tall with dark seams, a light top-left edge and a rivet near each corner.
Colour TerrainLook::steel(int x, int y) {
    const int px = ((x % 12) + 12) % 12;
    const int py = ((y % 6) + 6) % 6;
    if (px == 11 || py == 5) return STEEL_SEAM;
    if (px == 0 || py == 0) return shade(STEEL, 1.25f);
    if ((px == 2 || px == 9) && py == 2) return shade(STEEL, 1.4f);
    return shade(STEEL, 0.97f + 0.06f * noise(x, y));
}

// Bricks 6 wide and 3 tall in a running bond.
Colour TerrainLook::brick(int x, int y) {
    const int row = y / 3;
    const int px = (x + (row % 2) * 3) % 6;
    if (y % 3 == 2 || px == 0) return MORTAR;
    return shade(BRICK, 0.9f + 0.18f * noise(x, y));
}

// An arrow with a shaft in each tile, pointing the way the wall can be tunnelled. Tiles are small
// enough to show in the narrowest wall, and the gaps between them keep the arrows apart.
Colour TerrainLook::one_way(int x, int y, bool points_left) {
    const int tile_row = y / ONE_WAY_TILE_HEIGHT;
    const int shifted = x + (tile_row % 2) * (ONE_WAY_TILE_WIDTH / 2);
    const int across = ((shifted % ONE_WAY_TILE_WIDTH) + ONE_WAY_TILE_WIDTH) % ONE_WAY_TILE_WIDTH;
    // Columns counted towards the tip, which lies in column 6 of a tile; column 7 stays empty.
    const int towards_tip = points_left ? ONE_WAY_TILE_WIDTH - 1 - across : across;
    const int down = y % ONE_WAY_TILE_HEIGHT;
    const int from_tip_row = std::abs(down - 3);
    const bool shaft = down == 3 && towards_tip < ONE_WAY_TILE_WIDTH - 1;
    const bool head = down < 7 && (towards_tip == 6 - from_tip_row || towards_tip == 5 - from_tip_row);
    if (shaft || head) return points_left ? ONE_WAY_LEFT_ARROW : ONE_WAY_RIGHT_ARROW;
    return shade(points_left ? ONE_WAY_LEFT : ONE_WAY_RIGHT, 0.92f + 0.12f * noise(x, y));
}

Colour TerrainLook::water(const TerrainMask& mask, int x, int y) {
    if (is_open(mask, x, y - 1)) return WATER_RIPPLE;
    const bool ripple = (x + 3 * (y / 4)) % 9 < 3 && y % 4 == 0;
    return ripple ? WATER_RIPPLE : shade(WATER, 0.95f + 0.08f * noise(x, y));
}

Colour TerrainLook::lava(const TerrainMask& mask, int x, int y) {
    if (is_open(mask, x, y - 1)) return LAVA_GLOW;
    const float heat = noise(x / 2, y / 2);
    return heat > 0.8f ? LAVA_GLOW : shade(LAVA, 0.9f + 0.2f * heat);
}

}  // namespace foldwick
