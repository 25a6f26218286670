#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/signal.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/vec2.h"
#include "platform/ui/root.h"
#include "sim/mimble.h"

namespace foldwick {
class BriefingCard;
class FlyoverHint;
class GameSettings;
class LevelSim;
class Minimap;
class NukeConfirmation;
class PauseMenu;
class PlayInfo;
class ResultScreen;
class SettingsPanel;
}  // namespace foldwick

namespace foldwick::ui {
class Button;
class Control;
class Label;
class Layer;
class Row;
}  // namespace foldwick::ui

namespace foldwick {

// The in-mission heads-up display: a top bar with the title and the statistics, a
// bottom bar with the controls and the skill buttons, the texts over the play field
// and, above them, the overlay layer. It decides nothing: controls emit signals, the
// mission controller acts on them and calls `refresh` every frame. Laid out in HUD
// units (screen pixels / ui scale).
//
// Each overlay is a class of its own that the HUD builds into the overlay layer, bottom
// to top in the order they stack (minimap, result, pause menu, flyover caption,
// briefing, nuke question); the HUD keeps a pointer to each and passes calls on.
class Hud {
public:
    // The buttons of the bottom bar's control row.
    enum class ControlId { MENU, RATE_DOWN, RATE_UP, REWIND, PAUSE, STEP, SPEED, RESTART, NUKE, SOUND };
    // How many control buttons there are.
    static constexpr std::size_t CONTROL_COUNT = 10;

    // Height of the top bar in HUD units.
    static constexpr float TOP_BAR_HEIGHT = 72.0f;
    // Height kept for the bottom bar in HUD units.
    static constexpr float BOTTOM_BAR_HEIGHT = 160.0f;
    // Widest skill button.
    static constexpr float SKILL_WIDTH = 132.0f;
    // Narrowest skill button; a narrow screen lets the row overflow instead.
    static constexpr float SKILL_MIN_WIDTH = 96.0f;
    // Gap between skill buttons.
    static constexpr float SKILL_GAP = 6.0f;
    // The smallest window, in screen pixels, that the bars are fitted to by lowering the scale; a
    // smaller one gets the scale of this one.
    static constexpr Vec2 SMALLEST_FITTED_WINDOW = {640.0f, 360.0f};
    // Icon name per skill, indexed by skill value.
    static constexpr std::array<std::string_view, SKILL_COUNT> SKILL_ICONS = {
        "climber", "floater", "bomber", "blocker", "builder", "basher", "miner", "digger",
    };
    // Tooltip per skill, indexed by skill value.
    static constexpr std::array<std::string_view, SKILL_COUNT> SKILL_TIPS = {
        "Trvale umožní lézt po stěnách. Pod stropem se otočí a spadne.",
        "Trvalý padák chrání před dlouhým pádem. Lze kombinovat s lezcem.",
        "Za 5 herních sekund vybuchne. Do té doby pokračuje v práci.",
        "Zastaví se a obrací ostatní mimbly.",
        "Postaví dvanáct stoupajících schodů.",
        "Razí vodorovný tunel. Ocel ho zastaví.",
        "Kope šikmo dolů. Ocel ho zastaví.",
        "Kope svisle dolů. Ocel ho zastaví.",
    };

    // Builds both bars and the play-field texts; nothing is bound until `setup`.
    Hud();
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // The interface root: route input to it, update and draw it.
    ui::Root& root() { return _root; }
    // The tag and notice texts over the play field.
    PlayInfo& info() { return *_info; }
    // The level overview below the top bar.
    Minimap& minimap() { return *_minimap; }

    // Follows a new viewport size in screen pixels.
    void set_viewport(Vec2 pixels);
    // Binds the HUD to `sim` at each level load and after each rewind; an empty `title` takes the level's.
    void setup(const LevelSim& sim, std::string title = {}, std::vector<std::string> hints = {},
               bool can_demo = false, bool demo = false);
    // Follows the bound simulation: texts and enabled states; nothing before the first `setup`.
    void refresh(bool paused, float speed);
    // Advances tooltips and notices by `seconds` of real time and measures the frame rate.
    void update(float seconds);

    // The top bar's row of tabs, as laid out.
    const ui::Control& top_bar() const { return *_top_bar; }
    // The bottom bar's panel, as laid out.
    const ui::Control& bottom_bar() const { return *_bottom_bar; }

    // The skills that have buttons, in button order.
    const std::vector<int>& visible_skills() const { return _visible_skills; }
    // Shows `skill`'s button pressed and the others not, emitting nothing; -1 shows none.
    void select_skill(int skill);
    // The selected skill, -1 for none.
    int selected_skill() const { return _selected_skill; }
    // Shows the sound button as on or off.
    void set_sound(bool enabled);
    // Shows or hides the frames-per-second tab.
    void show_fps(bool enabled);
    // Sets the player's magnification from HUD units to screen pixels and lays out again.
    void set_ui_scale(float value);
    // The magnification in use: the player's, lowered while the bars at their widest would not fit the
    // window (or SMALLEST_FITTED_WINDOW when the window is smaller).
    float ui_scale() const { return _root.scale(); }
    // Top bar height in screen pixels.
    float top_bar_height() const { return TOP_BAR_HEIGHT * ui_scale(); }
    // Bottom bar height in screen pixels.
    float bottom_bar_height() const { return BOTTOM_BAR_HEIGHT * ui_scale(); }
    // Shows the outcome of the finished `sim` from its result record and hides the pause menu; stays
    // until the next `setup`.
    void show_result(const LevelSim& sim, const nlohmann::ordered_json& info);
    // Whether the result shows.
    bool result_open() const;
    // Shows the pause menu, titled for a resumed mission when `resumed`.
    void show_pause_menu(bool resumed = false);
    // Hides the pause menu.
    void close_pause_menu();
    // Whether the pause menu shows.
    bool pause_menu_open() const;
    // Shows the question before the nuke.
    void show_nuke_confirmation();
    // Hides the question before the nuke.
    void close_nuke_confirmation();
    // Whether the question before the nuke shows.
    bool confirmation_open() const;
    // Words the flyover caption for a touch screen or for a mouse and keys.
    void set_touch_mode(bool touch_mode);
    // The settings the pause menu's settings panel edits; they must outlive the HUD's use of them.
    void set_settings(GameSettings* settings) { _settings = settings; }
    // Opens the settings panel over everything else; nothing without settings or with one open.
    void open_settings();
    // Closes and discards the settings panel, if one is open.
    void close_settings();
    // Whether a settings panel is open.
    bool settings_open() const { return _settings_panel != nullptr; }
    // The open settings panel, or null.
    SettingsPanel* settings_panel() const { return _settings_panel; }

    // The card a mission opens with.
    BriefingCard& briefing() { return *_briefing; }
    // The caption over the opening flight.
    FlyoverHint& flyover() { return *_flyover; }
    // The pause menu.
    PauseMenu& pause_menu() { return *_pause_menu; }
    // The result screen.
    ResultScreen& result() { return *_result; }

    // The hints given to the last `setup`.
    const std::vector<std::string>& hints() const { return _hints; }
    // Whether the last `setup` said a demo is available.
    bool can_demo() const { return _can_demo; }
    // Whether the last `setup` said a demo is running.
    bool demo() const { return _demo; }

    // A skill button was pressed while enabled.
    Signal<int> skill_selected;
    // A pointer pressed a disabled skill button.
    Signal<int> skill_unavailable;
    // "−" asks for -1, "+" for +1.
    Signal<int> release_rate_step;
    // The pause button was pressed.
    Signal<> pause_pressed;
    // The speed button was pressed.
    Signal<> speed_pressed;
    // The step button was pressed.
    Signal<> step_pressed;
    // The rewind button was pressed.
    Signal<> rewind_pressed;
    // The restart button was pressed.
    Signal<> restart_pressed;
    // The nuke button was pressed.
    Signal<> nuke_requested;
    // The sound button was pressed.
    Signal<> sound_pressed;
    // The menu button was pressed.
    Signal<> menu_pressed;
    // The pause menu or the result screen asked for "resume", "restart", "demo", "next", "levels" or
    // "main_menu".
    Signal<std::string> menu_action;
    // The question before the nuke was answered: true sets it off.
    Signal<bool> nuke_decided;

    // The title shown.
    const std::string& title_text() const;
    // The statistics shown.
    const std::string& stats_text() const;
    // The release rate shown.
    const std::string& release_rate_text() const;
    // The frames-per-second text shown.
    const std::string& fps_text() const;
    // Whether the frames-per-second tab shows.
    bool fps_visible() const;
    // The result's title and text, one per line, while it shows.
    std::string result_text() const;
    // The control button `id`.
    ui::Button& control(ControlId id) const;
    // The button of `skill`, or null when it has none.
    ui::Button* skill_button(int skill) const;
    // The count label of `skill`'s button, or null.
    ui::Label* skill_count(int skill) const;
    // The caption label of `skill`'s button, or null.
    ui::Label* skill_caption(int skill) const;

private:
    struct SkillParts {
        ui::Button* button = nullptr;
        ui::Label* count = nullptr;
        ui::Label* caption = nullptr;
    };

    void build_top_bar(ui::Control& layer);
    void build_bottom_bar(ui::Control& layer);
    void build_overlays(ui::Control& layer);
    ui::Label& add_tab(ui::Row& row, std::string text, float font_size, Colour colour);
    ui::Button& add_control(ui::Row& row, ControlId id, std::string text, Vec2 size, std::string_view tooltip,
                            std::function<void()> action, std::string_view icon_name = {});
    void add_skill_button(Skill skill, int hotkey);
    void rebuild_skill_buttons();
    void fit();
    Vec2 widest_bars_size();
    float fitted_scale(Vec2 bars) const;
    void share_skill_width();
    void fit_overlays();

    ui::Root _root;
    PlayInfo* _info = nullptr;
    Minimap* _minimap = nullptr;
    const LevelSim* _sim = nullptr;
    Vec2 _viewport;
    float _ui_scale = 1.0f;
    ui::Control* _top_bar = nullptr;
    ui::Control* _bottom_bar = nullptr;
    ui::Label* _title = nullptr;
    ui::Control* _fps_tab = nullptr;
    ui::Label* _fps = nullptr;
    ui::Label* _stats = nullptr;
    ui::Label* _release_rate = nullptr;
    std::array<ui::Button*, CONTROL_COUNT> _controls{};
    ui::Row* _skill_row = nullptr;
    std::map<int, SkillParts> _skills;
    std::vector<int> _visible_skills;
    int _selected_skill = -1;
    ui::Layer* _overlays = nullptr;
    ResultScreen* _result = nullptr;
    PauseMenu* _pause_menu = nullptr;
    FlyoverHint* _flyover = nullptr;
    BriefingCard* _briefing = nullptr;
    NukeConfirmation* _nuke_confirmation = nullptr;
    SettingsPanel* _settings_panel = nullptr;
    GameSettings* _settings = nullptr;
    std::vector<std::string> _hints;
    bool _can_demo = false;
    bool _demo = false;
    float _fps_seconds = 0.0f;
    int _fps_frames = 0;
    float _measured_fps = 0.0f;
};

}  // namespace foldwick
