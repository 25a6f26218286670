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
#include "main/demo_playback.h"
#include "main/mission_input.h"
#include "main/mission_timeline.h"
#include "main/mission_touch.h"
#include "platform/core/input_event.h"
#include "platform/core/signal.h"
#include "platform/gfx/float_rect.h"
#include "platform/gfx/vec2.h"
#include "sim/level_sim.h"
#include "sim/skill_rules.h"
#include "view/game_audio.h"

namespace foldwick {

class AudioBuses;
class AudioMixer;
class GameMusic;
class GameSettings;
class Hud;
class Log;
class MissionPresentation;
class Progress;
class WindowControl;

// The controller of one running mission: loads the level into a simulation, ticks it in real time with
// three speeds, pause and single steps, rewinds it through its timeline, answers the HUD, the keys and
// the mouse (routed by its input), records the result and feeds the presentation, the HUD and the sound
// every frame. The HUD and the presentation belong to the mission scene and must outlive the controller.
class Game {
public:
    // The speed cycle: normal, fast forward, slow motion.
    static constexpr std::array<float, 3> SPEEDS = {1.0f, 3.0f, 0.5f};
    // Ticks run in one frame at most; a slower frame drops the rest.
    static constexpr int MAX_TICKS_PER_FRAME = 8;
    // Seconds of simulated time per tick.
    static constexpr double TICK_SECONDS = 1.0 / 17.0;

    // The mouse cursor's shapes; the window shows its own for each.
    enum class Cursor { ARROW, CROSS };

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
    // Opens a mission with its briefing card (never after a restart, a demo or a resume).
    bool show_briefing = false;
    // Where the settings go when applied; none leaves the mixer and the window alone.
    AudioBuses* audio_buses = nullptr;
    // The mixer the sound effects play through, outliving the controller; none keeps them silent.
    AudioMixer* mixer = nullptr;
    // Where the window settings go; none leaves the window alone.
    WindowControl* window_control = nullptr;

    // The player asked to leave: "levels" or "main_menu".
    Signal<std::string> leave_requested;
    // The mouse cursor should take another shape.
    Signal<Cursor> cursor_changed;

    // A controller driving `hud` and `presentation`, warning in `log`.
    Game(Hud& hud, MissionPresentation& presentation, Log& log);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Binds settings, HUD and sound, applies the settings and loads the level; false when it cannot be read.
    bool start();
    // One frame of `delta` real seconds: ticks, events, pointer feedback, HUD and the result.
    void update(double delta);
    // Routes one input event to the HUD, the mission's keys and clicks and the camera; true when used.
    bool handle_input(const InputEvent& event);
    // Gives a finger event to the touch gestures, unless the result shows or the press is on the minimap.
    void handle_touch(const InputEvent& event, Vec2 viewport);
    // Whether the view takes finger gestures; mouse events made from fingers are then left to them.
    bool has_touch_controls() const { return _touch != nullptr; }
    // Assigns the selected skill to the mimble a finger at a screen point means, or explains the refusal.
    void assign_by_touch(Vec2 screen_point);

    // The mouse position converted to logic pixels.
    Vec2 mouse_logic_position() const;
    // A screen point in logic pixels, through the presentation's camera.
    Vec2 logic_position(Vec2 screen_point) const;
    // Where a logic point is shown on screen.
    Vec2 screen_position(Vec2 logic_point) const;

    // Flips pause, with its sound.
    void toggle_pause();
    // Steps to the next speed of the cycle.
    void toggle_speed();
    // One tick while paused and nothing else is going on.
    void step();
    // Goes back `MissionTimeline::REWIND_TICKS`; a failed rewind changes nothing.
    void rewind();
    // Starts the level again from its first tick.
    void restart();
    // Sets off the nuke, or asks first when the settings say so; refused when the mission is over, a
    // nuke already runs, an overlay is open or a demo runs.
    void request_nuke();
    // Answers the question before the nuke and restores the pause from before it.
    void decide_nuke(bool confirmed);
    // Opens the pause menu unless the result shows or an overlay is open.
    void open_pause_menu();
    // A pause-menu or result action: "resume", "restart", "demo", "next", "levels" or "main_menu".
    void menu_action(const std::string& action);
    // Closes the briefing card, which starts the opening flight or the play.
    void close_briefing();
    // Ends a running opening flight; play starts when `start`.
    void end_flyover(bool start = true);
    // Selects `skill` (-1 for none); a player's change of selection is heard.
    void select_skill(int skill, bool by_player = true);
    // Assigns the selected skill to the mimble at a screen point, or explains the refusal.
    void assign_at(Vec2 screen_point);
    // Changes the release rate by `delta`, with a tick when the simulation takes it.
    void change_release_rate(int delta);
    // Mutes or unmutes and saves the settings.
    void toggle_sound();
    // Flips the presentation's stop-motion look, where it has one.
    void toggle_stop_motion();
    // Flips the presentation between its own look and the raw terrain channels, for checking levels.
    void toggle_debug_mask();
    // The application goes to the background: pauses, suspends a running mission and saves the settings.
    void enter_background();
    // The window is about to close: suspends a running mission and saves the settings.
    void prepare_to_close();
    // The system's back action: answers, closes or opens whatever is on top, the pause menu last.
    void go_back();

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
    // Whether the nuke question, the briefing, the opening flight or the pause menu is in the way of play.
    bool overlay_open() const;
    // What takes the input on top: "nuke", "briefing", "flyover", "settings", "pause", "result" or "".
    std::string overlay() const;
    // Whether the level's stored solution plays.
    bool demo_running() const { return _demo.running(); }
    // Whether the opening flight runs.
    bool flyover_running() const { return _flyover == Flyover::RUNNING; }
    // The ticks of the snapshots held, oldest first.
    std::vector<int> snapshot_ticks() const;
    // The sound-effects player.
    GameAudio& audio() { return _audio; }
    // The scenery theme of the loaded level.
    const std::string& theme() const { return _theme; }
    // {"presentation", "theme", "quality", "camera": {"focus": [x, y], "zoom": z}} for run reports.
    nlohmann::ordered_json presentation_report() const;
    // {"visible", "rect": [x, y, w, h] on screen, "view_rect": [x, y, w, h] in logic pixels} for run reports.
    nlohmann::ordered_json minimap_report();
    // The result record of the finished mission; empty before.
    const nlohmann::ordered_json& result_info() const { return _result_info; }
    // {"overlay", "demo", "paused", "result", "flyover"} for run reports; "result" is null before the end.
    nlohmann::ordered_json flow_report() const;

private:
    // How the opening flight went at this load.
    enum class Flyover { NONE, RUNNING, FINISHED, SKIPPED };

    void apply_settings();
    bool load_level(bool intro = true, bool demo = false);
    void close_overlays();
    void clear_touch();
    void follow_demo(const Mimble& mimble);
    void start_demo(bool wanted);
    void open_resumed_menu();
    void open_briefing();
    nlohmann::ordered_json briefing_data() const;
    void briefing_closed();
    void resume_play();
    void apply_demo_commands();
    void change_mission(int index);
    std::unique_ptr<LevelSim> fresh_sim() const;
    void restore_suspended();
    void bind_presentation();
    void advance();
    void run_ticks(double delta);
    float interpolation_alpha() const;
    void pointer_feedback();
    void update_minimap();
    std::optional<FloatRect> minimap_screen_rect();
    void focus_camera(Vec2 logic_point);
    bool tags_target(const Mimble* hovered, Vec2 pointer, bool finger_rests) const;
    bool pointer_in_play_field(Vec2 pointer) const;
    void show_target_tag(const Mimble& hovered, Vec2 pointer);
    void assign_to(const Mimble* target);
    std::optional<Skill> selected() const;
    void finish_if_over();
    nlohmann::ordered_json record_result();
    void rebuild_from(std::unique_ptr<LevelSim> rewound);
    void suspend_if_running();
    void leave(const std::string& target);
    void connect_hud();
    std::string display_title() const;
    void refuse(const Mimble& target, SkillRules::Refusal refusal);
    void show_refusal(SkillRules::Refusal refusal, Skill skill, const Mimble* mimble);
    template <typename... Args>
    void listen(Signal<Args...>& signal, typename Signal<Args...>::Slot slot);

    Hud& _hud;
    MissionPresentation& _presentation;
    Log& _log;
    GameAudio _audio;
    std::unique_ptr<GameSettings> _own_settings;
    std::unique_ptr<Progress> _own_progress;
    std::unique_ptr<GameMusic> _own_music;
    // Undoes every connection made to the HUD and the settings, which outlive the controller.
    std::vector<std::function<void()>> _disconnects;

    LevelDefinition _level;
    std::unique_ptr<LevelSim> _sim;
    MissionTimeline _timeline;
    MissionInput _input;
    std::unique_ptr<MissionTouch> _touch;
    std::string _mission_id;
    std::string _theme;
    int _selected_skill = -1;
    bool _paused = false;
    std::size_t _speed_index = 0;
    double _accumulator = 0.0;
    bool _result_shown = false;
    bool _resumed = false;
    bool _debug_mask = false;
    nlohmann::ordered_json _result_info;
    bool _paused_before_menu = false;
    bool _paused_before_nuke = false;
    Flyover _flyover = Flyover::NONE;
    DemoPlayback _demo;
    // Whether this mission's demo was watched since the mission was entered.
    bool _demo_seen = false;
    Cursor _cursor = Cursor::ARROW;
};

}  // namespace foldwick
