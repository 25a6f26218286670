/*
 * Plays the game's sounds through voices built from a JSON table. `enter` fills the sound and loop
 * maps, `setup` binds a simulation, finds its pools and starts the loops, and `update` then
 * advances the clock and plays what the frame brought. One-shot sounds pass through `play`, which
 * applies the limits and keeps the record, while loops bypass both. Loops start only in `setup`,
 * so entering a mixer must come before it for them to be heard.
 */
#include "view/game_audio.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "level_tools/whole_file.h"
#include "main/interfaces/audio_buses.h"
#include "main/interfaces/log.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/positional_voice.h"
#include "platform/audio/wav_sample.h"
#include "sim/level_sim.h"
#include "sim/sim_const.h"
#include "sim/terrain_mask.h"

namespace foldwick {

namespace {

using json = nlohmann::json;

// The hatch sounds this many ticks before the first mimble can drop.
constexpr int HATCH_SOUND_LEAD_TICKS = 14;
// The hatch sound comes from this far above the hatch's point.
constexpr double HATCH_SOUND_RISE = 6.0;
// Event sounds come from this far above the mimble's feet.
constexpr double EVENT_SOUND_RISE = 4.0;
// A sound never started counts as started this long before the clock began.
constexpr double NEVER_STARTED = -100.0;
// The most voices a sound may have.
constexpr int MAX_VOICES = 16;
// The loop heard the same everywhere.
constexpr std::string_view WIND = "wind";

// A missing key or a value of another type gives the fallback; without the type check, `get` would
// throw on a wrong type.
double number_in(const json& entry, const char* key, double fallback) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_number() ? found->get<double>() : fallback;
}

std::string text_in(const json& entry, const char* key, std::string fallback) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// The member `key` of an object, or an empty JSON value.
const json& member(const json& entry, const char* key) {
    // Static because callers keep the returned reference after this call ends.
    static const json none;
    const auto found = entry.is_object() ? entry.find(key) : entry.end();
    return found != entry.end() ? *found : none;
}

bool flag_in(const json& entry, const char* key) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_boolean() && found->get<bool>();
}

// `positional` decides the concrete type of the voice. Callers store the same flag beside it,
// because `play` and `follow_loop_spots` cast down on its word alone.
std::unique_ptr<SampleVoice> make_voice(AudioMixer& mixer, bool positional, const json& entry) {
    std::unique_ptr<SampleVoice> voice;
    if (positional) {
        auto placed = std::make_unique<PositionalVoice>(mixer);
        placed->set_max_distance(GameAudio::MAX_DISTANCE);
        voice = std::move(placed);
    } else {
        voice = std::make_unique<SampleVoice>(mixer);
    }
    voice->set_volume_db(number_in(entry, "volume_db", 0.0));
    voice->set_bus(text_in(entry, "bus", "SFX"));
    return voice;
}

}  // namespace

// One sound's samples, its pool of voices used in rotation, and its limits. A default one has no
// voices, so playing it is recorded but starts nothing.
struct GameAudio::Sound {
    std::vector<std::shared_ptr<const WavSample>> files;
    std::vector<std::unique_ptr<SampleVoice>> voices;
    std::size_t next_voice = 0;
    // At clock 0 the gap to this value is 100 seconds, so a first start passes any interval up to
    // that long.
    double last_start = NEVER_STARTED;
    double pitch_spread = 0.0;
    double min_interval = 0.0;
    bool positional = false;
};

struct GameAudio::Loop {
    std::unique_ptr<SampleVoice> voice;
    bool positional = false;
};

GameAudio::GameAudio(Log& log) : _log(log) { add_known_sounds(); }

// Defined here because destroying the maps needs the full types of `Sound`, `Loop` and the voices,
// which the header only declares.
GameAudio::~GameAudio() = default;

// Before a mixer is entered every sound the game names is known, with no voice and no interval.
void GameAudio::add_known_sounds() {
    for (std::string_view name : EVENT_TYPE_NAMES) _sounds.emplace(std::string(name), Sound{});
    for (std::string_view name : OTHER_SOUNDS) _sounds.emplace(std::string(name), Sound{});
}

bool GameAudio::enter(AudioMixer& mixer, const std::filesystem::path& table) {
    // Comes before any voice is built, since `make_voice` assigns each one to a bus by name.
    mixer.ensure_buses();
    const std::optional<std::string> text = WholeFile::read(table);
    // Parsing is told not to throw: malformed text gives a discarded value, which is no object, so
    // it ends in the same warning as an unreadable file or a missing `sounds` member.
    const json data = text ? json::parse(*text, nullptr, false) : json();
    if (!member(data, "sounds").is_object()) {
        _log.warning("Zvuky nelze načíst: " + table.string());
        return false;
    }
    // The old voices are stopped before the builders below destroy them, and the mixer is set
    // first because the builders create voices on it.
    leave();
    _mixer = &mixer;
    build_sounds(member(data, "sounds"), table.parent_path());
    build_loops(member(data, "loops"), table.parent_path());
    return true;
}

std::shared_ptr<const WavSample> GameAudio::load_sample(const std::filesystem::path& file) const {
    std::string error;
    std::shared_ptr<const WavSample> sample = WavSample::load(file, error);
    if (sample == nullptr) _log.warning("Zvuk nelze načíst: " + file.string() + ": " + error);
    return sample;
}

void GameAudio::build_sounds(const nlohmann::json& sounds, const std::filesystem::path& folder) {
    // The entries made at construction go too: from here `play` knows only the table's names,
    // while `is_known` still goes by the fixed lists.
    _sounds.clear();
    for (auto item = sounds.begin(); item != sounds.end(); ++item) {
        if (!item->is_object()) continue;
        Sound sound;
        sound.positional = flag_in(*item, "positional");
        sound.pitch_spread = number_in(*item, "pitch_spread", 0.0);
        sound.min_interval = number_in(*item, "min_interval", 0.0);
        const json& files = member(*item, "files");
        for (std::size_t index = 0; files.is_array() && index < files.size(); ++index) {
            if (!files[index].is_string()) continue;
            // A file that fails to load is logged and skipped, so the sound keeps its other
            // variants.
            if (auto sample = load_sample(folder / files[index].get<std::string>()))
                sound.files.push_back(std::move(sample));
        }
        // The fraction is cut off and the result kept in range: 2.9 gives 2 voices, 0 gives 1 and
        // 40 gives 16.
        const int voices = std::clamp(static_cast<int>(number_in(*item, "voices", 1.0)), 1, MAX_VOICES);
        for (int voice = 0; voice < voices; ++voice) {
            sound.voices.push_back(make_voice(*_mixer, sound.positional, *item));
            if (!sound.files.empty()) sound.voices.back()->set_sample(sound.files.front());
        }
        _sounds.emplace(item.key(), std::move(sound));
    }
}

// Each loop repeats its whole sample; all but the wind are placed at their liquid.
void GameAudio::build_loops(const nlohmann::json& loops, const std::filesystem::path& folder) {
    _loops.clear();
    for (auto item = loops.begin(); loops.is_object() && item != loops.end(); ++item) {
        auto sample = item->is_object() ? load_sample(folder / text_in(*item, "file", "")) : nullptr;
        // A loop without a sample is left out of the map, so lookups by name must allow for its
        // absence.
        if (sample == nullptr) continue;
        const bool positional = item.key() != WIND;
        Loop loop{make_voice(*_mixer, positional, *item), positional};
        loop.voice->set_sample(sample);
        loop.voice->set_loop(LoopRegion{0, sample->frame_count()});
        _loops.emplace(item.key(), std::move(loop));
    }
}

// Stops the voices but keeps them and the mixer, so a later `setup` can start the loops again.
void GameAudio::leave() {
    for (auto& [name, sound] : _sounds) {
        for (auto& voice : sound.voices) voice->stop();
    }
    for (auto& [name, loop] : _loops) loop.voice->stop();
}

// The clock and the last start times are kept, so minimum intervals carry over from the earlier
// binding. With the nuke flag cleared, a simulation that is already nuking sounds it at the first
// update.
void GameAudio::setup(const LevelSim& sim, Converter converter) {
    _sim = &sim;
    to_screen = std::move(converter);
    played.clear();
    _is_hatch_played = false;
    _was_nuking = false;
    leave();
    find_loop_spots();
    start_loops();
}

// The mean cell of each liquid's open cells, without a half-pixel offset.
void GameAudio::find_loop_spots() {
    _loop_spots.clear();
    const TerrainMask& mask = _sim->mask();
    struct Sum {
        double x = 0.0;
        double y = 0.0;
        double cells = 0.0;
    };
    // Indexed like `LIQUID_LOOPS`, water first and lava second; the choice of 0 or 1 below must
    // match that order.
    std::array<Sum, LIQUID_LOOPS.size()> sums;
    for (int y = 0; y < mask.height(); ++y) {
        const std::uint8_t* row = mask.row(y);
        for (int x = 0; x < mask.width(); ++x) {
            const std::uint8_t* cell = row + x * 4;
            const int code = cell[3];
            const bool is_liquid = code == static_cast<int>(TerrainMask::Special::WATER) ||
                                   code == static_cast<int>(TerrainMask::Special::LAVA);
            if (cell[0] != 0 || !is_liquid) continue;
            Sum& sum = sums[code == static_cast<int>(TerrainMask::Special::WATER) ? 0 : 1];
            sum.x += x;
            sum.y += y;
            sum.cells += 1.0;
        }
    }
    for (std::size_t liquid = 0; liquid < LIQUID_LOOPS.size(); ++liquid) {
        const Sum& sum = sums[liquid];
        // A liquid with no cells gets no spot, which avoids dividing by zero and keeps its loop
        // from starting. Separate pools share one spot: single cells at x 10 and 90 on one row
        // place it at x 50.
        if (sum.cells > 0.0)
            _loop_spots.emplace(std::string(LIQUID_LOOPS[liquid]),
                                RealPoint{sum.x / sum.cells, sum.y / sum.cells});
    }
}

void GameAudio::start_loops() {
    if (const auto wind = _loops.find(WIND); wind != _loops.end()) start(*wind->second.voice);
    // Loops are placed before they start, so none begins at the spot of the previous level.
    follow_loop_spots();
    for (const auto& [name, spot] : _loop_spots) {
        if (const auto loop = _loops.find(name); loop != _loops.end()) start(*loop->second.voice);
    }
}

// Runs at every update of a bound simulation as well, because the screen position of a fixed spot
// depends on the converter's current answer.
void GameAudio::follow_loop_spots() {
    for (const auto& [name, spot] : _loop_spots) {
        const auto loop = _loops.find(name);
        if (loop == _loops.end() || !loop->second.positional) continue;
        const Vec2 at = screen_point(spot);
        static_cast<PositionalVoice&>(*loop->second.voice).set_position(at.x, at.y);
    }
}

void GameAudio::update(const std::vector<SimEvent>& events, double delta) {
    // Reset before the binding is checked, so the limits also work without a simulation. Sounds
    // started between two updates count towards the same cap as those of the earlier update.
    _started_this_frame = 0;
    _clock += delta;
    if (_sim == nullptr) return;
    // The hatch and the nuke go ahead of the events, so a crowded frame cannot use up the cap
    // before them.
    play_hatch();
    // Only the change from not nuking to nuking plays the sound, not each frame of a running nuke.
    if (_sim->nuking() && !_was_nuking) play("nuke");
    _was_nuking = _sim->nuking();
    for (const SimEvent& event : events) {
        play(event_sound(event.type), RealPoint{event.x + 0.5, event.y - EVENT_SOUND_RISE});
    }
    follow_loop_spots();
}

// Once per binding, so a resumed or rewound mission beyond the opening hears it at its first update.
void GameAudio::play_hatch() {
    if (_is_hatch_played) return;
    if (_sim->tick_count() < SimConst::HATCH_OPEN_TICKS - HATCH_SOUND_LEAD_TICKS) return;
    const std::vector<Point>& hatches = _sim->spec().hatches;
    if (hatches.empty()) return;
    // Marked before playing, so a start dropped by the limits is not tried again. Only the first
    // hatch sounds, however many the level has.
    _is_hatch_played = true;
    play("hatch", RealPoint{static_cast<double>(hatches.front().x), hatches.front().y - HATCH_SOUND_RISE});
}

bool GameAudio::play(std::string_view sound, std::optional<RealPoint> at) {
    const auto found = _sounds.find(sound);
    if (found == _sounds.end()) {
        _log.warning("Neznámý zvuk: " + std::string(sound));
        return false;
    }
    Sound& entry = found->second;
    // A dropped start changes nothing, so it does not prolong the wait: with an interval of 0.1, a
    // start at 1.00 drops one at 1.05 but allows one at 1.12.
    if (_clock - entry.last_start < entry.min_interval || _started_this_frame >= MAX_PER_FRAME) return false;
    entry.last_start = _clock;
    ++_started_this_frame;
    if (!entry.voices.empty()) {
        // The oldest voice is cut off rather than a new one made.
        SampleVoice& voice = *entry.voices[entry.next_voice];
        // The rotation makes the next voice the one started longest ago: three voices are used as
        // 0, 1, 2, 0.
        entry.next_voice = (entry.next_voice + 1) % entry.voices.size();
        if (!entry.files.empty()) {
            const auto pick =
                static_cast<std::size_t>(_random.uniform() * static_cast<double>(entry.files.size()));
            // With three files a draw of 0.7 gives 2.1 and picks index 2; the minimum keeps the
            // index valid even for a draw of 1.
            voice.set_sample(entry.files[std::min(pick, entry.files.size() - 1)]);
        }
        // A spread of 0.1 gives a pitch between 0.9 and 1.1.
        voice.set_pitch(1.0 + _random.uniform(-entry.pitch_spread, entry.pitch_spread));
        if (entry.positional) {
            const Vec2 point = screen_point(at);
            static_cast<PositionalVoice&>(voice).set_position(point.x, point.y);
        }
        start(voice);
    }
    // Recorded even when silent or without voices, so the record does not depend on audio output.
    played.emplace_back(sound);
    started.emit(played.back());
    return true;
}

bool GameAudio::play_ui(std::string_view sound) { return play(sound); }

// Without a point or a converter the sound is placed at the middle of the viewport, and without a
// mixer at the origin.
Vec2 GameAudio::screen_point(std::optional<RealPoint> at) const {
    if (at && to_screen) return to_screen(*at);
    if (_mixer == nullptr) return {};
    return {static_cast<float>(_mixer->viewport_width() / 2.0),
            static_cast<float>(_mixer->viewport_height() / 2.0)};
}

// One-shots and loops both start here, so this is the one check of `silent`. Setting it does not
// stop voices already playing.
void GameAudio::start(SampleVoice& voice) const {
    if (!silent) voice.play();
}

// The sound keeps ownership: the pointers last until `enter` rebuilds the pools or the player is
// destroyed.
std::vector<const SampleVoice*> GameAudio::voices(std::string_view sound) const {
    std::vector<const SampleVoice*> result;
    if (const auto found = _sounds.find(sound); found != _sounds.end()) {
        for (const auto& voice : found->second.voices) result.push_back(voice.get());
    }
    return result;
}

const SampleVoice* GameAudio::loop(std::string_view name) const {
    const auto found = _loops.find(name);
    return found == _loops.end() ? nullptr : found->second.voice.get();
}

std::optional<RealPoint> GameAudio::loop_spot(std::string_view name) const {
    const auto found = _loop_spots.find(name);
    return found == _loop_spots.end() ? std::nullopt : std::optional<RealPoint>(found->second);
}

void GameAudio::ensure_buses(AudioBuses& buses) { buses.ensure_buses(); }

// The enum value is the index, so the names must stay in the order of the enum.
std::string_view GameAudio::event_sound(EventType type) { return EVENT_TYPE_NAMES[static_cast<int>(type)]; }

bool GameAudio::is_known(std::string_view sound) {
    const auto is_sound = [sound](std::string_view name) { return name == sound; };
    return std::ranges::any_of(EVENT_TYPE_NAMES, is_sound) || std::ranges::any_of(OTHER_SOUNDS, is_sound);
}

}  // namespace foldwick
