#include "view/game_audio.h"

#include <algorithm>
#include <utility>

#include "main/audio_buses.h"
#include "main/log.h"
#include "sim/level_sim.h"
#include "sim/sim_const.h"

namespace foldwick {
namespace {

// The hatch sounds this many ticks before the first mimble can drop.
constexpr int HATCH_SOUND_LEAD_TICKS = 14;
// The hatch sound comes from this far above the hatch's point.
constexpr double HATCH_SOUND_RISE = 6.0;
// Event sounds come from this far above the mimble's feet.
constexpr double EVENT_SOUND_RISE = 4.0;

}  // namespace

GameAudio::GameAudio(Log& log) : _log(log) {}

void GameAudio::setup(const LevelSim& sim, Converter converter) {
    _sim = &sim;
    to_screen = std::move(converter);
    played.clear();
    _is_hatch_played = false;
    _was_nuking = false;
}

void GameAudio::update(const std::vector<SimEvent>& events, double) {
    _started_this_frame = 0;
    if (_sim == nullptr) return;
    play_hatch();
    if (_sim->nuking() && !_was_nuking) play("nuke");
    _was_nuking = _sim->nuking();
    for (const SimEvent& event : events) {
        play(event_sound(event.type), RealPoint{event.x + 0.5, event.y - EVENT_SOUND_RISE});
    }
}

// Once per binding, so a resumed or rewound mission beyond the opening hears it at its first update.
void GameAudio::play_hatch() {
    if (_is_hatch_played) return;
    if (_sim->tick_count() < SimConst::HATCH_OPEN_TICKS - HATCH_SOUND_LEAD_TICKS) return;
    const std::vector<Point>& hatches = _sim->spec().hatches;
    if (hatches.empty()) return;
    _is_hatch_played = true;
    play("hatch", RealPoint{static_cast<double>(hatches.front().x), hatches.front().y - HATCH_SOUND_RISE});
}

// Positions matter once voices exist; the start limit and the record already hold.
bool GameAudio::play(std::string_view sound, std::optional<RealPoint>) {
    if (!is_known(sound)) {
        _log.warning("Neznámý zvuk: " + std::string(sound));
        return false;
    }
    if (_started_this_frame >= MAX_PER_FRAME) return false;
    ++_started_this_frame;
    played.emplace_back(sound);
    started.emit(played.back());
    return true;
}

bool GameAudio::play_ui(std::string_view sound) { return play(sound); }

void GameAudio::ensure_buses(AudioBuses& buses) { buses.ensure_buses(); }

std::string_view GameAudio::event_sound(EventType type) { return EVENT_TYPE_NAMES[static_cast<int>(type)]; }

bool GameAudio::is_known(std::string_view sound) {
    const auto is_sound = [sound](std::string_view name) { return name == sound; };
    return std::ranges::any_of(EVENT_TYPE_NAMES, is_sound) || std::ranges::any_of(OTHER_SOUNDS, is_sound);
}

}  // namespace foldwick
