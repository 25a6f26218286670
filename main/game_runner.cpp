/*
 * Sets up one run of the game, drives it frame by frame and reports on it afterwards. Preparation
 * reads the script, then the stores, window, audio and shell, since each later part is built on
 * the earlier ones. In a frame, script steps are first marked with the current frame number, input
 * steps play before the shell updates, and screenshot and quit steps act once the picture is
 * drawn. Real and scripted events enter the shell through the same handler. Errors during the loop
 * set the exit code and ask the loop to end, so the report is still written.
 */
#include "main/game_runner.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <sstream>

#include "main/app.h"
#include "main/device_profile.h"
#include "main/game_scene.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "main/save_migration.h"
#include "main/script_player.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/mixer_buses.h"
#include "platform/core/packaged_data.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/window/platform_system_services.h"
#include "platform/window/platform_window_control.h"
#include "platform/window/process_age.h"
#include "platform/window/window.h"
#include "ui/paper_ui.h"
#include "ui/play_info.h"
#include "view/game_music.h"

namespace foldwick {

namespace {

using Kind = ScriptStep::Kind;

// The icon the window shows; the desktop's launcher takes the other sizes.
constexpr std::string_view WINDOW_ICON = "assets/icons/foldwick_64.png";

}  // namespace

GameRunner::GameRunner(GameOptions options) : _options(std::move(options)) {}

// Defined here, where the headers above complete the types that the header only declares; the
// unique pointers need complete types to delete what they own.
GameRunner::~GameRunner() = default;

int GameRunner::run() {
    // A run that fails here returns before the loop and before the report, so it writes no report
    // file.
    if (const int failed = prepare(); failed != EXIT_OK) return failed;
    // With a fixed delta the game's time no longer depends on the clock, so the loop need not hold
    // frames to real time.
    _loop.set_paced(!_options.fixed_delta.has_value());
    _loop.on_input([this](const InputEvent& event) { handle_event(event); });
    _loop.on_frame([this](double delta) { run_frame(delta); });
    _loop.on_draw([this] { draw_frame(); });
    _loop.run(*_window);
    // A lost report turns only a successful run into a failed one; an exit code set during the
    // loop is kept because it tells the earlier cause.
    if (!write_report() && _exit_code == EXIT_OK) _exit_code = EXIT_FAILED;
    return _exit_code;
}

// The script is checked first, so a bad one ends the run before the data folder is touched or a
// window opens. The stores must exist before connect_app, which dereferences them.
int GameRunner::prepare() {
    if (!_options.script.empty()) {
        InputScript::Loaded loaded = InputScript::load(_options.script);
        if (!loaded.script) {
            std::cerr << loaded.error << "\n";
            return EXIT_BAD_INPUT;
        }
        _script = std::move(loaded.script);
        // One entry per step, at the same index as in the script. Frames count from 0, so -1
        // matches no frame and a step that is not yet due cannot be played.
        _due_frames.assign(_script->steps().size(), -1);
    }
    // Refused here because a headless run has no canvas, and take_screenshots would pass over the
    // step without a word.
    if (_options.headless && _script && _script->takes_screenshots()) {
        std::cerr << "Snímek obrazovky nelze pořídit bez okna (--headless).\n";
        return EXIT_BAD_INPUT;
    }
    load_stores();
    if (!open_window()) return EXIT_FAILED;
    open_audio();
    connect_app();
    // The level starts after connect_app, so that the mission_created handler is already connected
    // and the first mission gets its cursor, sound and notice connections.
    if (!_options.level.empty() && !_app->start_level(_options.level, true, _options.briefing)) {
        std::cerr << "Level nelze načíst: " << _options.level << "\n";
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

// Each of the three ways out leaves both stores set: unbound defaults when the folder cannot be
// used, unbound copies when another game holds it, and stores bound to their files otherwise.
void GameRunner::load_stores() {
    const DataDir data = DataDir::locate(_options.arguments, DataDir::read_environment());
    const bool touch_mode = DeviceProfile::touch_mode(_options.arguments);
    if (data.path().empty() || !data.create()) {
        _log.warning("Složku s daty nelze použít; nastavení ani postup se neuloží.");
        // Built without a path, so GameSettings::save returns OK and writes nothing.
        _settings = std::make_unique<GameSettings>(touch_mode, &_log);
        _progress = std::make_unique<Progress>();
        return;
    }
    // Claimed before anything is migrated or loaded, because the answer decides whether this run
    // may write into the folder.
    _data_lock = DataDirLock::claim(data.path());
    // Only the player's own folder is carried over from older builds, never one given on the command line.
    if (!data.is_overridden() && !_data_lock.taken_by_another()) SaveMigration::run(data);
    if (_data_lock.taken_by_another()) {
        load_stores_without_saving(data, touch_mode);
        return;
    }
    _settings = GameSettings::load_from(data.file(GameSettings::PATH), touch_mode, &_log);
    _progress = std::make_unique<Progress>(Progress::load_from(data.file(Progress::PATH)));
    // Connected only for stores bound to files. The warnings object is declared before both
    // stores, so it is destroyed after them.
    _settings->report_saves_to(_save_warnings);
    _progress->report_saves_to(_save_warnings);
}

// Another running game saves into the folder: this one plays with what is stored there, bound to no
// file, so that the two never write over each other.
void GameRunner::load_stores_without_saving(const DataDir& data, bool touch_mode) {
    // Kept in a member because neither the menu nor a mission exists yet; connect_app and
    // connect_mission show it later.
    _data_notice = DataDirLock::in_use_text(data.path());
    _log.warning(_data_notice);
    _settings = std::make_unique<GameSettings>(touch_mode, &_log);
    // The values travel through a dictionary because load_from binds its result to the path. Only
    // the temporary object knows the file; the settings kept here have an empty path and so cannot
    // save over it.
    _settings->from_dict(
        GameSettings::load_from(data.file(GameSettings::PATH), touch_mode, &_log)->to_dict());
    _progress = std::make_unique<Progress>();
    _progress->from_dict(Progress::load_from(data.file(Progress::PATH)).to_dict());
}

bool GameRunner::open_window() {
    Window::Options options;
    options.size = _options.window;
    options.headless = _options.headless;
    // Waiting for the display's refresh would slow a fixed-delta run without changing how far the
    // game's time moves.
    options.vsync = !_options.fixed_delta.has_value();
    _window = Window::open(options);
    // A missing display is an error only when a window was asked for; a headless run goes on
    // without one.
    if (!_options.headless && !_window->has_display()) {
        std::cerr << "Okno s OpenGL 3.3 nelze otevřít. Bez okna hraje jen skript (--headless --script).\n";
        return false;
    }
    // The size asked for may still be more than this driver draws.
    if (_window->has_display()) resize_window(_window->size());
    // Stays null without a display. Drawing and screenshots test for that, so the rest of the
    // frame runs the same either way.
    if (_window->has_display()) _canvas = std::make_unique<Canvas>();
    // The icon is optional: if it does not load, the window opens without it and the run goes on.
    if (const std::optional<Image> icon = Image::load(PaperUi::asset_path(WINDOW_ICON)))
        _window->set_icon(*icon);
    _window_control = std::make_unique<PlatformWindowControl>(*_window);
    return true;
}

// A run without a window plays no sound; one without a device plays on in silence.
void GameRunner::open_audio() {
    _mixer = std::make_unique<AudioMixer>(!_options.headless);
    // Silence is worth a warning only when sound was wanted; a headless run asks for a silent
    // mixer.
    if (_mixer->is_silent() && !_options.headless)
        _log.warning("Zvukové zařízení nelze otevřít; hra poběží bez zvuku.");
    _mixer->ensure_buses();
    _buses = std::make_unique<MixerBuses>(*_mixer);
    // A headless run still gets a music object, so the frame update and the report can use it
    // without a null check.
    _music = _options.headless ? std::make_unique<GameMusic>()
                               : std::make_unique<GameMusic>(*_mixer, _log, PackagedData::root());
}

void GameRunner::connect_app() {
    // The paper look needs GL; a run without a window shows the plain one.
    const bool paper = !_options.plain && _window->has_display();
    _services = std::make_unique<PlatformSystemServices>(*_window);
    // The shell is handed references and raw pointers to objects this runner owns. They are
    // declared before the shell in the class and so are destroyed after it; keep that order when
    // adding another.
    _app = std::make_unique<App>(_log, App::Setup{.settings = *_settings,
                                                  .progress = *_progress,
                                                  .paper = paper,
                                                  .touch_mode = DeviceProfile::touch_mode(_options.arguments),
                                                  .window_control = _window_control.get(),
                                                  .audio_buses = _buses.get(),
                                                  .services = _services.get(),
                                                  .mixer = _mixer.get(),
                                                  .silent = _options.headless,
                                                  .music = _music.get()});
    // The player gets functions instead of pointers because the current mission changes during a
    // run and may be null; each call looks it up afresh.
    _player = std::make_unique<ScriptPlayer>([this] { return _app->mission(); },
                                             [this]() -> ui::Root& { return _app->root(); },
                                             [this](const InputEvent& event) { handle_event(event); },
                                             [this](PixelSize size) {
                                                 resize_window(size);
                                                 // The viewport takes the drawable's size, not the
                                                 // requested one: resize_window may have reduced it,
                                                 // and at a pixel ratio of 2 a window of 1280x720
                                                 // units draws into 2560x1440 pixels.
                                                 set_viewport(_window->drawable_size());
                                             });
    const PixelSize pixels = _window->drawable_size();
    set_viewport(pixels);
    _app->quit_requested.connect([this] { _loop.request_quit(); });
    _app->sound_played.connect([this](const std::string& sound) { _report.add_sound(sound); });
    _app->mission_created.connect([this](GameScene& scene) { connect_mission(scene); });
    _save_warnings.notice_due.connect([this](const std::string& text) {
        // A save can fail in the menus or during a mission, so the notice goes to the HUD while a
        // mission exists and to the menu otherwise.
        if (GameScene* mission = _app->mission()) {
            mission->hud().info().show_notice(text);
        } else {
            _app->menu().show_notice(text);
        }
    });
    _app->menu().show_notice(_data_notice);
}

// Runs for each mission created, since every scene owns a new controller whose signals have no
// listeners yet. Mission sounds join the shell's own sounds in the same report.
void GameRunner::connect_mission(GameScene& scene) {
    Game& game = scene.game();
    game.cursor_changed.connect([this](Game::Cursor cursor) {
        _window->set_cursor(cursor == Game::Cursor::CROSS ? Window::Cursor::CROSS : Window::Cursor::ARROW);
    });
    game.audio().started.connect([this](const std::string& sound) { _report.add_sound(sound); });
    if (!_data_notice.empty()) scene.hud().info().show_notice(_data_notice);
}

void GameRunner::handle_event(const InputEvent& event) {
    // The shell sees a close request before the loop is asked to quit, so it can still react to
    // it.
    _app->handle_input(event);
    if (event.type == InputEvent::Type::CLOSE_REQUEST) _loop.request_quit();
}

void GameRunner::run_frame(double delta) {
    if (_script) {
        // Marking must come before playing, because play_input_steps picks the steps whose due
        // frame equals the current one.
        mark_due_steps();
        play_input_steps();
    }
    // One delta serves the shell, the music and the mixer, so they stay in step. With a fixed
    // delta of 0.05, twenty frames advance them by one second however long they really took.
    const double frame_delta = _options.fixed_delta.value_or(delta);
    _app->update(frame_delta);
    _music->update(frame_delta);
    _mixer->update(frame_delta);
}

// Positional sounds are placed on the same screen the scene draws.
void GameRunner::set_viewport(PixelSize pixels) {
    _app->set_viewport({static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
    _mixer->set_viewport(pixels.width, pixels.height);
}

void GameRunner::draw_frame() {
    if (_canvas != nullptr) {
        // Read anew each frame, so a changed window size takes effect at the next drawing.
        const PixelSize pixels = _window->drawable_size();
        _canvas->begin_frame(pixels.width, pixels.height);
        _app->draw(*_canvas);
        _canvas->flush();
    }
    // Measured before the screenshots, so reading back pixels and writing PNG files does not count
    // as frame time.
    _report.add_frame((_loop.now() - _loop.frame_start()) * 1000.0);
    // Placed between flush and end_frame: the drawing has been submitted and the canvas' frame is
    // still open for reading.
    if (_script) take_screenshots();
    if (_canvas != nullptr) _canvas->end_frame();
    if (_frame == 0) _first_frame_ms = ProcessAge::seconds() * 1000.0;
    // Both conditions are needed. If the last frame is 120 and a tick step comes due at frame 200,
    // the run lasts to 200; if it came due at 90, the run still goes on to 120.
    if (_script && _steps_due == _due_frames.size() && _frame >= _script->last_frame()) _loop.request_quit();
    // Advanced last, so that marking, input, screenshots and the end test of one frame share the
    // same number.
    ++_frame;
}

// A step timed by a tick waits for every step written above it, so that a later mission's ticks are
// not taken for the one before it.
void GameRunner::mark_due_steps() {
    const std::vector<ScriptStep>& steps = _script->steps();
    bool follows_waiting_step = false;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        // A step keeps the first frame it came due at; marking it again would replay it and count
        // it twice in _steps_due.
        if (_due_frames[index] >= 0) continue;
        if (is_due(steps[index], follows_waiting_step)) {
            _due_frames[index] = _frame;
            ++_steps_due;
        } else if (steps[index].waits_for_tick()) {
            // A waiting tick step holds back the tick steps below it, while frame steps still come
            // due at their own frame. With steps for tick 50, frame 10 and tick 20, a pass at
            // frame 10 and tick 30 marks only the middle one.
            follows_waiting_step = true;
        }
    }
}

bool GameRunner::is_due(const ScriptStep& step, bool follows_waiting_step) {
    // Equality is enough because this runs once per frame and the frame number grows by one.
    if (!step.waits_for_tick()) return step.frame == _frame;
    if (follows_waiting_step) return false;
    GameScene* mission = _app->mission();
    const LevelSim* sim = mission != nullptr ? mission->game().sim() : nullptr;
    // Tests for reached, not equal, because one frame may advance several ticks: a step for tick
    // 100 comes due when the count goes from 98 to 101.
    if (sim != nullptr && sim->tick_count() >= step.tick) return true;
    // Past the last frame step nothing but the script could start or move a mission on.
    const bool never = sim != nullptr ? sim->finished() : _frame >= _script->last_frame();
    // The quit test keeps the error to one message when several steps wait in vain, and keeps a
    // run that is already ending from being called a script error.
    if (never && !_loop.is_quit_requested()) {
        std::ostringstream text;
        text << "Skript: krok čeká na tik " << step.tick << ", ale ";
        if (sim != nullptr) {
            text << "mise skončila na tiku " << sim->tick_count() << ".";
        } else {
            text << "žádná mise neběží.";
        }
        stop_with_script_error(text.str());
    }
    return false;
}

void GameRunner::play_input_steps() {
    const std::vector<ScriptStep>& steps = _script->steps();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        // Steps due in the same frame play in the order they are written. Screenshot and quit
        // steps wait for take_screenshots, after drawing.
        if (_due_frames[index] != _frame || !ScriptPlayer::is_input(steps[index])) continue;
        if (!_player->play(steps[index])) {
            stop_with_script_error(_player->error());
            // The frame's remaining inputs are dropped, since they may depend on the one that
            // failed.
            return;
        }
    }
}

// Keeps the drawable inside the driver's largest viewport, past which drawing fails inside the driver.
void GameRunner::resize_window(PixelSize size) {
    // The limit is in drawable pixels but the size is in window units, so the limit is divided by
    // the pixel ratio. With a limit of 4096 and a ratio of 2, a side of 2560 becomes 2048 and a
    // side of 720 stays. A limit of 0 leaves the side as asked. Each side is cut separately, so
    // the proportions may change.
    const PixelSize largest = _window->graphics().largest_viewport;
    const float ratio = std::max(_window->pixel_ratio(), 1.0f);
    const auto fitted = [ratio](int side, int largest_side) {
        return largest_side > 0 ? std::min(side, static_cast<int>(static_cast<float>(largest_side) / ratio))
                                : side;
    };
    const PixelSize fitting{fitted(size.width, largest.width), fitted(size.height, largest.height)};
    if (fitting != _window->size()) _window->set_size(fitting);
}

void GameRunner::take_screenshots() {
    const std::vector<ScriptStep>& steps = _script->steps();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const ScriptStep& step = steps[index];
        if (_due_frames[index] != _frame) continue;
        // Quitting is only requested, so a screenshot listed after it for the same frame is still
        // taken.
        if (step.kind == Kind::QUIT) _loop.request_quit();
        if (step.kind != Kind::SCREENSHOT || _canvas == nullptr) continue;
        if (!_canvas->read_pixels().write_png(step.screenshot)) {
            std::cerr << "Snímek nelze zapsat: " << step.screenshot << "\n";
            // A failed write does not stop the script; the exit code carries the failure to the
            // end of the run.
            _exit_code = EXIT_FAILED;
        }
    }
}

void GameRunner::stop_with_script_error(const std::string& text) {
    std::cerr << text << "\n";
    _exit_code = EXIT_BAD_INPUT;
    _loop.request_quit();
}

bool GameRunner::write_report() const {
    if (_options.report.empty()) return true;
    // An open that fails is not tested here: the stream stays in its failed state, the write does
    // nothing and the test after closing catches it.
    std::ofstream file(_options.report, std::ios::binary | std::ios::trunc);
    file << report_json().dump(2) << "\n";
    // The bytes leave the buffer only here; a full disk shows at this flush, not before.
    file.close();
    if (!file.fail()) return true;
    std::cerr << "Souhrn nelze zapsat: " << _options.report << "\n";
    return false;
}

nlohmann::ordered_json GameRunner::report_json() const {
    GameScene* mission = _app->mission();
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    if (mission != nullptr) {
        extra = mission->game().presentation_report();
        extra["minimap"] = mission->game().minimap_report();
        // Update replaces entries of the same name, so the flow report wins over the
        // presentation's and the minimap's.
        extra.update(mission->game().flow_report());
    }
    extra["audio"] = _mixer->is_silent() ? "silent" : "device";
    extra["music"] = _music->playing_track();
    // Without a mission the report gets a null simulation, and the mission entry below is null
    // too.
    nlohmann::ordered_json report =
        _report.to_json(mission != nullptr ? mission->game().sim() : nullptr, extra);
    report["screen"] = _app->screen();
    report["mission"] = mission != nullptr ? nlohmann::ordered_json(_app->mission_index()) : nullptr;
    report["first_frame_ms"] = _first_frame_ms;
    return report;
}

}  // namespace foldwick
