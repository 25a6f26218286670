#pragma once

namespace foldwick {

// A plain 2D node: it only carries its node's transform for its children.
struct Group {
    bool operator==(const Group&) const = default;
};

}  // namespace foldwick
