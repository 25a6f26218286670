#pragma once

#include <string>

namespace foldwick {

// What the menus and mission play know of one campaign level without building
// it: a few of its stored root properties, with these defaults where the
// file stores none.
struct MissionInfo {
    // Stable mission id, the key of its progress entry.
    std::string id;
    // The mission's name as authored.
    std::string title;
    // The level resource that starts the mission, such as "levels/level_01".
    std::string scene;
    // Mimbles the level releases.
    int mimbles = 20;
    // Mimbles to save to win.
    int required = 10;
    // Saves for the third star; 0 when the level has no separate value.
    int master = 0;
    // Difficulty index, 0 to 100.
    int difficulty = 0;
    // What the mission introduces, as the briefing shows it.
    std::string introduces;

    bool operator==(const MissionInfo&) const = default;
};

}  // namespace foldwick
