#pragma once

namespace foldwick::ui {

// What a control does with pointer events that land on it.
enum class PointerFilter {
    // Takes them: they go to this control and no further, and never reach the game.
    STOP,
    // Sees them, and what it does not handle goes on to its parent (and maybe the game).
    PASS,
    // Is transparent to them: they land on whatever lies beneath; its children still take them.
    IGNORE,
};

}  // namespace foldwick::ui
