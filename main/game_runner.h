#pragma once

#include <memory>
#include <optional>
#include <string>

#include "main/game_options.h"
#include "main/input_script.h"
#include "main/run_report.h"
#include "platform/gfx/vec2.h"
#include "platform/window/frame_loop.h"
#include "platform/window/standard_error_log.h"

namespace foldwick {

class Canvas;
class GameScene;
class GameSettings;
class Progress;
class Window;
class WindowControl;

// The game executable's run: opens the window, loads settings and progress from the data directory,
// plays one mission in the plain mission scene until the player closes the window or leaves, plays a
// script through the same input path when given one, and writes the report.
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
    bool open_window();
    void connect_scene();
    void handle_event(const InputEvent& event);
    void run_frame(double delta);
    void draw_frame();
    void play_input_steps();
    bool play_input_step(const ScriptStep& step);
    void take_screenshots();
    void move_pointer(Vec2 to);
    void press(InputEvent::Button button, bool pressed);
    void stop_with_script_error(const std::string& text);
    bool write_report() const;

    GameOptions _options;
    StandardErrorLog _log;
    std::optional<InputScript> _script;
    std::unique_ptr<GameSettings> _settings;
    std::unique_ptr<Progress> _progress;
    // The canvas and the scene hold GL objects of the window's context, so they are declared after it
    // and go before it.
    std::unique_ptr<Window> _window;
    std::unique_ptr<WindowControl> _window_control;
    std::unique_ptr<Canvas> _canvas;
    std::unique_ptr<GameScene> _scene;
    FrameLoop _loop;
    RunReport _report;
    int _frame = 0;
    std::size_t _next_step = 0;
    Vec2 _pointer;
    int _exit_code = EXIT_OK;
};

}  // namespace foldwick
