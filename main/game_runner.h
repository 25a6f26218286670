#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/data_dir.h"
#include "main/data_dir_lock.h"
#include "main/game_options.h"
#include "main/input_script.h"
#include "main/run_report.h"
#include "main/save_warnings.h"
#include "platform/core/standard_error_log.h"
#include "platform/window/frame_loop.h"

namespace foldwick {

class App;
class AudioMixer;
class Canvas;
class GameMusic;
class GameScene;
class MixerBuses;
class GameSettings;
class Progress;
class SystemServices;
class ScriptPlayer;
class Window;
class WindowControl;

// The game executable's run: opens the window, loads settings and progress from the data directory,
// runs the shell (starting in the menus, or in one level file given on the command line) until the
// player quits or closes the window, plays a script through the same input path when given one, and
// writes the report.
class GameRunner {
public:
    // The run ended as asked.
    static constexpr int EXIT_OK = 0;
    // The level could not be read, no window opened, or a screenshot or the report was not written.
    static constexpr int EXIT_FAILED = 1;
    // The command line or the script is wrong.
    static constexpr int EXIT_BAD_INPUT = 2;

    // A run with these options; nothing opens before `run`.
    explicit GameRunner(GameOptions options);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // Runs the game to its end; the exit code.
    int run();

private:
    int prepare();
    void load_stores();
    void load_stores_without_saving(const DataDir& data, bool touch_mode);
    bool open_window();
    void resize_window(PixelSize size);
    void set_viewport(PixelSize pixels);
    void open_audio();
    void connect_app();
    void connect_mission(GameScene& scene);
    void handle_event(const InputEvent& event);
    void run_frame(double delta);
    void draw_frame();
    void mark_due_steps();
    bool is_due(const ScriptStep& step, bool follows_waiting_step);
    void play_input_steps();
    void take_screenshots();
    void stop_with_script_error(const std::string& text);
    bool write_report() const;
    nlohmann::ordered_json report_json() const;

    GameOptions _options;
    StandardErrorLog _log;
    SaveWarnings _save_warnings{_log};
    DataDirLock _data_lock;
    // Shown when the scene is up: the data folder belongs to another running game.
    std::string _data_notice;
    std::optional<InputScript> _script;
    std::unique_ptr<GameSettings> _settings;
    std::unique_ptr<Progress> _progress;
    // The mixer outlives the scene and the music, whose voices play through it.
    std::unique_ptr<AudioMixer> _mixer;
    std::unique_ptr<MixerBuses> _buses;
    std::unique_ptr<GameMusic> _music;
    // The canvas and the scene hold GL objects of the window's context, so they are declared after it
    // and go before it.
    std::unique_ptr<Window> _window;
    std::unique_ptr<WindowControl> _window_control;
    std::unique_ptr<Canvas> _canvas;
    std::unique_ptr<SystemServices> _services;
    std::unique_ptr<App> _app;
    std::unique_ptr<ScriptPlayer> _player;
    FrameLoop _loop;
    RunReport _report;
    int _frame = 0;
    // The frame at which each script step came due, or -1 while it has not.
    std::vector<int> _due_frames;
    std::size_t _steps_due = 0;
    int _exit_code = EXIT_OK;
    // From the process's start to the end of its first frame; 0 before that frame.
    double _first_frame_ms = 0.0;
};

}  // namespace foldwick
