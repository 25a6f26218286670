#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/colour.h"
#include "platform/gfx/vec2.h"
#include "platform/signal.h"
#include "platform/ui/root.h"
#include "sim/mimble.h"

namespace foldwick {
class LevelSim;
class PlayInfo;
}  // namespace foldwick

namespace foldwick::ui {
class Button;
class Control;
class Label;
class Panel;
class Row;
}  // namespace foldwick::ui

namespace foldwick {

// The in-mission heads-up display: a top bar with the title and the statistics, a
// bottom bar with the controls and the skill buttons, and the texts over the play
// field. It decides nothing: controls emit signals, the mission controller acts on
// them and calls `refresh` every frame. Laid out in HUD units (screen pixels / ui scale).
class Hud {
public:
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

    // Follows a new viewport size in screen pixels.
    void set_viewport(Vec2 pixels);
    // Binds the HUD to `sim` at each level load and after each rewind; an empty `title` takes the level's.
    void setup(const LevelSim& sim, std::string title = {}, std::vector<std::string> hints = {},
               bool can_demo = false, bool demo = false);
    // Follows the bound simulation: texts and enabled states; nothing before the first `setup`.
    void refresh(bool paused, float speed);
    // Advances tooltips and notices by `seconds` of real time and measures the frame rate.
    void update(float seconds);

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
    // Sets the magnification from HUD units to screen pixels and lays out again.
    void set_ui_scale(float value);
    // The magnification from HUD units to screen pixels.
    float ui_scale() const { return _ui_scale; }
    // Top bar height in screen pixels.
    float top_bar_height() const { return TOP_BAR_HEIGHT * _ui_scale; }
    // Bottom bar height in screen pixels.
    float bottom_bar_height() const { return BOTTOM_BAR_HEIGHT * _ui_scale; }
    // Shows the outcome of the finished `sim`, the demo's wording when `demo`; stays until the next `setup`.
    void show_result(const LevelSim& sim, bool demo);
    // Whether the result shows.
    bool result_open() const;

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
    // The control button named by its first text ("Menu", "−", "+", "−5 s", "Pauza", "Krok", "1×",
    // "Znovu", "Odpálit vše", "sound"), or null.
    ui::Button* control(std::string_view name) const;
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
    void build_result(ui::Control& layer);
    ui::Label& add_tab(ui::Row& row, std::string text, float font_size, Colour colour);
    ui::Button& add_control(ui::Row& row, std::string_view name, std::string text, Vec2 size,
                            std::string_view tooltip, Signal<>& emits, std::string_view icon_name = {});
    void add_skill_button(Skill skill, int hotkey);
    void rebuild_skill_buttons();
    void fit();

    ui::Root _root;
    PlayInfo* _info = nullptr;
    const LevelSim* _sim = nullptr;
    float _ui_scale = 1.0f;
    ui::Label* _title = nullptr;
    ui::Control* _fps_tab = nullptr;
    ui::Label* _fps = nullptr;
    ui::Label* _stats = nullptr;
    ui::Label* _release_rate = nullptr;
    std::map<std::string, ui::Button*, std::less<>> _controls;
    ui::Row* _skill_row = nullptr;
    std::map<int, SkillParts> _skills;
    std::vector<int> _visible_skills;
    int _selected_skill = -1;
    ui::Panel* _result = nullptr;
    ui::Label* _result_title = nullptr;
    ui::Label* _result_body = nullptr;
    std::vector<std::string> _hints;
    bool _can_demo = false;
    bool _demo = false;
    float _fps_seconds = 0.0f;
    int _fps_frames = 0;
    float _measured_fps = 0.0f;
};

}  // namespace foldwick
