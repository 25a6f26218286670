#pragma once

namespace foldwick {

// A grouping that is not a 2D node: its transform fields are ignored, so it
// moves nothing, but its children are visited like any others.
struct Folder {
    bool operator==(const Folder&) const = default;
};

}  // namespace foldwick
