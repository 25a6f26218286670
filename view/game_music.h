#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/signal.h"

namespace foldwick {

class AudioMixer;
class Log;
class StreamVoice;

// The mission music: one of four tracks chosen by the mission's place in the campaign, looped
// without a gap by cross-fading the track into a fresh start of itself just before it ends, and
// faded when the track changes or the music stops. Two voices on the "Music" bus take turns. It
// keeps playing while the scene is paused; only the application going to the background holds it.
// The shell keeps one for the whole run; a mission scene started on its own makes its own. The
// mixer and the log must outlive it. Without a mixer it is silent: slots and signals behave, nothing plays.
class GameMusic {
public:
    // Number of track slots.
    static constexpr int SLOT_COUNT = 4;
    // Value of `current_slot` when no music should play.
    static constexpr int NO_SLOT = -1;
    // The tracks by slot, relative to the packaged data.
    static constexpr std::array<std::string_view, SLOT_COUNT> TRACKS{
        "assets/music/track_01.ogg", "assets/music/track_02.ogg", "assets/music/track_03.ogg",
        "assets/music/track_04.ogg"};
    // The bus both voices play on.
    static constexpr std::string_view BUS = "Music";
    // Seconds of cross-fade when a track starts or the music stops.
    static constexpr double CHANGE_FADE = 0.7;
    // Seconds before a track's end at which it cross-fades into itself.
    static constexpr double LOOP_FADE = 1.2;
    // Shortest loop fade, for a track found nearly over.
    static constexpr double MIN_LOOP_FADE = 0.05;
    // Volume of a voice at full weight, in dB.
    static constexpr double GAIN_DB = -3.0;
    // Volume of a silent voice, in dB.
    static constexpr double SILENCE_DB = -80.0;
    // The warning when a track cannot be loaded; %s is its path.
    static constexpr std::string_view LOAD_ERROR = "Nelze načíst hudbu: %s";

    // Silent music.
    GameMusic();
    // Music on `mixer` with the tracks below `data_root`, reporting tracks it cannot load to `log`.
    GameMusic(AudioMixer& mixer, Log& log, std::filesystem::path data_root);
    // Stops both voices and drops their tracks.
    ~GameMusic();
    GameMusic(const GameMusic&) = delete;
    GameMusic& operator=(const GameMusic&) = delete;

    // The slot that should be playing, or NO_SLOT.
    int current_slot = NO_SLOT;
    // Emitted with the slot whenever a track starts, and when silent music picks a new slot.
    Signal<int> track_started;

    // The slot of a mission: its campaign index modulo 4; slot 0 outside the campaign.
    static int slot_for_mission(std::string_view mission_id);
    // Plays the mission's slot; a slot already playing is left alone, so restarts keep the track.
    void play_mission(std::string_view mission_id);
    // Fades the music out; the next `play_mission` starts its slot again.
    void stop_music();
    // Once a frame, paused scene or not: runs the fade and starts the loop's cross-fade in time.
    void update(double delta);
    // Holds both voices and the fade where they are while the application is in the background.
    void set_suspended(bool suspended);

    // True when nothing is played.
    bool is_silent() const { return _voices[0] == nullptr; }
    // The file the active voice plays, relative to the packaged data; empty when none plays.
    std::string playing_track() const;
    // The loudness weight of voice 0 or 1, from 0 to 1.
    double weight(int voice) const { return _weights[voice]; }
    // The voice that carries the current track.
    int active_voice() const { return _active; }
    // Voice 0 or 1, or null when silent.
    const StreamVoice* voice(int index) const { return _voices[index].get(); }

private:
    void start_slot(int slot, double fade_length);
    void fade_to(std::array<double, 2> targets, double fade_length);
    void advance_fade(double delta);
    void apply_weights();
    void loop_if_ending();
    void voice_finished(int voice);

    Log* _log = nullptr;
    std::filesystem::path _data_root;
    std::array<std::unique_ptr<StreamVoice>, 2> _voices;
    std::array<int, 2> _voice_slots{NO_SLOT, NO_SLOT};
    int _active = 0;
    std::array<double, 2> _weights{0.0, 0.0};
    std::array<double, 2> _fade_from{0.0, 0.0};
    std::array<double, 2> _fade_to{0.0, 0.0};
    double _fade_time = 0.0;
    double _fade_length = 0.0;
    bool _is_suspended = false;
};

}  // namespace foldwick
