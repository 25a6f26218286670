#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "main/interfaces/audio_buses.h"
#include "main/interfaces/log.h"
#include "main/interfaces/window_control.h"
#include "main/save_file.h"
#include "platform/core/signal.h"

namespace foldwick {

class SaveWarnings;

// The player's settings. The shell loads one object at start-up and hands the
// same one to everybody; whoever changes a value calls `set_value`, and the
// owners of each area react to `changed`. Values are always snapped to what
// the game allows. The log, when given, must outlive the object.
class GameSettings {
public:
    // The effects quality.
    enum class Quality { LOW = 0, MEDIUM = 1, HIGH = 2 };

    // The settings file's name in the per-user data directory.
    static constexpr std::string_view PATH = "settings.json";
    // The older INI-style file's name, looked up beside the settings file.
    static constexpr std::string_view LEGACY_PATH = "settings.cfg";
    // The body's format number.
    static constexpr int FORMAT = 1;
    // The largest settings file read, the legacy one too: many times what any holds; a larger one
    // counts as damaged.
    static constexpr std::size_t LARGEST_FILE = std::size_t{1} << 20;
    // The interface scales offered.
    static constexpr std::array<double, 4> UI_SCALES = {0.85, 1.0, 1.15, 1.3};
    // The camera scroll speed factors offered.
    static constexpr std::array<double, 3> SCROLL_SPEEDS = {0.6, 1.0, 1.6};
    // The tap radii offered, in screen pixels.
    static constexpr std::array<double, 2> TAP_REACHES = {42.0, 60.0};
    // Each volume key with its mixer bus.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> VOLUME_BUSES = {{
        {"master", "Master"},
        {"sfx", "SFX"},
        {"ui", "UI"},
        {"ambient", "Ambient"},
        {"music", "Music"},
    }};
    // The prefix of the volume keys of `set_value`.
    static constexpr std::string_view VOLUME_PREFIX = "volume_";
    // The start of the warning for a key `set_value` does not know.
    static constexpr std::string_view UNKNOWN_KEY_WARNING = "Neznámé nastavení: ";

    // A volume for each key of VOLUME_BUSES, 0.0 to 1.0.
    using Volumes = std::map<std::string, double, std::less<>>;

    // The defaults, touch ones included; bound to no file.
    explicit GameSettings(bool touch_mode = false, Log* log = nullptr);
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    // A new object bound to `path` and filled from it, or from the legacy file
    // beside it when it is missing.
    static std::unique_ptr<GameSettings> load_from(std::filesystem::path path, bool touch_mode = false,
                                                   Log* log = nullptr);

    // Sent by `set_value` with the key it applied.
    Signal<std::string> changed;

    // Writes the body with format 1; with no path writes nothing and succeeds.
    SaveFile::Error save() const;
    // Reports every later save's outcome to `warnings`, which must outlive the object.
    void report_saves_to(SaveWarnings& warnings) { _save_warnings = &warnings; }
    // The body as stored.
    nlohmann::json to_dict() const;
    // Takes every well-typed value of a stored body; the rest keep their current values.
    void from_dict(const nlohmann::json& data);
    // Changes one setting by key and sends `changed`; an unknown key is only logged.
    void set_value(std::string_view key, const nlohmann::json& value);
    // Applies the volumes and muting to the mixer buses.
    void apply_audio(AudioBuses& buses) const;
    // Applies the full-screen setting to the window; not on touch devices or without a display.
    void apply_window(WindowControl& window) const;

    // The allowed value nearest to `value`; the earlier one on a tie.
    static double snap(double value, std::span<const double> allowed);

    // The file the object is bound to; empty for one that never touches files.
    const std::filesystem::path& path() const { return _path; }
    // How the last load went; MISSING for a new object.
    SaveFile::Status load_status() const { return _load_status; }
    // Whether this object was made with the touch defaults.
    bool touch_mode() const { return _touch_mode; }

    // Whether all sound is muted.
    bool muted() const { return _muted; }
    // The five volumes by key.
    const Volumes& volumes() const { return _volumes; }
    // The volume of one key of VOLUME_BUSES; 0.0 for another key.
    double volume(std::string_view key) const;
    // Whether the desktop window is full-screen.
    bool fullscreen() const { return _fullscreen; }
    // Whether the paper figures move in held poses.
    bool stop_motion() const { return _stop_motion; }
    // Whether the HUD shows frames per second.
    bool show_fps() const { return _show_fps; }
    // Whether the HUD shows the minimap.
    bool minimap() const { return _minimap; }
    // The interface scale, one of UI_SCALES.
    double ui_scale() const { return _ui_scale; }
    // The effects quality.
    Quality quality() const { return _quality; }
    // Whether the camera scrolls when the mouse nears the screen edge.
    bool edge_scroll() const { return _edge_scroll; }
    // The camera scroll speed factor, one of SCROLL_SPEEDS.
    double scroll_speed() const { return _scroll_speed; }
    // The tap radius in screen pixels, one of TAP_REACHES.
    double tap_reach() const { return _tap_reach; }
    // Whether the nuke asks first.
    bool confirm_nuke() const { return _confirm_nuke; }
    // Whether a mission starts with the camera flight.
    bool flyover() const { return _flyover; }
    // Whether every mission and the playground are open.
    bool unlock_all() const { return _unlock_all; }

private:
    // A boolean setting with its place in the file.
    struct BooleanField {
        std::string_view section;
        std::string_view key;
        bool GameSettings::*field;
    };

    // A real setting snapped to a list, with its place in the file.
    struct SnappedField {
        std::string_view section;
        std::string_view key;
        double GameSettings::*field;
        std::span<const double> allowed;
    };

    static const std::array<BooleanField, 9>& boolean_fields();
    static const std::array<SnappedField, 3>& snapped_fields();
    static nlohmann::json migrated(nlohmann::json data, int format);

    bool apply_value(std::string_view key, const nlohmann::json& value);
    bool apply_volume(std::string_view key, const nlohmann::json& value);
    void import_legacy(const std::filesystem::path& legacy_path);

    std::filesystem::path _path;
    SaveFile::Status _load_status = SaveFile::Status::MISSING;
    bool _touch_mode = false;
    Log* _log = nullptr;
    SaveWarnings* _save_warnings = nullptr;

    bool _muted = false;
    Volumes _volumes;
    bool _fullscreen = false;
    bool _stop_motion = true;
    bool _show_fps = false;
    bool _minimap = true;
    double _ui_scale = 1.0;
    Quality _quality = Quality::HIGH;
    bool _edge_scroll = true;
    double _scroll_speed = 1.0;
    double _tap_reach = 42.0;
    bool _confirm_nuke = true;
    bool _flyover = true;
    bool _unlock_all = false;
};

}  // namespace foldwick
