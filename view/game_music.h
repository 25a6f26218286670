#pragma once

#include <string_view>

#include "platform/signal.h"

namespace foldwick {

// The mission music: one of four tracks chosen by the mission's place in the
// campaign. This version plays no sound; it keeps which slot should be playing and
// announces each new one, so the shell and the missions already drive it. The shell
// keeps one for the whole run; a mission scene started on its own makes its own.
class GameMusic {
public:
    // Number of track slots.
    static constexpr int SLOT_COUNT = 4;
    // Value of `current_slot` when no music should play.
    static constexpr int NO_SLOT = -1;

    // The slot that should be playing, or NO_SLOT.
    int current_slot = NO_SLOT;
    // Emitted with the slot whenever `play_mission` picks a new one.
    Signal<int> track_started;

    // The slot of a mission: its campaign index modulo 4; slot 0 outside the campaign.
    static int slot_for_mission(std::string_view mission_id);
    // Plays the mission's slot; a slot already playing is left alone, so restarts keep the track.
    void play_mission(std::string_view mission_id);
    // Stops the music; the next `play_mission` starts its slot again.
    void stop_music();
};

}  // namespace foldwick
