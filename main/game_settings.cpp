/*
 * Holds the player's settings and moves them between memory, a JSON save file, the audio buses and
 * the window. Two tables tie each switch and each stepped value to its section, key and member,
 * and reading, writing and changing by key all walk them; quality and volumes are handled beside
 * them. Input is lenient: missing or mistyped values leave the current ones, and numbers are
 * brought into range. Changing a value emits a signal but neither saves nor applies it, which are
 * separate calls.
 */
#include "main/game_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>

#include <ini.h>

#include "level_tools/whole_file.h"
#include "main/save_warnings.h"

namespace foldwick {

namespace {

using nlohmann::json;

constexpr std::string_view AUDIO = "audio";
constexpr std::string_view DISPLAY = "display";
constexpr std::string_view CONTROLS = "controls";
constexpr std::string_view GAME = "game";
constexpr std::string_view VOLUMES = "volumes";
constexpr std::string_view QUALITY = "quality";
// Below this a volume counts as silence, -80 dB.
constexpr double SILENT_VOLUME = 0.0001;

// A section of a stored body; anything but an object reads as empty.
json section_of(const json& data, std::string_view name) {
    if (!data.is_object()) return json::object();
    auto found = data.find(name);
    if (found == data.end() || !found->is_object()) return json::object();
    return *found;
}

// JSON booleans are not numbers here, so a stored true is not taken for 1. Infinity and NaN are
// refused because clamping and snapping need a real value.
std::optional<double> finite_number(const json& value) {
    if (!value.is_number()) return std::nullopt;
    double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<double> stored_number(const json& section, std::string_view key) {
    auto found = section.find(key);
    if (found == section.end()) return std::nullopt;
    return finite_number(*found);
}

double clamped_volume(double volume) { return std::clamp(volume, 0.0, 1.0); }

// Clamped before the cast, since converting a double outside the integer's range is undefined. The
// cast drops fractions, so callers choose their own rounding first.
GameSettings::Quality quality_from(double level) {
    return static_cast<GameSettings::Quality>(static_cast<int>(std::clamp(level, 0.0, 2.0)));
}

bool legacy_boolean(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    char* end = nullptr;
    double number = std::strtod(lower.c_str(), &end);
    // The whole text must be a number: "1" and "0.5" count as true, while "0", "1x", "yes" and an
    // empty text count as false.
    return end != lower.c_str() && *end == '\0' && number != 0.0;
}

int legacy_muted_handler(void* user, const char* section, const char* name, const char* value) {
    if (std::string_view(section) == AUDIO && std::string_view(name) == "muted") {
        *static_cast<bool*>(user) = legacy_boolean(value);
    }
    // Nonzero tells the INI parser to go on; zero would mark the line as an error.
    return 1;
}

}  // namespace

GameSettings::GameSettings(bool touch_mode, Log* log) : _touch_mode(touch_mode), _log(log) {
    // Each known volume key is created here, and later code changes only keys that exist, so the
    // map keeps exactly this set.
    for (const auto& [key, bus] : VOLUME_BUSES) _volumes.emplace(key, 1.0);
    // These are only starting values for touch devices; a stored quality or tap reach still
    // replaces them.
    if (touch_mode) {
        _quality = Quality::MEDIUM;
        _tap_reach = TAP_REACHES[1];
    }
}

// A new switch needs an entry here and a larger array size. apply_value looks up by key without
// the section, so keys must be unique across sections.
const std::array<GameSettings::BooleanField, 9>& GameSettings::boolean_fields() {
    static constexpr std::array<BooleanField, 9> FIELDS = {{
        {AUDIO, "muted", &GameSettings::_muted},
        {DISPLAY, "fullscreen", &GameSettings::_fullscreen},
        {DISPLAY, "stop_motion", &GameSettings::_stop_motion},
        {DISPLAY, "show_fps", &GameSettings::_show_fps},
        {DISPLAY, "minimap", &GameSettings::_minimap},
        {CONTROLS, "edge_scroll", &GameSettings::_edge_scroll},
        {CONTROLS, "confirm_nuke", &GameSettings::_confirm_nuke},
        {GAME, "flyover", &GameSettings::_flyover},
        {GAME, "unlock_all", &GameSettings::_unlock_all},
    }};
    return FIELDS;
}

const std::array<GameSettings::SnappedField, 3>& GameSettings::snapped_fields() {
    static constexpr std::array<SnappedField, 3> FIELDS = {{
        {DISPLAY, "ui_scale", &GameSettings::_ui_scale, UI_SCALES},
        {CONTROLS, "scroll_speed", &GameSettings::_scroll_speed, SCROLL_SPEEDS},
        {CONTROLS, "tap_reach", &GameSettings::_tap_reach, TAP_REACHES},
    }};
    return FIELDS;
}

// The list must not be empty, as the first entry is the starting guess. A tie keeps the earlier
// entry: between 1.0 and 1.5, the value 1.25 gives 1.0.
double GameSettings::snap(double value, std::span<const double> allowed) {
    double best = allowed.front();
    for (double candidate : allowed) {
        if (std::abs(candidate - value) < std::abs(best - value)) best = candidate;
    }
    return best;
}

std::unique_ptr<GameSettings> GameSettings::load_from(std::filesystem::path path, bool touch_mode, Log* log) {
    auto settings = std::make_unique<GameSettings>(touch_mode, log);
    settings->_path = std::move(path);
    SaveFile::ReadResult read = SaveFile::read(settings->_path, LARGEST_FILE);
    settings->_load_status = read.status;
    SaveFile::keep_newer_copy(settings->_path, read, FORMAT);
    // A body recovered from the backup is as good as the main file. The old INI file is consulted
    // only when no save exists; with another status the defaults stay and _load_status tells why.
    if (read.status == SaveFile::Status::OK || read.status == SaveFile::Status::BACKUP) {
        settings->from_dict(migrated(std::move(read.data), read.format));
    } else if (read.status == SaveFile::Status::MISSING) {
        settings->import_legacy(settings->_path.parent_path() / LEGACY_PATH);
    }
    return settings;
}

nlohmann::json GameSettings::migrated(nlohmann::json data, int /*format*/) {
    // Every format so far reads alike; a newer body is taken as far as it goes.
    return data;
}

void GameSettings::import_legacy(const std::filesystem::path& legacy_path) {
    // A file that cannot be read imports nothing; lines that do not parse are skipped.
    const std::optional<std::string> text = WholeFile::read(legacy_path, LARGEST_FILE);
    if (!text) return;
    // Starts as false, so a readable file without the key means not muted.
    bool muted = false;
    ini_parse_string(text->c_str(), legacy_muted_handler, &muted);
    _muted = muted;
}

SaveFile::Error GameSettings::save() const {
    // Settings without a file report success, which lets a run that must not write call save like
    // any other.
    if (_path.empty()) return SaveFile::Error::OK;
    SaveFile::WriteOptions options;
    options.largest_file = LARGEST_FILE;
    const SaveFile::Error error = SaveFile::write(_path, to_dict(), FORMAT, options);
    // Success is passed on as well as failure.
    if (_save_warnings != nullptr) _save_warnings->report(_path, error);
    return error;
}

nlohmann::json GameSettings::to_dict() const {
    json body = json::object();
    // Indexing creates the section object the first time a key of that section is written.
    for (const BooleanField& field : boolean_fields()) body[field.section][field.key] = this->*field.field;
    for (const SnappedField& field : snapped_fields()) body[field.section][field.key] = this->*field.field;
    body[AUDIO][VOLUMES] = _volumes;
    body[DISPLAY][QUALITY] = static_cast<int>(_quality);
    return body;
}

// Works on top of the current values, so a partial body changes just what it holds. It emits no
// changed signal.
void GameSettings::from_dict(const nlohmann::json& data) {
    for (const BooleanField& field : boolean_fields()) {
        json section = section_of(data, field.section);
        auto found = section.find(field.key);
        if (found != section.end() && found->is_boolean()) this->*field.field = found->get<bool>();
    }
    for (const SnappedField& field : snapped_fields()) {
        double stored =
            stored_number(section_of(data, field.section), field.key).value_or(this->*field.field);
        // The fallback is snapped too, so the member ends up on an allowed step whatever was
        // stored.
        this->*field.field = snap(stored, field.allowed);
    }
    json volumes = section_of(section_of(data, AUDIO), VOLUMES);
    // Walks the known keys, not the stored ones, so unfamiliar volume names in the file are
    // ignored.
    for (auto& [key, volume] : _volumes) {
        if (std::optional<double> stored = stored_number(volumes, key)) volume = clamped_volume(*stored);
    }
    if (std::optional<double> stored = stored_number(section_of(data, DISPLAY), QUALITY)) {
        // Stored quality is rounded while set_value truncates: 1.6 becomes 2 here and 1 there.
        _quality = quality_from(std::round(*stored));
    }
}

void GameSettings::set_value(std::string_view key, const nlohmann::json& value) {
    if (!apply_value(key, value)) {
        if (_log != nullptr) _log->warning(std::string(UNKNOWN_KEY_WARNING) + std::string(key));
        return;
    }
    changed.emit(std::string(key));
}

// A value of the wrong type, or a real that is not finite, keeps the current
// value; the key still counts as applied.
bool GameSettings::apply_value(std::string_view key, const nlohmann::json& value) {
    for (const BooleanField& field : boolean_fields()) {
        if (field.key != key) continue;
        if (value.is_boolean()) this->*field.field = value.get<bool>();
        // Numbers may also set a switch, 0 for off and anything else for on. A boolean value
        // yields no number, so this line leaves the one above in force.
        if (std::optional<double> number = finite_number(value)) this->*field.field = *number != 0.0;
        return true;
    }
    for (const SnappedField& field : snapped_fields()) {
        if (field.key != key) continue;
        this->*field.field = snap(finite_number(value).value_or(this->*field.field), field.allowed);
        return true;
    }
    if (key == QUALITY) {
        if (std::optional<double> number = finite_number(value)) _quality = quality_from(std::trunc(*number));
        return true;
    }
    return apply_volume(key, value);
}

// Returning false makes set_value log an unknown key. A known volume with an unusable value
// returns true and keeps its level.
bool GameSettings::apply_volume(std::string_view key, const nlohmann::json& value) {
    if (!key.starts_with(VOLUME_PREFIX)) return false;
    auto volume = _volumes.find(key.substr(VOLUME_PREFIX.size()));
    if (volume == _volumes.end()) return false;
    if (std::optional<double> number = finite_number(value)) volume->second = clamped_volume(*number);
    return true;
}

double GameSettings::volume(std::string_view key) const {
    auto found = _volumes.find(key);
    return found == _volumes.end() ? 0.0 : found->second;
}

void GameSettings::apply_audio(AudioBuses& buses) const {
    buses.ensure_buses();
    for (const auto& [key, bus] : VOLUME_BUSES) {
        double level = volume(key);
        // Turns a linear level into decibels: 1.0 gives 0 dB and 0.5 about -6 dB. The floor keeps
        // log10 away from zero, where it would be minus infinity.
        buses.set_bus_gain_db(bus, 20.0 * std::log10(std::max(level, SILENT_VOLUME)));
        // The floor still leaves a faint gain, so level 0 also mutes the bus. The mute switch acts
        // on the master bus alone and leaves the stored volumes as they are.
        buses.set_bus_mute(bus, level <= 0.0 || (key == "master" && _muted));
    }
}

void GameSettings::apply_window(WindowControl& window) const {
    if (_touch_mode || !window.has_display()) return;
    WindowControl::Mode mode = window.mode();
    // Both fullscreen modes count as fullscreen, so a window already in the exclusive one is not
    // switched to the other.
    bool is_fullscreen =
        mode == WindowControl::Mode::FULLSCREEN || mode == WindowControl::Mode::EXCLUSIVE_FULLSCREEN;
    if (is_fullscreen == _fullscreen) return;
    window.set_mode(_fullscreen ? WindowControl::Mode::FULLSCREEN : WindowControl::Mode::WINDOWED);
}

}  // namespace foldwick
