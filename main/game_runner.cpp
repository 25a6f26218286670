#include "main/game_runner.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "main/data_dir.h"
#include "main/device_profile.h"
#include "main/game_scene.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "platform/gfx/canvas.h"
#include "platform/window/platform_window_control.h"
#include "platform/window/window.h"

namespace foldwick {

namespace {

using Kind = ScriptStep::Kind;

bool is_input(Kind kind) { return kind != Kind::SCREENSHOT && kind != Kind::QUIT; }

}  // namespace

GameRunner::GameRunner(GameOptions options) : _options(std::move(options)) {}

GameRunner::~GameRunner() = default;

int GameRunner::run() {
    if (const int failed = prepare(); failed != EXIT_OK) return failed;
    _loop.set_paced(!_options.fixed_delta.has_value());
    _loop.on_input([this](const InputEvent& event) { handle_event(event); });
    _loop.on_frame([this](double delta) { run_frame(delta); });
    _loop.on_draw([this] { draw_frame(); });
    _loop.run(*_window);
    if (!write_report() && _exit_code == EXIT_OK) _exit_code = EXIT_FAILED;
    return _exit_code;
}

int GameRunner::prepare() {
    if (!_options.script.empty()) {
        InputScript::Loaded loaded = InputScript::load(_options.script);
        if (!loaded.script) {
            std::cerr << loaded.error << "\n";
            return EXIT_BAD_INPUT;
        }
        _script = std::move(loaded.script);
    }
    if (_options.headless && _script && _script->takes_screenshots()) {
        std::cerr << "Snímek obrazovky nelze pořídit bez okna (--headless).\n";
        return EXIT_BAD_INPUT;
    }
    load_stores();
    if (!open_window()) return EXIT_FAILED;
    connect_scene();
    if (!_scene->game().start()) {
        std::cerr << "Level nelze načíst: " << _scene->game().level_scene << "\n";
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

void GameRunner::load_stores() {
    const DataDir data = DataDir::locate(_options.arguments, DataDir::read_environment());
    const bool touch_mode = DeviceProfile::touch_mode(_options.arguments);
    if (data.path().empty() || !data.create()) {
        _log.warning("Složku s daty nelze použít; nastavení ani postup se neuloží.");
        _settings = std::make_unique<GameSettings>(touch_mode, &_log);
        _progress = std::make_unique<Progress>();
        return;
    }
    _settings = GameSettings::load_from(data.file(GameSettings::PATH), touch_mode, &_log);
    _progress = std::make_unique<Progress>(Progress::load_from(data.file(Progress::PATH)));
}

bool GameRunner::open_window() {
    Window::Options options;
    options.size = _options.window;
    options.headless = _options.headless;
    options.vsync = !_options.fixed_delta.has_value();
    _window = Window::open(options);
    if (!_options.headless && !_window->has_display()) {
        std::cerr << "Okno s OpenGL 3.3 nelze otevřít. Bez okna hraje jen skript (--headless --script).\n";
        return false;
    }
    if (_window->has_display()) _canvas = std::make_unique<Canvas>();
    _window_control = std::make_unique<PlatformWindowControl>(*_window);
    return true;
}

void GameRunner::connect_scene() {
    _scene = std::make_unique<GameScene>(_log);
    const PixelSize pixels = _window->drawable_size();
    _scene->set_viewport({static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
    Game& game = _scene->game();
    if (!_options.level.empty()) game.level_scene = _options.level;
    game.settings = _settings.get();
    game.progress = _progress.get();
    game.window_control = _window_control.get();
    // Standing alone, the scene picks up the mission a closed window left off.
    game.resume_suspended = true;
    game.cursor_changed.connect([this](Window::Cursor cursor) { _window->set_cursor(cursor); });
    game.audio().started.connect([this](const std::string& sound) { _report.add_sound(sound); });
    game.leave_requested.connect([this](const std::string&) { _loop.request_quit(); });
}

void GameRunner::handle_event(const InputEvent& event) {
    _scene->handle_input(event);
    if (event.type == InputEvent::Type::CLOSE_REQUEST) _loop.request_quit();
}

void GameRunner::run_frame(double delta) {
    if (_script) play_input_steps();
    _scene->update(_options.fixed_delta.value_or(delta));
}

void GameRunner::draw_frame() {
    if (_canvas != nullptr) {
        const PixelSize pixels = _window->drawable_size();
        _canvas->begin_frame(pixels.width, pixels.height);
        _scene->draw(*_canvas);
        _canvas->flush();
    }
    _report.add_frame((_loop.now() - _loop.frame_start()) * 1000.0);
    if (_script) take_screenshots();
    if (_canvas != nullptr) _canvas->end_frame();
    if (_script && _frame >= _script->last_frame()) _loop.request_quit();
    ++_frame;
}

void GameRunner::play_input_steps() {
    for (const ScriptStep& step : _script->steps()) {
        if (step.frame != _frame || !is_input(step.kind)) continue;
        if (!play_input_step(step)) return;
    }
}

bool GameRunner::play_input_step(const ScriptStep& step) {
    switch (step.kind) {
        case Kind::KEY:
        case Kind::KEY_DOWN:
        case Kind::KEY_UP: {
            InputEvent key;
            key.key = step.key;
            for (const bool pressed : {true, false}) {
                if ((pressed && step.kind == Kind::KEY_UP) || (!pressed && step.kind == Kind::KEY_DOWN))
                    continue;
                key.pressed = pressed;
                handle_event(key);
            }
            return true;
        }
        case Kind::CLICK:
            move_pointer(step.from);
            press(step.button, true);
            press(step.button, false);
            return true;
        case Kind::CLICK_MIMBLE: {
            const LevelSim* sim = _scene->game().sim();
            const auto& mimbles = sim->mimbles();
            const auto found = std::find_if(mimbles.begin(), mimbles.end(), [&step](const Mimble& mimble) {
                return mimble.id == step.mimble;
            });
            if (found == mimbles.end()) {
                stop_with_script_error("Skript: mimbl " + std::to_string(step.mimble) + " neexistuje.");
                return false;
            }
            move_pointer(_scene->game().screen_position(
                {static_cast<float>(found->x) + 0.5f, static_cast<float>(found->y) - 5.0f}));
            press(InputEvent::Button::LEFT, true);
            press(InputEvent::Button::LEFT, false);
            return true;
        }
        case Kind::DRAG:
            move_pointer(step.from);
            press(step.button, true);
            move_pointer(step.to);
            press(step.button, false);
            return true;
        case Kind::WHEEL: {
            InputEvent wheel;
            wheel.type = InputEvent::Type::MOUSE_WHEEL;
            wheel.steps_y = step.wheel;
            wheel.x = _pointer.x;
            wheel.y = _pointer.y;
            handle_event(wheel);
            return true;
        }
        case Kind::RESIZE: {
            _window->set_size(step.size);
            const PixelSize pixels = _window->drawable_size();
            _scene->set_viewport({static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
            return true;
        }
        default:
            return true;
    }
}

void GameRunner::take_screenshots() {
    for (const ScriptStep& step : _script->steps()) {
        if (step.frame != _frame) continue;
        if (step.kind == Kind::QUIT) _loop.request_quit();
        if (step.kind != Kind::SCREENSHOT || _canvas == nullptr) continue;
        if (!_canvas->read_pixels().write_png(step.screenshot)) {
            std::cerr << "Snímek nelze zapsat: " << step.screenshot << "\n";
            _exit_code = EXIT_FAILED;
        }
    }
}

void GameRunner::move_pointer(Vec2 to) {
    InputEvent motion;
    motion.type = InputEvent::Type::MOUSE_MOTION;
    motion.x = to.x;
    motion.y = to.y;
    motion.dx = to.x - _pointer.x;
    motion.dy = to.y - _pointer.y;
    _pointer = to;
    handle_event(motion);
}

void GameRunner::press(InputEvent::Button button, bool pressed) {
    InputEvent click;
    click.type = InputEvent::Type::MOUSE_BUTTON;
    click.button = button;
    click.pressed = pressed;
    click.x = _pointer.x;
    click.y = _pointer.y;
    handle_event(click);
}

void GameRunner::stop_with_script_error(const std::string& text) {
    std::cerr << text << "\n";
    _exit_code = EXIT_BAD_INPUT;
    _loop.request_quit();
}

bool GameRunner::write_report() const {
    if (_options.report.empty()) return true;
    std::ofstream file(_options.report, std::ios::binary | std::ios::trunc);
    file << _report.to_json(_scene->game().sim()).dump(2) << "\n";
    if (file) return true;
    std::cerr << "Souhrn nelze zapsat: " << _options.report << "\n";
    return false;
}

}  // namespace foldwick
