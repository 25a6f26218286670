/*
 * Switches between the menus and one running mission: input, updates and drawing go to the mission
 * while `_mission` is set and to the menus otherwise. Menu signals start missions, and a mission's
 * request to leave is noted in `_leaving` and carried out once the mission's own call has
 * returned. Settings changed during a mission are applied here when it ends. The backdrop and the
 * menu sounds are loaded late, after the menus have been drawn once.
 */
#include "main/app.h"

#include "main/campaign.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "platform/core/packaged_data.h"
#include "platform/gfx/canvas.h"
#include "view/menu_backdrop.h"

namespace foldwick {

// `_music` is taken from `_own_music` and members are initialised in the order the class declares
// them, so `_own_music` must stay declared before `_music`.
App::App(Log& log, Setup setup)
    : _log(log),
      _setup(setup),
      _menu_audio(log),
      _own_music(setup.music == nullptr ? std::make_unique<GameMusic>() : nullptr),
      _music(setup.music != nullptr ? setup.music : _own_music.get()),
      _menu(setup.settings, setup.progress, setup.touch_mode) {
    _menu_audio.silent = setup.silent;
    _setup.settings.changed.connect([this](const std::string&) {
        // A running mission has its own pointer to the settings; what is skipped here is caught up
        // by leave_mission().
        if (_mission == nullptr) apply_settings();
    });
    _menu_audio.started.connect([this](const std::string& sound) { sound_played.emit(sound); });
    _menu.services = _setup.services;
    _menu.play_requested.connect([this](int index, bool resume) { start_mission(index, resume); });
    _menu.playground_requested.connect([this] { start_playground(); });
    _menu.quit_requested.connect([this] { quit(); });
    _menu.reset_requested.connect([this] { reset_progress(); });
    _menu.clicked.connect([this] { _menu_audio.play_ui("click"); });
    apply_settings();
}

// Defined here because the header only declares MenuBackdrop, and destroying its unique_ptr needs
// the full type.
App::~App() = default;

// The scenery's pictures and the sounds take long to read and the scenery's shaders long to build, so the
// first frame shows the menus over the plain sky colour; the scenery comes with the next one, and the click
// is ready long before anyone can press.
void App::finish_start_up() {
    // Set before the early return below, so that a run without the paper look does not come back
    // here on each update.
    _started_up = true;
    if (_setup.mixer != nullptr)
        _menu_audio.enter(*_setup.mixer, PackagedData::root() / GameAudio::DATA_PATH);
    if (!_setup.paper) return;
    _backdrop = std::make_unique<MenuBackdrop>(_log);
    // The backdrop did not exist when earlier sizes and settings came in, so it is given the
    // current ones now.
    _backdrop->set_viewport(_viewport);
    _backdrop->set_quality(static_cast<int>(_setup.settings.quality()));
}

void App::start_mission(int index, bool resume) {
    // The range check must come before the lookup in SCENES, which is unchecked.
    if (index < 0 || index >= Campaign::count() || _mission != nullptr) return;
    const std::string scene(Campaign::SCENES[static_cast<std::size_t>(index)]);
    if (!start_level(scene, resume)) _log.warning("Level nelze načíst: " + scene);
}

void App::start_playground() {
    if (!_setup.progress.playground_unlocked(_setup.settings.unlock_all())) return;
    const std::string scene(Campaign::PLAYGROUND);
    if (!start_level(scene, false)) _log.warning("Level nelze načíst: " + scene);
}

// Sets the scene up completely before start(), which is when the level is loaded. The mission
// borrows the settings, the progress, the music and the mixer by pointer, so these must live
// longer than it does.
bool App::start_level(const std::string& scene, bool resume, bool briefing) {
    if (_mission != nullptr) return false;
    auto mission =
        std::make_unique<GameScene>(_log, _setup.paper ? GameScene::Look::PAPER : GameScene::Look::PLAIN);
    if (PaperWorld* world = mission->paper_world()) world->touch_mode = _setup.touch_mode;
    mission->set_viewport(_viewport);
    Game& game = mission->game();
    game.level_scene = scene;
    game.settings = &_setup.settings;
    game.progress = &_setup.progress;
    game.music = _music;
    game.mixer = _setup.mixer;
    game.audio().silent = _setup.silent;
    game.window_control = _setup.window_control;
    game.audio_buses = _setup.audio_buses;
    game.resume_suspended = resume;
    game.show_briefing = briefing;
    // The request can arrive while the mission is still running its own code. Destroying it here
    // would pull the object from under that call, so the wish is just stored for handle_input() or
    // update() to act on.
    game.leave_requested.connect([this](const std::string& target) {
        _leaving = true;
        _leave_target = target;
    });
    _menu.close_settings();
    // The mission is in place before the signal, so a listener that asks for mission() already
    // gets it, and can still adjust the scene before it starts.
    _mission = std::move(mission);
    mission_created.emit(*_mission);
    // On failure the scene is dropped, which brings the menus back.
    if (!_mission->game().start()) {
        _mission.reset();
        return false;
    }
    return true;
}

// The size is also stored, for a backdrop or a mission that is made later.
void App::set_viewport(Vec2 pixels) {
    _viewport = pixels;
    _menu.set_viewport(pixels);
    if (_backdrop != nullptr) _backdrop->set_viewport(pixels);
    if (_mission != nullptr) _mission->set_viewport(pixels);
}

bool App::handle_input(const InputEvent& event) {
    bool used = false;
    if (_mission != nullptr) {
        used = _mission->handle_input(event);
    } else {
        used = handle_menu_input(event);
    }
    if (event.type == InputEvent::Type::RESIZED)
        set_viewport({static_cast<float>(event.width), static_cast<float>(event.height)});
    // Comes last, since it destroys the mission that has just handled the event.
    if (_leaving) leave_mission(_leave_target);
    return used;
}

bool App::handle_menu_input(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::KEY:
            // Holding Escape down goes back one screen, not several, because repeats are ignored.
            // Other keys are reported as unused and do not reach the menus.
            if (event.key != Key::ESCAPE || !event.pressed || event.repeat) return false;
            return _menu.back();
        case InputEvent::Type::BACK:
            // Unlike Escape, the system's back request ends the game when the menus have nothing
            // to go back to.
            if (!_menu.back()) quit();
            return true;
        case InputEvent::Type::CLOSE_REQUEST:
        case InputEvent::Type::BACKGROUND:
            _setup.settings.save();
            // Reported as unused even though the settings were saved.
            return false;
        default:
            return _menu.root().handle_input(event);
    }
}

void App::update(double delta) {
    if (_mission != nullptr) {
        _mission->update(delta);
        if (_leaving) leave_mission(_leave_target);
        return;
    }
    // `_has_drawn` is set by a drawn menu frame, not by a mission's. If a mission starts before
    // that, the loading waits until the menus have been shown after it.
    if (_has_drawn && !_started_up) finish_start_up();
    if (_backdrop != nullptr) _backdrop->update(delta);
    _menu.root().update(static_cast<float>(delta));
}

void App::draw(Canvas& canvas) {
    if (_mission != nullptr) {
        _mission->draw(canvas);
        return;
    }
    if (_backdrop != nullptr) _backdrop->draw(canvas);
    _menu.root().draw(canvas);
    _has_drawn = true;
}

// The mission itself moves on to the next one, so its index is read from what it plays now.
int App::mission_index() const {
    return _mission != nullptr ? Campaign::index_of_scene(_mission->game().level_scene) : -1;
}

std::string App::screen() const { return _mission != nullptr ? "mission" : _menu.current_screen(); }

// Runs at construction, on a change in the menus and after a mission. Without audio buses or a
// window control that part is skipped.
void App::apply_settings() {
    if (_setup.audio_buses != nullptr) _setup.settings.apply_audio(*_setup.audio_buses);
    if (_setup.window_control != nullptr) _setup.settings.apply_window(*_setup.window_control);
    _menu.set_ui_scale(static_cast<float>(_setup.settings.ui_scale()));
    if (_backdrop != nullptr) _backdrop->set_quality(static_cast<int>(_setup.settings.quality()));
}

// `target` refers to `_leave_target`, a member of the shell, so it stays valid after the mission
// is destroyed.
void App::leave_mission(const std::string& target) {
    _leaving = false;
    if (_mission == nullptr) return;
    // The player is shared and outlives the mission, so its music would otherwise play on in the
    // menus.
    _music->stop_music();
    _mission.reset();
    apply_settings();
    if (target == "levels") {
        _menu.show_levels();
    } else {
        // Any target other than "levels" ends up on the main menu.
        _menu.show_main();
    }
}

void App::reset_progress() {
    _setup.progress.reset();
    _setup.progress.save();
    // The menus may still show the old progress until they are refreshed.
    _menu.refresh();
}

void App::quit() {
    // Saved before the signal, because a listener may end the game at once.
    _setup.settings.save();
    quit_requested.emit();
}

}  // namespace foldwick
