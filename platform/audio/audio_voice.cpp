/*
 * Plays a sound in one of two ways: through an FAudio source voice while `_source` exists, or by
 * counting frames in `_frames` when the mixer is silent. `play` takes the format from the
 * subclass's `timeline`, creates the source and has `submit_start` queue the first data; the
 * mixer's calls to `update` then watch for the end. Bus, volume, pitch and pause are stored here,
 * so they outlast a source and are applied to the next one.
 */
#include "platform/audio/audio_voice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/decibels.h"

namespace foldwick {

AudioVoice::AudioVoice(AudioMixer& mixer) : _mixer(&mixer) { mixer.attach(*this); }

AudioVoice::~AudioVoice() {
    _source.reset();
    if (_mixer != nullptr) _mixer->detach(*this);
}

void AudioVoice::set_bus(std::string_view bus) {
    _bus = bus;
    if (_source == nullptr) return;
    _source->set_bus(_mixer->bus_voice(_bus));
    // A new send starts from FAudio's default levels.
    _source->set_channel_gains(_applied_gains);
}

void AudioVoice::set_volume_db(double volume_db) {
    if (!std::isfinite(volume_db)) return;
    _volume_db = volume_db;
    if (_source != nullptr) _source->set_volume(static_cast<float>(Decibels::to_gain(_volume_db)));
}

void AudioVoice::set_pitch(double ratio) {
    if (!std::isfinite(ratio)) return;
    // The clamped ratio is what gets stored, so the silent count runs at the speed a source would.
    _pitch = std::clamp(ratio, double{FAUDIO_MIN_FREQ_RATIO}, double{SourceVoice::MAX_PITCH});
    if (_source != nullptr) _source->set_pitch(static_cast<float>(_pitch));
}

bool AudioVoice::play() {
    // Stopping first means that a failed start also leaves the voice stopped at frame 0.
    stop();
    const std::optional<Timeline> sound = timeline();
    if (_mixer == nullptr || !sound) return false;
    if (!_mixer->is_silent() && !start_source(*sound)) return false;
    _playing = true;
    return true;
}

bool AudioVoice::start_source(const Timeline& timeline) {
    _source = SourceVoice::create(_mixer->engine(), _mixer->bus_voice(_bus), timeline.channels,
                                  timeline.sample_rate);
    if (_source == nullptr) return false;
    _source->set_volume(static_cast<float>(Decibels::to_gain(_volume_db)));
    _source->set_pitch(static_cast<float>(_pitch));
    _applied_gains = channel_gains();
    _source->set_channel_gains(_applied_gains);
    if (!submit_start(*_source)) {
        _source.reset();
        return false;
    }
    // Levels are set and data is queued by now. A paused voice keeps its source ready, and
    // `set_paused(false)` starts it.
    if (!_paused) _source->start();
    return true;
}

void AudioVoice::stop() {
    _source.reset();
    _playing = false;
    _frames = 0.0;
}

void AudioVoice::set_paused(bool paused) {
    _paused = paused;
    if (_source == nullptr) return;
    if (paused) {
        _source->pause();
    } else {
        _source->start();
    }
}

double AudioVoice::position_seconds() const {
    const std::optional<Timeline> sound = timeline();
    if (!sound || sound->sample_rate == 0) return 0.0;
    const double played = played_frames();
    const std::optional<LoopRegion>& loop = sound->loop;
    double frame = std::min(played, static_cast<double>(sound->length_frames));
    if (loop && played >= loop->end) {
        // With a loop from frame 100 to 300, 650 played frames give 100 + fmod(550, 200) = 250.
        frame = loop->begin + std::fmod(played - loop->begin, static_cast<double>(loop->end - loop->begin));
    }
    return frame / sound->sample_rate;
}

ChannelGains AudioVoice::channel_gains() const { return {}; }

void AudioVoice::refill(SourceVoice&) {}

bool AudioVoice::has_more_data() const { return false; }

bool AudioVoice::update(double advance) {
    if (!_playing) return false;
    return _source != nullptr ? update_source() : advance_silently(advance);
}

bool AudioVoice::update_source() {
    // Refilling comes before the test below: a sound has ended once nothing is left to queue and
    // the queue has run dry.
    refill(*_source);
    apply_channel_gains();
    if (has_more_data() || _source->buffers_queued() > 0) return false;
    finish();
    return true;
}

bool AudioVoice::advance_silently(double advance) {
    const std::optional<Timeline> sound = timeline();
    if (_paused || !sound) return false;
    // Half a second at 48000 frames a second and pitch 2 adds 48000 frames.
    _frames += advance * sound->sample_rate * _pitch;
    if (sound->loop || _frames < static_cast<double>(sound->length_frames)) return false;
    finish();
    return true;
}

void AudioVoice::finish() {
    const std::optional<Timeline> sound = timeline();
    _source.reset();
    _playing = false;
    // The source's own frame count is gone with it, so the full length is stored for
    // `played_frames` to report.
    _frames = sound ? static_cast<double>(sound->length_frames) : 0.0;
}

void AudioVoice::release_mixer() {
    // Source and mixer pointer are cleared together, so code that finds a source may use `_mixer`
    // without a check.
    _source.reset();
    _playing = false;
    _mixer = nullptr;
}

void AudioVoice::apply_channel_gains() {
    const ChannelGains gains = channel_gains();
    // Gains are compared with those last sent, so an unchanged voice costs no FAudio call.
    if (gains == _applied_gains) return;
    _applied_gains = gains;
    _source->set_channel_gains(gains);
}

double AudioVoice::played_frames() const {
    return _source != nullptr ? static_cast<double>(_source->frames_played()) : _frames;
}

}  // namespace foldwick
