#pragma once

namespace foldwick::ui {

// Where a control sits in the cell its container gives it, along one axis.
enum class Align { FILL, BEGIN, CENTRE, END };

// How a container sizes a child along one axis.
struct SizeFlags {
    // Takes a share of the space its container has left over.
    bool expand = false;
    // Fills its cell, or keeps its minimum size and sits at the start, middle or end of it.
    Align align = Align::FILL;
    // Its share of the left-over space relative to the other expanding children.
    float stretch = 1.0f;
};

}  // namespace foldwick::ui
