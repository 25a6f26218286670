#include "view/game_music.h"

#include <algorithm>

#include "main/campaign.h"

namespace foldwick {

int GameMusic::slot_for_mission(std::string_view mission_id) {
    return std::max(0, Campaign::index_of(mission_id)) % SLOT_COUNT;
}

void GameMusic::play_mission(std::string_view mission_id) {
    const int slot = slot_for_mission(mission_id);
    if (slot == current_slot) return;
    current_slot = slot;
    track_started.emit(slot);
}

void GameMusic::stop_music() { current_slot = NO_SLOT; }

}  // namespace foldwick
