/*
 * Builds one node's transform and compares whole subtrees, children included, by value.
 */
#include "level_tools/level_node.h"

namespace foldwick {

Transform2D LevelNode::local_transform() const {
    if (!is_2d()) return {};
    // Read right to left: scale, then rotation, then position, so neither scale nor rotation moves
    // the node's own origin.
    return Transform2D::translation(position.x, position.y) * Transform2D::rotation(rotation) *
           Transform2D::scaling(scale.x, scale.y);
}

bool LevelNode::operator==(const LevelNode& other) const {
    return name == other.name && position.x == other.position.x && position.y == other.position.y &&
           rotation == other.rotation && scale.x == other.scale.x && scale.y == other.scale.y &&
           payload == other.payload && children == other.children;
}

}  // namespace foldwick
