#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/vec2.h"
#include "platform/signal.h"
#include "sim/geometry.h"
#include "sim/sim_event.h"

namespace foldwick {

class AudioBuses;
class LevelSim;
class Log;

// The game's sound effects: one sound per simulation event, the hatch opening, the
// start of a nuke and the interface sounds. This version starts no voices; it keeps
// the record of what was played and the start limit, so that every caller already
// plays through it. The bound simulation is only read, and must outlive the binding:
// the mission controller binds again at every level load and after every rewind.
// A sound player no mission drives (the menus') gets `update` with no events every frame,
// so that its start limit counts per frame.
class GameAudio {
public:
    // Places a logic point on screen, for positional sounds.
    using Converter = std::function<Vec2(RealPoint)>;

    // Buses that must exist besides "Master".
    static constexpr std::array<std::string_view, 4> BUSES = {"SFX", "UI", "Ambient", "Music"};
    // Most sounds started between two updates.
    static constexpr int MAX_PER_FRAME = 6;
    // Sounds the game plays besides the event sounds: the hatch, the nuke and the interface.
    static constexpr std::array<std::string_view, 10> OTHER_SOUNDS = {
        "hatch", "nuke", "click", "deny", "select", "tick", "pause", "resume", "win", "lose",
    };

    // A player that warns in `log` about sounds it does not know.
    explicit GameAudio(Log& log);

    // Places positional sounds; set by `setup`.
    Converter to_screen;
    // Names of all sounds started since the last `setup`, in order.
    std::vector<std::string> played;
    // Emitted with the name of every sound started, across setups.
    Signal<std::string> started;

    // Binds a simulation and the position converter; clears `played` and allows the hatch sound again.
    void setup(const LevelSim& sim, Converter converter);
    // Plays the sounds of one frame: the hatch, a nuke's start and `events`; `delta` is the frame time.
    void update(const std::vector<SimEvent>& events, double delta = 0.0);
    // Starts `sound`, placed at the logic point `at` if it is positional; false when it is
    // unknown or dropped by the start limit.
    bool play(std::string_view sound, std::optional<RealPoint> at = std::nullopt);
    // Starts an interface sound, heard the same everywhere.
    bool play_ui(std::string_view sound);

    // Makes sure the master bus with its limiter and the buses feeding it exist; safe to repeat.
    static void ensure_buses(AudioBuses& buses);
    // The sound an event plays: the event's own name.
    static std::string_view event_sound(EventType type);
    // Whether `sound` is one the game declares.
    static bool is_known(std::string_view sound);

private:
    void play_hatch();

    Log& _log;
    const LevelSim* _sim = nullptr;
    bool _is_hatch_played = false;
    bool _was_nuking = false;
    int _started_this_frame = 0;
};

}  // namespace foldwick
