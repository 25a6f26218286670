/*
 * Hands each call straight to the mixer it refers to and keeps no bus state here, so the two
 * cannot disagree.
 */
#include "platform/audio/mixer_buses.h"

#include "platform/audio/audio_mixer.h"

namespace foldwick {

MixerBuses::MixerBuses(AudioMixer& mixer) : _mixer(mixer) {}

void MixerBuses::ensure_buses() { _mixer.ensure_buses(); }

void MixerBuses::set_bus_gain_db(std::string_view bus, double gain_db) {
    _mixer.set_bus_gain_db(bus, gain_db);
}

void MixerBuses::set_bus_mute(std::string_view bus, bool mute) { _mixer.set_bus_mute(bus, mute); }

}  // namespace foldwick
