#pragma once

#include <memory>
#include <string>

#include "main/game_scene.h"
#include "platform/core/signal.h"
#include "platform/gfx/vec2.h"
#include "ui/menu_screens.h"
#include "view/game_audio.h"
#include "view/game_music.h"

namespace foldwick {

class AudioBuses;
class AudioMixer;
class Canvas;
class GameSettings;
class Log;
class MenuBackdrop;
class Progress;
class SystemServices;
class WindowControl;

// The running game: the menus over their living backdrop, and at most one mission at a time, started
// from the menus and left back to them. It handles the keys and the system's requests outside missions,
// saves the settings when the window closes or the game goes to the background, and resets the progress.
class App {
public:
    // What the shell works with; the settings and the progress must outlive it.
    struct Setup {
        GameSettings& settings;
        Progress& progress;
        // Draws the menus' backdrop and the missions on paper; needs a current GL context.
        bool paper = true;
        bool touch_mode = false;
        WindowControl* window_control = nullptr;
        AudioBuses* audio_buses = nullptr;
        SystemServices* services = nullptr;
        // The mixer the sounds play through; none keeps them silent.
        AudioMixer* mixer = nullptr;
        // No voice ever starts, as in a run without a window.
        bool silent = false;
        // The music player shared with every mission; the shell makes a silent one when none is given.
        GameMusic* music = nullptr;
    };

    // The shell on the main menu, with the settings applied.
    App(Log& log, Setup setup);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts campaign mission `index` (0 to 23), restoring its suspended attempt when `resume`; a bad index
    // or a running mission ignores it.
    void start_mission(int index, bool resume = false);
    // Starts the playground when it is open and no mission runs.
    void start_playground();
    // Starts the level `scene` (a campaign resource or a level file), opening with its briefing card when
    // `briefing`; false when it cannot be read.
    bool start_level(const std::string& scene, bool resume, bool briefing = true);

    // Follows a new viewport size in screen pixels.
    void set_viewport(Vec2 pixels);
    // Routes one input event to the running mission or to the menus; true when used.
    bool handle_input(const InputEvent& event);
    // One frame of `delta` real seconds.
    void update(double delta);
    // Draws the mission, or the backdrop and the menus over it.
    void draw(Canvas& canvas);

    // The running mission's scene, or null in the menus.
    GameScene* mission() { return _mission.get(); }
    // The menus.
    MenuScreens& menu() { return _menu; }
    // The interface on show: the running mission's HUD, or the menus'.
    ui::Root& root() { return _mission != nullptr ? _mission->hud().root() : _menu.root(); }
    // The menus' current screen, or "mission" while one runs.
    std::string screen() const;
    // The running mission's campaign index, -1 for the playground or a level file; meaningless in the menus.
    int mission_index() const;
    // The menus' backdrop; null without the paper look and before the first update.
    MenuBackdrop* backdrop() { return _backdrop.get(); }
    // The music player shared with every mission.
    GameMusic& music() { return *_music; }

    // The game is to end: the settings are saved.
    Signal<> quit_requested;
    // A mission scene was made; it starts right after.
    Signal<GameScene&> mission_created;
    // The menu played a sound.
    Signal<std::string> sound_played;

private:
    void finish_start_up();
    void apply_settings();
    void leave_mission(const std::string& target);
    void reset_progress();
    void quit();
    bool handle_menu_input(const InputEvent& event);

    Log& _log;
    Setup _setup;
    std::unique_ptr<MenuBackdrop> _backdrop;
    GameAudio _menu_audio;
    std::unique_ptr<GameMusic> _own_music;
    GameMusic* _music;
    MenuScreens _menu;
    std::unique_ptr<GameScene> _mission;
    Vec2 _viewport;
    // A mission asked to leave during its own update; it goes after that update.
    std::string _leave_target;
    bool _leaving = false;
    bool _has_drawn = false;
    bool _started_up = false;
};

}  // namespace foldwick
