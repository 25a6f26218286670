/*
 * Keeps one table row per terrain kind and answers lookups in it, by kind for the stored name and
 * the editor colour, and by name for the kind.
 */
#include "level_tools/terrain_shape.h"

#include <array>

namespace foldwick {

namespace {

using Kind = TerrainMask::Kind;

struct KindInfo {
    Kind kind;
    std::string_view name;
    LevelColour fill;
};

// Indexed by kind value.
constexpr std::array<KindInfo, 7> KINDS = {{
    {Kind::DIRT, "DIRT", {0.62f, 0.42f, 0.26f, 1.0f}},
    {Kind::STEEL, "STEEL", {0.62f, 0.68f, 0.78f, 1.0f}},
    {Kind::ERASE, "ERASE", {1.0f, 0.25f, 0.3f, 0.45f}},
    {Kind::WATER, "WATER", {0.35f, 0.6f, 0.85f, 0.75f}},
    {Kind::LAVA, "LAVA", {0.95f, 0.4f, 0.1f, 0.8f}},
    {Kind::ONE_WAY_LEFT, "ONE_WAY_LEFT", {0.45f, 0.62f, 0.5f, 1.0f}},
    {Kind::ONE_WAY_RIGHT, "ONE_WAY_RIGHT", {0.45f, 0.62f, 0.5f, 1.0f}},
}};

// The index is unchecked: a new kind needs its row at the position of its enum value, or lookups
// give another kind's row or read past the end.
const KindInfo& info(Kind kind) { return KINDS[static_cast<std::size_t>(kind)]; }

}  // namespace

LevelColour TerrainShape::fill_colour(Kind kind) { return info(kind).fill; }

std::string_view TerrainShape::kind_name(Kind kind) { return info(kind).name; }

// The match is exact, so "dirt" or an empty name gives nothing.
std::optional<Kind> TerrainShape::kind_from_name(std::string_view name) {
    for (const KindInfo& entry : KINDS) {
        if (entry.name == name) return entry.kind;
    }
    return std::nullopt;
}

}  // namespace foldwick
