#pragma once

#include <string>

#include <FAudio.h>

namespace foldwick {

// One named bus of the mixer: a gain in decibels and a mute switch in front of
// whatever it feeds. With a device it owns its FAudio voice (a submix voice, or
// the mastering voice for "Master"); without one it only keeps its settings.
class AudioBus {
public:
    // A bus at 0 dB, not muted, owning `voice`, which may be null.
    AudioBus(std::string name, FAudioVoice* voice);
    ~AudioBus();
    AudioBus(const AudioBus&) = delete;
    AudioBus& operator=(const AudioBus&) = delete;

    // The bus's name.
    const std::string& name() const { return _name; }
    // The FAudio voice that voices sending here send to; null without a device.
    FAudioVoice* voice() const { return _voice; }
    // The gain in decibels, kept while muted.
    double gain_db() const { return _gain_db; }
    // Whether the bus is silenced.
    bool is_muted() const { return _muted; }
    // Sets the gain in decibels; non-finite values are ignored.
    void set_gain_db(double gain_db);
    // Mutes or unmutes the bus.
    void set_muted(bool muted);

private:
    void apply() const;

    std::string _name;
    FAudioVoice* _voice;
    double _gain_db = 0.0;
    bool _muted = false;
};

}  // namespace foldwick
