#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <FAudio.h>

#include "platform/audio/audio_bus.h"

namespace foldwick {

class AudioVoice;

// The game's mixer on FAudio: the "Master" bus, the named buses feeding it,
// the voices that play into them, the viewport that places positional voices,
// and a pause for the whole mix. The hard limiter is an effect of our own on
// the mastering voice (see LimiterEffect), so it sees the final mix after the
// master gain. Without an audio device, or when asked for none, the mixer runs
// silent: nothing is heard, but buses keep their settings and voices play on
// by the time given to `update`. Every call belongs on the game's thread and
// returns at once; FAudio mixes on a thread of its own, where our only code is
// the limiter. A voice outliving its mixer falls silent and stays harmless.
class AudioMixer {
public:
    // The bus everything ends in.
    static constexpr std::string_view MASTER = "Master";
    // The buses that `ensure_buses` adds, each feeding "Master".
    static constexpr std::array<std::string_view, 4> BUSES{"SFX", "UI", "Ambient", "Music"};
    // The limiter's ceiling below full scale.
    static constexpr double LIMITER_CEILING_DB = -0.5;
    // Speakers of the mix: left and right.
    static constexpr unsigned OUTPUT_CHANNELS = 2;
    // Frame rate reported in silent mode.
    static constexpr unsigned SILENT_SAMPLE_RATE = 48000;

    // Opens the default audio device when `use_device` is set; runs silent without it or when that fails.
    explicit AudioMixer(bool use_device = true);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // True when no device plays and only the bookkeeping runs.
    bool is_silent() const { return _engine == nullptr; }
    // Frames a second of the mix.
    unsigned sample_rate() const { return _sample_rate; }
    // Adds whichever of `BUSES` is missing; safe to call any number of times.
    void ensure_buses();
    // The bus of that name, or null.
    const AudioBus* bus(std::string_view name) const;
    // Sets a bus's gain in decibels; an unknown bus is ignored.
    void set_bus_gain_db(std::string_view name, double gain_db);
    // Mutes or unmutes a bus; an unknown bus is ignored.
    void set_bus_mute(std::string_view name, bool mute);
    // Holds or resumes the whole mix, every voice where it is (the application in the background).
    void set_paused(bool paused);
    // Whether the whole mix is held.
    bool is_paused() const { return _paused; }
    // Sets the screen size in pixels that positional voices are placed on; non-positive sizes are ignored.
    void set_viewport(double width, double height);
    // The viewport's width in pixels.
    double viewport_width() const { return _viewport_width; }
    // The viewport's height in pixels.
    double viewport_height() const { return _viewport_height; }
    // Once a frame: refills streams, follows positions and reports voices that
    // reached their end; silent voices advance by `delta` seconds.
    void update(double delta);

private:
    friend class AudioVoice;

    bool open_device();
    AudioBus* find_bus(std::string_view name) const;
    FAudio* engine() const { return _engine; }
    // The FAudio voice a voice on `name` sends to: the master's for an unknown bus.
    FAudioVoice* bus_voice(std::string_view name) const;
    void attach(AudioVoice& voice);
    void detach(AudioVoice& voice);
    // A voice attached at the same address later is another voice: it has another serial.
    struct Attached {
        AudioVoice* voice;
        std::uint64_t serial;
        bool operator==(const Attached&) const = default;
    };
    bool is_attached(const Attached& attached) const;

    FAudio* _engine = nullptr;
    unsigned _sample_rate = SILENT_SAMPLE_RATE;
    // "Master" first; the others feed it and go before it.
    std::vector<std::unique_ptr<AudioBus>> _buses;
    std::vector<Attached> _voices;
    std::uint64_t _next_serial = 0;
    bool _paused = false;
    double _viewport_width = 1280.0;
    double _viewport_height = 720.0;
};

}  // namespace foldwick
