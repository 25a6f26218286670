/*
 * Keeps gain and mute as separate settings and pushes their combined effect to the FAudio voice,
 * if there is one.
 */
#include "platform/audio/audio_bus.h"

#include <cmath>
#include <utility>

#include "platform/audio/decibels.h"

namespace foldwick {

AudioBus::AudioBus(std::string name, FAudioVoice* voice) : _name(std::move(name)), _voice(voice) {}

AudioBus::~AudioBus() {
    if (_voice != nullptr) FAudioVoice_DestroyVoice(_voice);
}

void AudioBus::set_gain_db(double gain_db) {
    if (!std::isfinite(gain_db)) return;
    _gain_db = gain_db;
    apply();
}

void AudioBus::set_muted(bool muted) {
    _muted = muted;
    apply();
}

void AudioBus::apply() const {
    if (_voice == nullptr) return;
    // Muting sends a factor of 0 and leaves `_gain_db` alone, so unmuting brings the old level
    // back.
    const double gain = _muted ? 0.0 : Decibels::to_gain(_gain_db);
    FAudioVoice_SetVolume(_voice, static_cast<float>(gain), FAUDIO_COMMIT_NOW);
}

}  // namespace foldwick
