#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/random_generator.h"
#include "platform/core/signal.h"
#include "platform/gfx/vec2.h"
#include "sim/geometry.h"
#include "sim/sim_event.h"

namespace foldwick {

class AudioBuses;
class AudioMixer;
class LevelSim;
class Log;
class PositionalVoice;
class SampleVoice;
class WavSample;

// The game's sound effects: one sound per simulation event, the hatch opening, the start of a nuke,
// the interface sounds, and the ambient loops (wind everywhere, water and lava at the level's pools).
// Until it `enter`s a mixer it only keeps the record of what was played and the limits, with every
// sound the game names; entered, it plays the sounds sfx.json declares through a small pool of voices
// each. The bound simulation is only read, and must outlive the binding: the mission controller binds
// again at every level load and after every rewind. A sound player no mission drives (the menus') gets
// `update` with no events every frame, so that its limits count per frame and in real time.
class GameAudio {
public:
    // Places a logic point on screen, for positional sounds.
    using Converter = std::function<Vec2(RealPoint)>;

    // The sound declarations, in the packaged data.
    static constexpr std::string_view DATA_PATH = "assets/audio/sfx.json";
    // Buses that must exist besides "Master".
    static constexpr std::array<std::string_view, 4> BUSES = {"SFX", "UI", "Ambient", "Music"};
    // Most sounds started between two updates.
    static constexpr int MAX_PER_FRAME = 6;
    // Distance in screen pixels beyond which a positional sound is inaudible.
    static constexpr double MAX_DISTANCE = 2200.0;
    // Sounds the game plays besides the event sounds: the hatch, the nuke and the interface.
    static constexpr std::array<std::string_view, 10> OTHER_SOUNDS = {
        "hatch", "nuke", "click", "deny", "select", "tick", "pause", "resume", "win", "lose",
    };
    // The loops placed at a liquid, with the wind heard everywhere.
    static constexpr std::array<std::string_view, 2> LIQUID_LOOPS = {"water", "lava"};

    // A player that warns in `log` about sounds it does not know.
    explicit GameAudio(Log& log);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // No voice ever starts; the record, the clock and the limits behave as with sound.
    bool silent = false;
    // Places positional sounds; set by `setup`.
    Converter to_screen;
    // Names of all sounds started since the last `setup`, in order.
    std::vector<std::string> played;
    // Emitted with the name of every sound started, across setups.
    Signal<std::string> started;

    // Enters the scene on `mixer`, which must outlive the player: makes sure of the buses and builds
    // the voices from the table at `table` (its file paths relative to its folder). False, with a
    // warning and the sounds left as they were, when the table cannot be read.
    bool enter(AudioMixer& mixer, const std::filesystem::path& table);
    // Leaves the scene: every voice stops.
    void leave();
    // Binds a simulation and the position converter; clears `played`, allows the hatch sound again and
    // starts the loops afresh.
    void setup(const LevelSim& sim, Converter converter);
    // Plays the sounds of one frame: the hatch, a nuke's start and `events`; `delta` is the frame time.
    void update(const std::vector<SimEvent>& events, double delta = 0.0);
    // Starts `sound`, placed at the logic point `at` if it is positional; false when it is
    // unknown or dropped by the start limit or its minimum interval.
    bool play(std::string_view sound, std::optional<RealPoint> at = std::nullopt);
    // Starts an interface sound, heard the same everywhere.
    bool play_ui(std::string_view sound);

    // The voices of `sound`, in their order; empty when it has none.
    std::vector<const SampleVoice*> voices(std::string_view sound) const;
    // The voice of the loop `name`; null when there is none.
    const SampleVoice* loop(std::string_view name) const;
    // Where the loop `name` sits in logic pixels for the bound level; none without that liquid.
    std::optional<RealPoint> loop_spot(std::string_view name) const;

    // Makes sure the master bus with its limiter and the buses feeding it exist; safe to repeat.
    static void ensure_buses(AudioBuses& buses);
    // The sound an event plays: the event's own name.
    static std::string_view event_sound(EventType type);
    // Whether `sound` is one the game names.
    static bool is_known(std::string_view sound);

private:
    struct Sound;
    struct Loop;

    void add_known_sounds();
    std::shared_ptr<const WavSample> load_sample(const std::filesystem::path& file) const;
    void build_sounds(const nlohmann::json& sounds, const std::filesystem::path& folder);
    void build_loops(const nlohmann::json& loops, const std::filesystem::path& folder);
    void play_hatch();
    void find_loop_spots();
    void start_loops();
    void follow_loop_spots();
    Vec2 screen_point(std::optional<RealPoint> at) const;
    void start(SampleVoice& voice) const;

    Log& _log;
    AudioMixer* _mixer = nullptr;
    std::map<std::string, Sound, std::less<>> _sounds;
    std::map<std::string, Loop, std::less<>> _loops;
    std::map<std::string, RealPoint, std::less<>> _loop_spots;
    RandomGenerator _random{9};
    const LevelSim* _sim = nullptr;
    bool _is_hatch_played = false;
    bool _was_nuking = false;
    int _started_this_frame = 0;
    double _clock = 0.0;
};

}  // namespace foldwick
