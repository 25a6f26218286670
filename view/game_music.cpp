/*
 * Turns a mission into a track slot and plays it on two streaming voices that swap roles.
 * `start_slot` opens the idle voice, makes it the active one and sets up a cross-fade; from then
 * on `update` carries the change by moving the weights, turning them into decibels and closing a
 * voice that has faded out. Once no fade runs, `update` also watches the active track's end and
 * loops it through the same `start_slot`. `current_slot` holds what is wanted, while
 * `_voice_slots` holds what the voices really carry, and the two can differ after a failed load.
 */
#include "view/game_music.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "main/campaign.h"
#include "main/interfaces/log.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/stream_voice.h"

namespace foldwick {

namespace {

// Weights below this are as good as silent; it keeps the logarithm finite.
constexpr double QUIETEST_WEIGHT = 0.0001;

// The message must contain "%s", as `replace` throws when the position found is `npos`.
std::string load_error(const std::filesystem::path& path) {
    std::string text(GameMusic::LOAD_ERROR);
    return text.replace(text.find("%s"), 2, path.string());
}

}  // namespace

GameMusic::GameMusic() = default;

// The callbacks keep `this`, so the object must stay at one address; the deleted copy operations
// see to that.
GameMusic::GameMusic(AudioMixer& mixer, Log& log, std::filesystem::path data_root)
    : _log(&log), _data_root(std::move(data_root)) {
    mixer.ensure_buses();
    for (int index = 0; index < 2; ++index) {
        _voices[index] = std::make_unique<StreamVoice>(mixer);
        _voices[index]->set_bus(BUS);
        _voices[index]->set_volume_db(SILENCE_DB);
        _voices[index]->finished.connect([this, index] { voice_finished(index); });
    }
}

GameMusic::~GameMusic() = default;

// A negative index counts as 0, and index 6 gives 6 % 4 = slot 2.
int GameMusic::slot_for_mission(std::string_view mission_id) {
    return std::max(0, Campaign::index_of(mission_id)) % SLOT_COUNT;
}

void GameMusic::play_mission(std::string_view mission_id) {
    const int slot = slot_for_mission(mission_id);
    // When silent, the slot number alone decides, as there is no voice to ask.
    if (slot == current_slot && (is_silent() || _voices[_active]->is_playing())) return;
    current_slot = slot;
    if (is_silent()) {
        track_started.emit(slot);
        return;
    }
    start_slot(slot, CHANGE_FADE);
}

void GameMusic::stop_music() {
    current_slot = NO_SLOT;
    fade_to({0.0, 0.0}, CHANGE_FADE);
}

void GameMusic::update(double delta) {
    // The silent check also guards the null voices used further down.
    if (_is_suspended || is_silent()) return;
    if (_fade_length > 0.0) advance_fade(delta);
    // Looping waits for the fade to end, because `start_slot` would reopen the voice that is still
    // fading out.
    if (current_slot == NO_SLOT || _fade_length > 0.0) return;
    loop_if_ending();
}

void GameMusic::set_suspended(bool suspended) {
    _is_suspended = suspended;
    for (const std::unique_ptr<StreamVoice>& voice : _voices) {
        if (voice != nullptr) voice->set_paused(suspended);
    }
}

std::string GameMusic::playing_track() const {
    if (current_slot == NO_SLOT) return "";
    if (is_silent()) return std::string(TRACKS[current_slot]);
    const int slot = _voice_slots[_active];
    if (slot == NO_SLOT || !_voices[_active]->is_playing()) return "";
    return std::string(TRACKS[slot]);
}

// A track that cannot be loaded leaves the voices as they were, so the old track plays on.
void GameMusic::start_slot(int slot, double fade_length) {
    const std::filesystem::path path = _data_root / TRACKS[slot];
    // A change in mid-fade takes over the voice that was fading out and cuts it short; the other
    // one fades from its present weight.
    const int next = 1 - _active;
    StreamVoice& voice = *_voices[next];
    std::string error;
    if (!voice.open(path, error)) {
        _log->warning(load_error(path));
        return;
    }
    _active = next;
    _voice_slots[next] = slot;
    _weights[next] = 0.0;
    voice.set_volume_db(SILENCE_DB);
    voice.set_pitch(1.0);
    voice.set_paused(_is_suspended);
    voice.play();
    std::array<double, 2> targets{};
    targets[next] = 1.0;
    fade_to(targets, fade_length);
    track_started.emit(slot);
}

void GameMusic::fade_to(std::array<double, 2> targets, double fade_length) {
    // Starting from the present weights avoids a jump in loudness when a fade replaces an
    // unfinished one.
    _fade_from = _weights;
    _fade_to = targets;
    _fade_time = 0.0;
    _fade_length = fade_length;
}

void GameMusic::advance_fade(double delta) {
    _fade_time += delta;
    const double t = std::clamp(_fade_time / _fade_length, 0.0, 1.0);
    // Eases in and out: t = 0.25 gives 0.0625 * 2.5, about 0.16, and t = 0.5 gives 0.5.
    const double eased = t * t * (3.0 - 2.0 * t);
    for (int index = 0; index < 2; ++index) {
        _weights[index] = _fade_from[index] + (_fade_to[index] - _fade_from[index]) * eased;
    }
    apply_weights();
    if (t < 1.0) return;
    _fade_length = 0.0;
    for (int index = 0; index < 2; ++index) {
        if (_fade_to[index] > 0.0) continue;
        _voices[index]->close();
        _voice_slots[index] = NO_SLOT;
    }
}

void GameMusic::apply_weights() {
    for (int index = 0; index < 2; ++index) {
        // Weight 1 gives -3 dB, weight 0.5 about -9 dB, and weight 0 is held at -83 dB.
        _voices[index]->set_volume_db(GAIN_DB +
                                      20.0 * std::log10(std::max(_weights[index], QUIETEST_WEIGHT)));
    }
}

// Starting the fresh copy while the old one still has the fade's length to go joins them without a gap.
void GameMusic::loop_if_ending() {
    const StreamVoice& voice = *_voices[_active];
    if (!voice.is_playing()) return;
    const double left = voice.length_seconds() - voice.position_seconds();
    // With 0.4 seconds left the fade lasts 0.4; with 0.01 left it lasts 0.05.
    if (left <= LOOP_FADE) start_slot(current_slot, std::min(LOOP_FADE, std::max(left, MIN_LOOP_FADE)));
}

// The loop's cross-fade was missed, after a long frame for example: start again at once.
void GameMusic::voice_finished(int voice) {
    // A voice that ends while fading out is no longer the active one, so it must not restart the
    // music.
    if (voice != _active || current_slot == NO_SLOT || _is_suspended) return;
    start_slot(current_slot, CHANGE_FADE);
}

}  // namespace foldwick
