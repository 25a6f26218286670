/*
 * Builds the FAudio graph, a mastering voice with submix buses feeding it, and drives the attached
 * voices once a frame. The constructor puts the master bus at the front of `_buses` with or
 * without a device, and later code relies on finding it there. Voices attach and detach
 * themselves; `update` advances them first and emits their end signals afterwards. Teardown
 * follows the flow of sound: voices, submixes, master, engine.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_voice.h"
#include "platform/audio/limiter_effect.h"

namespace foldwick {

AudioMixer::AudioMixer(bool use_device) {
    if (!use_device || !open_device()) {
        _buses.push_back(std::make_unique<AudioBus>(std::string(MASTER), nullptr));
    }
}

AudioMixer::~AudioMixer() {
    // Each voice drops its source here, because FAudio will not destroy a bus that others still
    // send to. It also forgets the mixer, so its own destructor does not call `detach` later.
    for (const Attached attached : std::vector<Attached>(_voices)) attached.voice->release_mixer();
    // Buses feeding "Master" go before it, and every voice before the engine.
    while (!_buses.empty()) _buses.pop_back();
    if (_engine != nullptr) FAudio_Release(_engine);
}

bool AudioMixer::open_device() {
    if (FAudioCreate(&_engine, 0, FAUDIO_DEFAULT_PROCESSOR) != 0) {
        _engine = nullptr;
        return false;
    }
    FAPO* limiter = LimiterEffect::create(LIMITER_CEILING_DB);
    FAudioEffectDescriptor effect{limiter, 1, OUTPUT_CHANNELS};
    const FAudioEffectChain chain{1, &effect};
    FAudioMasteringVoice* master = nullptr;
    const uint32_t result = FAudio_CreateMasteringVoice(_engine, &master, OUTPUT_CHANNELS,
                                                        FAUDIO_DEFAULT_SAMPLERATE, 0, 0, &chain);
    // The effect chain holds its own reference by now, so ours can go.
    limiter->Release(limiter);
    if (result != 0) {
        FAudio_Release(_engine);
        _engine = nullptr;
        return false;
    }
    FAudioVoiceDetails details{};
    FAudioVoice_GetVoiceDetails(master, &details);
    // Creation asked for the default rate, so the rate chosen is read back; the submix buses are
    // created with it.
    _sample_rate = details.InputSampleRate;
    _buses.push_back(std::make_unique<AudioBus>(std::string(MASTER), master));
    return true;
}

void AudioMixer::ensure_buses() {
    FAudioVoice* master = _buses.front()->voice();
    for (std::string_view name : BUSES) {
        if (find_bus(name) != nullptr) continue;
        FAudioSubmixVoice* submix = nullptr;
        if (_engine != nullptr) {
            FAudioSendDescriptor send{0, master};
            const FAudioVoiceSends sends{1, &send};
            if (FAudio_CreateSubmixVoice(_engine, &submix, OUTPUT_CHANNELS, _sample_rate, 0, 0, &sends,
                                         nullptr) != 0) {
                // The bus still keeps its settings without a submix, and `bus_voice` then sends
                // its voices straight to the master.
                submix = nullptr;
            }
        }
        _buses.push_back(std::make_unique<AudioBus>(std::string(name), submix));
    }
}

const AudioBus* AudioMixer::bus(std::string_view name) const { return find_bus(name); }

AudioBus* AudioMixer::find_bus(std::string_view name) const {
    for (const std::unique_ptr<AudioBus>& bus : _buses) {
        if (bus->name() == name) return bus.get();
    }
    return nullptr;
}

void AudioMixer::set_bus_gain_db(std::string_view name, double gain_db) {
    if (AudioBus* bus = find_bus(name)) bus->set_gain_db(gain_db);
}

void AudioMixer::set_bus_mute(std::string_view name, bool mute) {
    if (AudioBus* bus = find_bus(name)) bus->set_muted(mute);
}

void AudioMixer::set_paused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (_engine == nullptr) return;
    if (paused) {
        FAudio_StopEngine(_engine);
    } else {
        FAudio_StartEngine(_engine);
    }
}

void AudioMixer::set_viewport(double width, double height) {
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) return;
    _viewport_width = width;
    _viewport_height = height;
}

void AudioMixer::update(double delta) {
    // A held mix, or a delta that is negative, infinite or NaN, counts as zero time; voices are
    // still updated, so streams refill and positions are followed.
    const double advance = _paused || !std::isfinite(delta) ? 0.0 : std::max(delta, 0.0);
    // End signals wait until the loop is over, since a slot that creates or destroys a voice
    // changes `_voices`.
    std::vector<Attached> ended;
    for (const Attached attached : _voices) {
        if (attached.voice->update(advance)) ended.push_back(attached);
    }
    // A slot may destroy other voices, so each is looked up again before its turn.
    for (const Attached attached : ended) {
        if (is_attached(attached)) attached.voice->finished.emit();
    }
}

FAudioVoice* AudioMixer::bus_voice(std::string_view name) const {
    const AudioBus* bus = find_bus(name);
    if (bus != nullptr && bus->voice() != nullptr) return bus->voice();
    return _buses.front()->voice();
}

// If voice 3 is destroyed and a new one takes its address as number 4, an entry saved with 3 no
// longer matches.
void AudioMixer::attach(AudioVoice& voice) { _voices.push_back({&voice, _next_serial++}); }

void AudioMixer::detach(AudioVoice& voice) {
    std::erase_if(_voices, [&voice](const Attached& attached) { return attached.voice == &voice; });
}

bool AudioMixer::is_attached(const Attached& attached) const {
    return std::find(_voices.begin(), _voices.end(), attached) != _voices.end();
}

}  // namespace foldwick
