#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_tools/level_definition.h"
#include "platform/gfx/vec2.h"
#include "platform/signal.h"
#include "platform/window/input_event.h"
#include "platform/window/window.h"
#include "sim/level_sim.h"
#include "sim/skill_rules.h"
#include "view/game_audio.h"

namespace foldwick {

class AudioBuses;
class GameMusic;
class GameSettings;
class Hud;
class Log;
class Progress;
class WindowControl;
struct PlainWorld;

// The controller of one running mission: loads the level into a simulation, ticks it in real time with
// three speeds, pause and single steps, keeps snapshots for a five-second rewind, answers the HUD, the
// keys and the mouse, records the result and feeds the presentation, the HUD and the sound every frame.
// The HUD and the world belong to the mission scene and must outlive the controller.
class Game {
public:
    // The speed cycle: normal, fast forward, slow motion.
    static constexpr std::array<float, 3> SPEEDS = {1.0f, 3.0f, 0.5f};
    // How far one rewind goes back, and the spacing of snapshots.
    static constexpr int REWIND_TICKS = 85;
    // Snapshots held at most.
    static constexpr int MAX_SNAPSHOTS = 12;
    // Ticks run in one frame at most; a slower frame drops the rest.
    static constexpr int MAX_TICKS_PER_FRAME = 8;
    // Seconds of simulated time per tick.
    static constexpr double TICK_SECONDS = 1.0 / 17.0;

    // The level to play: a campaign resource ("levels/level_01") or a level file.
    std::string level_scene = "levels/level_01";
    // Player settings; a default not tied to a file when none is given before `start`.
    GameSettings* settings = nullptr;
    // Progress store; a default not tied to a file when none is given before `start`.
    Progress* progress = nullptr;
    // The music player shared with the menus; made by `start` when none is given.
    GameMusic* music = nullptr;
    // Tries to resume the suspended mission at the first load.
    bool resume_suspended = false;
    // Where the settings go when applied; none leaves the mixer and the window alone.
    AudioBuses* audio_buses = nullptr;
    // Where the window settings go; none leaves the window alone.
    WindowControl* window_control = nullptr;

    // The player asked to leave: "levels" or "main_menu".
    Signal<std::string> leave_requested;
    // The mouse cursor should take another shape.
    Signal<Window::Cursor> cursor_changed;

    // A controller driving `hud` and `world`, warning in `log`.
    Game(Hud& hud, PlainWorld& world, Log& log);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Binds settings, HUD and sound, applies the settings and loads the level; false when it cannot be read.
    bool start();
    // One frame of `delta` real seconds: ticks, events, pointer feedback, HUD and the result.
    void update(double delta);
    // Routes one input event: the HUD first, then the keys and the mouse; true when something used it.
    bool handle_input(const InputEvent& event);

    // The mouse position converted to logic pixels.
    Vec2 mouse_logic_position() const;
    // A screen point in logic pixels, through the inverse of the world's transform.
    Vec2 logic_position(Vec2 screen_point) const;
    // Where a logic point is shown on screen.
    Vec2 screen_position(Vec2 logic_point) const;

    // Flips pause, with its sound.
    void toggle_pause();
    // Steps to the next speed of the cycle.
    void toggle_speed();
    // One tick while paused and nothing else is going on.
    void step();
    // Goes back REWIND_TICKS by replaying the log from a snapshot; warns and changes nothing when it fails.
    void rewind();
    // Starts the level again from its first tick.
    void restart();
    // Sets off the nuke unless the mission is over or a nuke already runs.
    void request_nuke();
    // Selects `skill` (-1 for none); a player's change of selection is heard.
    void select_skill(int skill, bool by_player = true);
    // Assigns the selected skill to the mimble at a screen point, or explains the refusal.
    void assign_at(Vec2 screen_point);
    // Changes the release rate by `delta`, with a tick when the simulation takes it.
    void change_release_rate(int delta);
    // Mutes or unmutes and saves the settings.
    void toggle_sound();

    // The running simulation; null when the level could not be loaded.
    const LevelSim* sim() const { return _sim.get(); }
    // The level as loaded.
    const LevelDefinition& level() const { return _level; }
    // The loaded level's id.
    const std::string& mission_id() const { return _mission_id; }
    // Whether the simulation waits.
    bool paused() const { return _paused; }
    // The current speed, one of SPEEDS.
    float speed() const { return SPEEDS[_speed_index]; }
    // Simulated time not yet ticked, in seconds.
    double accumulator() const { return _accumulator; }
    // The selected skill, -1 for none.
    int selected_skill() const { return _selected_skill; }
    // Whether the result was handed to the HUD.
    bool result_shown() const { return _result_shown; }
    // The ticks of the snapshots held, oldest first.
    std::vector<int> snapshot_ticks() const;
    // The sound-effects player.
    GameAudio& audio() { return _audio; }
    // The result record of the finished mission; empty before.
    const nlohmann::ordered_json& result_info() const { return _result_info; }

private:
    void apply_settings();
    bool load_level();
    std::unique_ptr<LevelSim> fresh_sim() const;
    void restore_suspended();
    void bind_presentation();
    void advance();
    void run_ticks(double delta);
    void pointer_feedback();
    void finish_if_over();
    nlohmann::ordered_json record_result();
    void rebuild_from(std::unique_ptr<LevelSim> rewound);
    std::unique_ptr<LevelSim> replay_to(int target);
    void suspend_if_running();
    void leave(const std::string& target);
    bool route_unconsumed(const InputEvent& event);
    bool handle_key(const InputEvent& event);
    bool handle_system(const InputEvent& event);
    void connect_hud();
    std::string display_title() const;
    void refuse(const Mimble& target);
    void show_refusal(SkillRules::Refusal refusal, Skill skill, const Mimble* mimble);
    template <typename... Args>
    void listen(Signal<Args...>& signal, typename Signal<Args...>::Slot slot);

    Hud& _hud;
    PlainWorld& _world;
    Log& _log;
    GameAudio _audio;
    std::unique_ptr<GameSettings> _own_settings;
    std::unique_ptr<Progress> _own_progress;
    std::unique_ptr<GameMusic> _own_music;
    // Undoes every connection made to the HUD and the settings, which outlive the controller.
    std::vector<std::function<void()>> _disconnects;

    LevelDefinition _level;
    std::unique_ptr<LevelSim> _sim;
    std::vector<LevelSim> _snapshots;
    std::string _mission_id;
    int _selected_skill = -1;
    bool _paused = false;
    std::size_t _speed_index = 0;
    double _accumulator = 0.0;
    bool _result_shown = false;
    bool _resumed = false;
    nlohmann::ordered_json _result_info;
    Vec2 _mouse;
    Window::Cursor _cursor = Window::Cursor::ARROW;
};

}  // namespace foldwick
