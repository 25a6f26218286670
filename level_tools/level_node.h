#pragma once

#include <string>
#include <variant>
#include <vector>

#include "level_tools/folder.h"
#include "level_tools/group.h"
#include "level_tools/mimble_exit.h"
#include "level_tools/mimble_hatch.h"
#include "level_tools/mimble_trap.h"
#include "level_tools/terrain_shape.h"
#include "level_tools/transform_2d.h"
#include "sim/geometry.h"

namespace foldwick {

// What a node of the level tree is.
using NodePayload = std::variant<Group, Folder, TerrainShape, MimbleHatch, MimbleExit, MimbleTrap>;

// One node below the level's root: a name, a local transform, what the node
// is, and its children in order. Nodes own their children by value.
struct LevelNode {
    std::string name;
    RealPoint position;
    // In degrees; positive turns the x axis towards the y axis.
    double rotation = 0.0;
    RealPoint scale{1.0, 1.0};
    NodePayload payload;
    std::vector<LevelNode> children;

    // False for a Folder, whose transform fields count for nothing.
    bool is_2d() const { return !std::holds_alternative<Folder>(payload); }
    // translate(position) * rotate(rotation) * scale(scale); identity for a Folder.
    Transform2D local_transform() const;

    bool operator==(const LevelNode&) const;
};

}  // namespace foldwick
