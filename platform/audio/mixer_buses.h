#pragma once

#include <string_view>

#include "main/interfaces/audio_buses.h"

namespace foldwick {

class AudioMixer;

// The game's view of the mixer's buses, on an AudioMixer that outlives it.
class MixerBuses : public AudioBuses {
public:
    // Works on `mixer`.
    explicit MixerBuses(AudioMixer& mixer);

    // Adds the buses feeding "Master"; the limiter comes with the mixer itself.
    void ensure_buses() override;
    // Sets a bus's gain in decibels; an unknown bus is ignored.
    void set_bus_gain_db(std::string_view bus, double gain_db) override;
    // Mutes or unmutes a bus; an unknown bus is ignored.
    void set_bus_mute(std::string_view bus, bool mute) override;

private:
    AudioMixer& _mixer;
};

}  // namespace foldwick
