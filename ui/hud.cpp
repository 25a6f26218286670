/*
 * Builds the bars, the minimap, the tags and the overlays once, then follows a simulation it does
 * not own. setup() binds a mission and rebuilds the skill buttons, refresh() copies the
 * simulation's state into the controls, and update() advances animations and the frame-rate count.
 * Buttons change nothing in the game: they emit signals, and the result comes back through the
 * next refresh(). Layout runs through fit(), which chooses one scale from the widest the bars can
 * become, so texts that change during play do not resize the interface.
 */
#include "ui/hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <span>
#include <utility>

#include "platform/ui/button.h"
#include "platform/ui/column.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/layer.h"
#include "platform/ui/panel.h"
#include "platform/ui/row.h"
#include "platform/ui/texture_style_box.h"
#include "sim/level_sim.h"
#include "ui/briefing_card.h"
#include "ui/flyover_hint.h"
#include "ui/minimap.h"
#include "ui/nuke_confirmation.h"
#include "ui/paper_ui.h"
#include "ui/pause_menu.h"
#include "ui/play_info.h"
#include "ui/result_screen.h"
#include "ui/settings_panel.h"

namespace foldwick {
namespace {

using ui::Edges;
using Align = ui::Label::TextAlign;

constexpr float CONTROL_HEIGHT = 44.0f;
constexpr float SKILL_HEIGHT = 80.0f;
// Room under the bottom bar.
constexpr float BOTTOM_BAR_CLEARANCE = 10.0f;
// Gap between the control row and the skill row.
constexpr float BOTTOM_ROW_GAP = 6.0f;
// The bar's paper margins: above and below 2 units less than the look's 12, so that both rows fit the
// BOTTOM_BAR_HEIGHT - BOTTOM_BAR_CLEARANCE units the bar has.
constexpr Edges BOTTOM_BAR_MARGINS = {12.0f, 10.0f, 12.0f, 10.0f};
// Room kept free beside the skill row when sharing the width among the buttons.
constexpr float SKILL_ROW_MARGIN = 48.0f;
// Seconds of frames averaged into one frame-rate figure.
constexpr float FPS_WINDOW = 0.5f;
// Room beside the top bar's row and beside the bottom bar, on each side.
constexpr float TOP_BAR_INSET = 14.0f;
constexpr float BOTTOM_BAR_INSET = 12.0f;
// The frame rate whose text is the widest the tab is measured with.
constexpr int WIDEST_FPS = 999;

// The two-entry tables here are indexed by a bool: the first text is for false, the second for
// true.
constexpr std::array<std::string_view, 2> PAUSE_TEXTS = {"Pauza", "Pokračuj"};
constexpr std::array<std::string_view, 2> RESTART_TEXTS = {"Znovu", "Hrát sám"};
constexpr std::array<std::string_view, 2> NUKE_TEXTS = {"Odpálit vše", "Odpočet…"};
// speed_text composes the whole-number speeds itself, so this list has to name every text it can
// produce; a missing wider one would not be measured.
constexpr std::array<std::string_view, 3> SPEED_TEXTS = {"½×", "1×", "3×"};

// The texts a control shows as the mission goes on; the bars are measured with the widest.
struct ChangingTexts {
    Hud::ControlId control;
    std::span<const std::string_view> texts;
};
// A control whose text changes during a mission belongs in this list. One left out is measured
// with whatever it shows at the time, and the bar could later outgrow the window.
constexpr std::array<ChangingTexts, 4> CHANGING_TEXTS = {{
    {Hud::ControlId::PAUSE, PAUSE_TEXTS},
    {Hud::ControlId::SPEED, SPEED_TEXTS},
    {Hud::ControlId::RESTART, RESTART_TEXTS},
    {Hud::ControlId::NUKE, NUKE_TEXTS},
}};

// Formats through a fixed buffer: a result over 159 bytes is cut off, and characters such as "×"
// take more than one byte. The arguments go to snprintf as they are, so they must match the
// pattern and cannot be std::string.
template <typename... Args>
std::string formatted(const char* pattern, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Any speed below 1 shows as one half; others are rounded to a whole number, so 3.0 gives "3×".
std::string speed_text(float speed) {
    if (speed < 1.0f) return std::string(SPEED_TEXTS[0]);
    return formatted("%d×", static_cast<int>(std::lround(speed)));
}

// Shared by the live and the widest statistics so that both have the same layout. 125 seconds are
// shown as 2:05.
std::string stats_text(int out, int saved, int required, int waiting, int seconds) {
    return formatted("Venku %d     Doma %d / %d     Čeká %d     Čas %d:%02d", out, saved, required, waiting,
                     seconds / 60, seconds % 60);
}

std::string stats_for(const LevelSim& sim) {
    return stats_text(sim.mimbles_out(), sim.saved(), sim.spec().save_required, sim.mimbles_waiting(),
                      sim.time_left_seconds());
}

// Every figure at the largest `sim` can reach; the font's figures are all as wide, so no text is wider.
std::string widest_stats_for(const LevelSim& sim) {
    const LevelSpec& spec = sim.spec();
    return stats_text(spec.mimble_count, spec.mimble_count, spec.save_required, spec.mimble_count,
                      spec.time_limit_seconds);
}

// The text of `texts` that makes `button` widest; the button keeps the text it shows.
std::string widest_text(ui::Button& button, std::span<const std::string_view> texts) {
    const std::string shown = button.text();
    std::string widest = shown;
    // Starts below any real width, so the first text is taken even if it measures 0. With an empty
    // list the text already shown is returned.
    float widest_width = -1.0f;
    for (std::string_view text : texts) {
        button.set_text(std::string(text));
        // The new text counts in the button's size only after the sizes are brought up to date.
        button.update_min_sizes();
        if (button.combined_min_size().x <= widest_width) continue;
        widest_width = button.combined_min_size().x;
        widest = text;
    }
    button.set_text(shown);
    return widest;
}

// Changes texts and visibility for one measurement and puts them back when it goes.
class MeasuredLook {
public:
    MeasuredLook() = default;
    // A copy would run the same restoring steps a second time.
    MeasuredLook(const MeasuredLook&) = delete;
    MeasuredLook& operator=(const MeasuredLook&) = delete;
    ~MeasuredLook() {
        // Undone backwards, so a part changed twice ends as it began: after A, B, C the steps
        // restore B and then A.
        for (auto undo = _undo.rbegin(); undo != _undo.rend(); ++undo) (*undo)();
    }

    template <typename Part>
    void set_text(Part& part, std::string text) {
        // The old text is copied into the step before the new one is set. The part itself is held
        // by reference and must outlive this object.
        _undo.emplace_back([&part, shown = part.text()] { part.set_text(shown); });
        part.set_text(std::move(text));
    }

    void show(ui::Control& control) {
        _undo.emplace_back([&control, shown = control.is_visible()] { control.set_visible(shown); });
        control.set_visible(true);
    }

private:
    std::vector<std::function<void()>> _undo;
};

// A pointer-transparent part of a button, placed by offsets from its anchors.
template <typename T>
T& overlay_part(ui::Control& parent, std::unique_ptr<T> part, Edges anchors, Edges offsets) {
    part->set_pointer_filter(ui::PointerFilter::IGNORE);
    part->place(anchors, offsets);
    return parent.add(std::move(part));
}

}  // namespace

// Creation order sets both stacking and dependencies. The overlays come last to lie above the
// bars, the map and the tags; set_sound needs the sound button, and fit() reads the bars, the
// minimap, the pause menu and the briefing, so neither may move up.
Hud::Hud() {
    ui::Control& content = _root.content();
    content.set_theme(PaperUi::theme());
    content.set_pointer_filter(ui::PointerFilter::PASS);
    build_top_bar(content);
    build_bottom_bar(content);
    _minimap = &content.make<Minimap>(TOP_BAR_HEIGHT);
    // Above the minimap: a tag near the map's corner must stay readable.
    _info = &content.make<PlayInfo>(TOP_BAR_HEIGHT, BOTTOM_BAR_HEIGHT);
    build_overlays(content);
    set_sound(true);
    fit();
}

Hud::~Hud() = default;

void Hud::build_top_bar(ui::Control& layer) {
    auto& row = layer.make<ui::Row>(14.0f);
    _top_bar = &row;
    row.set_pointer_filter(ui::PointerFilter::IGNORE);
    row.place({0, 0, 1, 0}, {TOP_BAR_INSET, 10.0f, -TOP_BAR_INSET, TOP_BAR_HEIGHT - 6.0f});
    _title = &add_tab(row, "", 26.0f, PaperUi::INK);
    _fps = &add_tab(row, "", 20.0f, PaperUi::INK_DIM);
    // The label's panel is kept as well, because hiding the label alone would leave an empty paper
    // tab.
    _fps_tab = _fps->parent();
    _fps_tab->set_visible(false);
    row.add(PaperUi::spacer());
    _stats = &add_tab(row, "", 21.0f, PaperUi::INK);
}

// Puts a label on a paper tab and returns the label; its panel can be reached as the label's
// parent.
ui::Label& Hud::add_tab(ui::Row& row, std::string text, float font_size, Colour colour) {
    auto& tab = row.make<ui::Panel>();
    tab.set_style(PaperUi::paper("label", 12.0f));
    tab.set_pointer_filter(ui::PointerFilter::IGNORE);
    auto& label = tab.add(PaperUi::label(std::move(text), font_size, colour));
    label.set_text_align(Align::START, Align::CENTRE);
    return label;
}

// Builds the control row above the skill row. The skill row stays empty until setup() knows which
// skills the mission offers.
void Hud::build_bottom_bar(ui::Control& layer) {
    auto& bar = layer.make<ui::Panel>();
    _bottom_bar = &bar;
    bar.place({0, 1, 1, 1}, {BOTTOM_BAR_INSET, -BOTTOM_BAR_HEIGHT, -BOTTOM_BAR_INSET, -BOTTOM_BAR_CLEARANCE});
    bar.set_grow(ui::Control::Grow::END, ui::Control::Grow::BEGIN);
    auto paper = PaperUi::paper("toolbar", 0.0f);
    paper->set_content_margins(BOTTOM_BAR_MARGINS);
    bar.set_style(std::move(paper));
    auto& rows = bar.make<ui::Column>(BOTTOM_ROW_GAP);
    auto& controls = rows.make<ui::Row>();
    controls.set_pointer_filter(ui::PointerFilter::IGNORE);

    add_control(
        controls, ControlId::MENU, "Menu", {112, CONTROL_HEIGHT}, "Pauza a menu: nastavení, výběr misí (Esc)",
        [this] { menu_pressed.emit(); }, "menu");
    controls.add(PaperUi::spacer());
    // Full ink: the light text colours vanish on the toolbar paper, and the dim ink reads too faintly.
    controls.add(PaperUi::label("Vypouštění", 17.0f, PaperUi::INK))
        .set_text_align(Align::START, Align::CENTRE);
    add_control(controls, ControlId::RATE_DOWN, "−", {40, CONTROL_HEIGHT}, "",
                [this] { release_rate_step.emit(-1); });
    _release_rate = &controls.add(PaperUi::label("50", 24.0f, PaperUi::INK));
    // A minimum width keeps the buttons on either side from shifting when the number of digits
    // changes.
    _release_rate->set_min_size({42, 0});
    _release_rate->set_text_align(Align::CENTRE, Align::CENTRE);
    add_control(controls, ControlId::RATE_UP, "+", {40, CONTROL_HEIGHT}, "",
                [this] { release_rate_step.emit(1); });
    controls.add(PaperUi::spacer());
    add_control(controls, ControlId::REWIND, "−5 s", {60, CONTROL_HEIGHT},
                "Přetočí hru o 5 sekund zpět (Backspace)", [this] { rewind_pressed.emit(); });
    add_control(controls, ControlId::PAUSE, "Pauza", {88, CONTROL_HEIGHT},
                "Zastaví čas; dovednosti jde přidělovat i v pauze (mezerník)",
                [this] { pause_pressed.emit(); });
    // Hidden until refresh() sees a paused, unfinished game. widest_bars_size counts it in all the
    // same, so its appearance does not change the scale.
    add_control(controls, ControlId::STEP, "Krok", {60, CONTROL_HEIGHT},
                "Posune pozastavenou hru o jeden tik (tečka)", [this] { step_pressed.emit(); })
        .set_visible(false);
    add_control(controls, ControlId::SPEED, "1×", {52, CONTROL_HEIGHT}, "Rychlost 1× → 3× → ½× (F)",
                [this] { speed_pressed.emit(); });
    add_control(controls, ControlId::RESTART, "Znovu", {80, CONTROL_HEIGHT}, "",
                [this] { restart_pressed.emit(); });
    // Emits a request, not the act itself; the decision arrives separately through `nuke_decided`.
    add_control(controls, ControlId::NUKE, "Odpálit vše", {120, CONTROL_HEIGHT},
                "Zavře líheň a spustí postupné odpočty bomb (N).", [this] { nuke_requested.emit(); });
    add_control(
        controls, ControlId::SOUND, "", {52, CONTROL_HEIGHT}, "", [this] { sound_pressed.emit(); },
        "sound_on");

    _skill_row = &rows.make<ui::Row>(SKILL_GAP);
    _skill_row->set_alignment(ui::Align::CENTRE);
    _skill_row->set_vertical({.expand = true});
    _skill_row->set_pointer_filter(ui::PointerFilter::IGNORE);
}

// Adds a button to the row and files it under its id. control() dereferences that entry unchecked,
// so each ControlId must be added here before it is asked for.
ui::Button& Hud::add_control(ui::Row& row, ControlId id, std::string text, Vec2 size,
                             std::string_view tooltip, std::function<void()> action,
                             std::string_view icon_name) {
    auto& button = row.add(PaperUi::button(std::move(text), size, icon_name));
    button.set_tooltip(std::string(tooltip));
    button.pressed.connect(std::move(action));
    _controls[static_cast<std::size_t>(id)] = &button;
    return button;
}

// Later overlays lie above earlier ones, so the confirmation covers the briefing and the menus.
// The settings panel is added on demand and therefore comes on top of them all.
void Hud::build_overlays(ui::Control& layer) {
    _overlays = &layer.make<ui::Layer>();
    _overlays->set_pointer_filter(ui::PointerFilter::IGNORE);
    _result = &_overlays->make<ResultScreen>();
    _result->action.connect([this](const std::string& action) { menu_action.emit(action); });
    // Playing again from the result screen takes the same route as the restart button in the bar.
    _result->again_pressed.connect([this] { restart_pressed.emit(); });
    _pause_menu = &_overlays->make<PauseMenu>();
    _pause_menu->action.connect([this](const std::string& action) { menu_action.emit(action); });
    _pause_menu->settings_pressed.connect([this] { open_settings(); });
    _flyover = &_overlays->make<FlyoverHint>();
    _briefing = &_overlays->make<BriefingCard>();
    _nuke_confirmation = &_overlays->make<NukeConfirmation>();
    _nuke_confirmation->decided.connect([this](bool confirmed) { nuke_decided.emit(confirmed); });
}

// The root gets the size before fit() runs, since the skill widths and the overlays are worked out
// from the root's size.
void Hud::set_viewport(Vec2 pixels) {
    _viewport = pixels;
    _root.set_viewport(pixels);
    fit();
}

// Binds the HUD to a mission. The simulation is kept by address and read by later refreshes, so it
// must stay alive until another setup() replaces it. The skill buttons are rebuilt before fit()
// because their number decides how wide the bar has to be.
void Hud::setup(const LevelSim& sim, std::string title, std::vector<std::string> hints, bool can_demo,
                bool demo) {
    _sim = &sim;
    _minimap->setup(sim);
    _result->set_visible(false);
    close_pause_menu();
    // An empty title falls back to the one in the level. It has to be set before the pause menu
    // is, which copies it from the label.
    _title->set_text(title.empty() ? sim.spec().title : std::move(title));
    _hints = std::move(hints);
    _can_demo = can_demo;
    _demo = demo;
    // No demonstration is offered from within one.
    _pause_menu->setup(_title->text(), _hints, can_demo && !demo);
    ui::Button& restart = control(ControlId::RESTART);
    restart.set_text(std::string(RESTART_TEXTS[demo]));
    restart.set_tooltip(demo ? "Ukončí ukázku a spustí misi znovu (R)" : "Začne misi znovu (R)");
    rebuild_skill_buttons();
    fit();
    // Fills in the first figures as for a running game at normal speed.
    refresh(false, 1.0f);
}

// Replaces the skill row. `_skills` holds pointers to the row's buttons and is cleared together
// with them; the flush keeps old buttons out of the next measurement.
void Hud::rebuild_skill_buttons() {
    _skill_row->destroy_children();
    _skill_row->flush_destroyed();
    _skills.clear();
    _visible_skills.clear();
    _selected_skill = -1;
    for (Skill skill : SKILL_ORDER) {
        // Decided once per mission: a skill that starts at zero gets no button, while one used up
        // later keeps its button, disabled by refresh().
        if (_sim->skills().count(skill) <= 0) continue;
        // Hotkeys count the buttons without gaps. If the first three skills in SKILL_ORDER have 5,
        // 0 and 2 pieces, the first gets 1 and the third gets 2; hotkey n matches
        // `_visible_skills[n - 1]`.
        add_skill_button(skill, static_cast<int>(_visible_skills.size()) + 1);
        _visible_skills.push_back(static_cast<int>(skill));
    }
}

// Composes a button from an icon, a count and a caption laid over it, and files the parts under
// the skill's number for refresh(), select_skill() and the layout.
void Hud::add_skill_button(Skill skill, int hotkey) {
    const int value = static_cast<int>(skill);
    auto& button = _skill_row->add(PaperUi::button("", {SKILL_WIDTH, SKILL_HEIGHT}));
    button.set_toggle(true);
    button.set_tooltip(std::string(SKILL_TIPS[value]));
    // The overlaid parts ignore the pointer, so a click on the icon or on a text still reaches the
    // button.
    overlay_part(button, std::make_unique<ui::ImageView>(PaperUi::icon(SKILL_ICONS[value])),
                 {0.5f, 0, 0.5f, 0}, {-30.0f, 4.0f, 26.0f, 54.0f});
    auto& count = overlay_part(button, PaperUi::label("0", 22.0f, PaperUi::INK), {1, 0, 1, 0},
                               {-44.0f, 22.0f, -10.0f, 52.0f});
    count.set_text_align(Align::END, Align::CENTRE);
    auto& caption = overlay_part(
        button,
        PaperUi::label(formatted("%d · %s", hotkey, SKILL_NAMES[value].data()), 15.0f, PaperUi::INK_DIM),
        {0, 1, 1, 1}, {2.0f, -26.0f, -2.0f, -4.0f});
    caption.set_text_align(Align::CENTRE, Align::CENTRE);
    caption.set_clip(true);
    button.pressed.connect([this, value] { skill_selected.emit(value); });
    // Listens to the raw press, so that a click on a disabled button can be answered with
    // `skill_unavailable`. The button is captured by reference, which is sound because the handler
    // belongs to that same button.
    button.pointer_pressed.connect([this, value, &button](ui::PointerButton) {
        if (button.is_disabled()) skill_unavailable.emit(value);
    });
    _skills[value] = {&button, &count, &caption};
}

// Copies the simulation's state into the texts and the enabled states; pause and speed are passed
// in because they are not read from the simulation. Before the first setup() it does nothing.
void Hud::refresh(bool paused, float speed) {
    if (_sim == nullptr) return;
    const LevelSim& sim = *_sim;
    _stats->set_text(stats_for(sim));
    _release_rate->set_text(std::to_string(sim.release_rate()));
    for (auto& [skill, parts] : _skills) {
        parts.count->set_text(std::to_string(sim.skills().count(static_cast<Skill>(skill))));
    }
    control(ControlId::PAUSE).set_text(std::string(PAUSE_TEXTS[paused]));
    control(ControlId::STEP).set_visible(paused && !sim.finished());
    // Nothing can be rewound at tick 0, and a demonstration or a finished mission is not to be
    // altered.
    control(ControlId::REWIND).set_disabled(sim.finished() || sim.tick_count() == 0 || _demo);
    control(ControlId::SPEED).set_text(speed_text(speed));
    ui::Button& nuke = control(ControlId::NUKE);
    nuke.set_disabled(sim.finished() || sim.nuking() || _demo);
    nuke.set_text(std::string(NUKE_TEXTS[sim.nuking()]));
    for (auto& [skill, parts] : _skills) {
        // Run again on every refresh, so a button comes back to life when its count rises above
        // zero.
        parts.button->set_disabled(sim.finished() || sim.skills().count(static_cast<Skill>(skill)) <= 0);
    }
    if (_fps_tab->is_visible())
        _fps->set_text(formatted("%d FPS", static_cast<int>(std::lround(_measured_fps))));
}

// Advances the interface and averages the frame rate. Frames are counted until at least FPS_WINDOW
// seconds have passed: 32 frames of 1/64 s make 0.5 s and give 64. The figure reaches the screen
// with the next refresh().
void Hud::update(float seconds) {
    _root.update(seconds);
    _info->update(seconds);
    _minimap->update(seconds);
    _fps_seconds += seconds;
    ++_fps_frames;
    if (_fps_seconds < FPS_WINDOW) return;
    _measured_fps = static_cast<float>(_fps_frames) / _fps_seconds;
    _fps_seconds = 0.0f;
    _fps_frames = 0;
}

// Presses the matching button and releases the rest. A number without a button, such as -1,
// releases them all.
void Hud::select_skill(int skill) {
    _selected_skill = skill;
    for (auto& [value, parts] : _skills) parts.button->set_pressed(value == skill);
}

void Hud::set_sound(bool enabled) {
    ui::Button& sound = control(ControlId::SOUND);
    sound.set_icon(PaperUi::icon(enabled ? "sound_on" : "sound_off"));
    sound.set_tooltip(enabled ? "Zvuk je zapnutý (T)" : "Zvuk je vypnutý (T)");
}

// The tab counts in the top bar's width just while visible, so the scale has to be worked out
// again.
void Hud::show_fps(bool enabled) {
    _fps_tab->set_visible(enabled);
    fit();
}

// Stores the wish; fit() may settle on a smaller scale when the bars would not fit the window.
void Hud::set_ui_scale(float value) {
    _ui_scale = value;
    fit();
}

// Recomputes the layout in a fixed order: narrowest skill buttons, scale, minimap, then skill
// widths and overlays. The first step stops widths from an earlier fit from inflating the
// measurement, and the last two need the root's size in HUD units, which depends on the new scale.
void Hud::fit() {
    for (auto& [skill, parts] : _skills) parts.button->set_min_size({SKILL_MIN_WIDTH, SKILL_HEIGHT});
    _root.set_scale(fitted_scale(widest_bars_size()));
    // The map is set up again just when the scale really changed, and not before it has a
    // simulation.
    if (_minimap->ui_scale != ui_scale()) {
        _minimap->ui_scale = ui_scale();
        if (_minimap->sim() != nullptr) _minimap->setup(*_minimap->sim());
    }
    share_skill_width();
    fit_overlays();
}

// The bars at the widest this mission can make them, in HUD units: every control with its longest text,
// the step button shown, the statistics and the frame rate at their largest and the skill buttons at
// their narrowest. Measured once here, the scale stays put while the texts change during play.
Vec2 Hud::widest_bars_size() {
    // Restores the real texts and the step button on leaving, after the result has been worked
    // out.
    MeasuredLook widest;
    for (const ChangingTexts& changing : CHANGING_TEXTS) {
        ui::Button& button = control(changing.control);
        widest.set_text(button, widest_text(button, changing.texts));
    }
    widest.show(control(ControlId::STEP));
    if (_sim != nullptr) widest.set_text(*_stats, widest_stats_for(*_sim));
    widest.set_text(*_fps, formatted("%d FPS", WIDEST_FPS));
    // One pass after all the changes, so both bars are measured with everything at its widest.
    _root.content().update_min_sizes();
    const float top = _top_bar->combined_min_size().x + 2.0f * TOP_BAR_INSET;
    const float bottom = _bottom_bar->combined_min_size().x + 2.0f * BOTTOM_BAR_INSET;
    return {std::max(top, bottom), TOP_BAR_HEIGHT + BOTTOM_BAR_HEIGHT};
}

// Takes the smallest of the wished scale and the two that fit. For 1200 by 600 pixels, bars of
// 1000 by 200 units and a wish of 1.5, it compares 1.5, 1.2 and 3 and returns 1.2.
float Hud::fitted_scale(Vec2 bars) const {
    // Below SMALLEST_FITTED_WINDOW the scale stops shrinking, which also keeps an empty viewport
    // from making it zero.
    const float width = std::max(_viewport.x, SMALLEST_FITTED_WINDOW.x);
    const float height = std::max(_viewport.y, SMALLEST_FITTED_WINDOW.y);
    return std::min({_ui_scale, width / bars.x, height / bars.y});
}

void Hud::fit_overlays() {
    _pause_menu->fit(_root.size());
    _briefing->fit(_root.size());
    // The settings panel exists just while it is open, unlike the other two.
    if (_settings_panel != nullptr) _settings_panel->fit(_root.size());
}

// Divides the row among the buttons after taking off the margin and the gaps, one fewer than the
// buttons. With 805 units left for 8 buttons each gets 100.625, floored to 100 so that rounding
// cannot overfill the row, then held between SKILL_MIN_WIDTH and SKILL_WIDTH.
void Hud::share_skill_width() {
    // Without buttons the division below would be by zero.
    if (_skills.empty()) return;
    const float count = static_cast<float>(_skills.size());
    const float room = _root.size().x - SKILL_ROW_MARGIN - SKILL_GAP * (count - 1.0f);
    const float width = std::clamp(std::floor(room / count), SKILL_MIN_WIDTH, SKILL_WIDTH);
    for (auto& [skill, parts] : _skills) parts.button->set_min_size({width, SKILL_HEIGHT});
}

// The pause menu and its settings are closed first, so they cannot lie over the result.
void Hud::show_result(const LevelSim& sim, const nlohmann::ordered_json& info) {
    close_pause_menu();
    _result->show(sim, {info, _hints, _can_demo});
}

bool Hud::result_open() const { return _result->is_visible(); }

void Hud::show_pause_menu(bool resumed) { _pause_menu->open(resumed); }

// Closes the settings too, since they are opened from this menu and would otherwise stay on screen
// without it.
void Hud::close_pause_menu() {
    _pause_menu->set_visible(false);
    close_settings();
}

// Does nothing without settings to edit or when the panel is already open, so a second press
// cannot stack another one. The new panel is fitted at once, as fit() may not run again while it
// is open.
void Hud::open_settings() {
    if (_settings == nullptr || _settings_panel != nullptr) return;
    _settings_panel = &_overlays->make<SettingsPanel>(*_settings);
    _settings_panel->closed.connect([this] { close_settings(); });
    _settings_panel->fit(_root.size());
}

// The pointer is cleared together with the panel: it is what fit_overlays and open_settings test
// to learn whether a panel exists.
void Hud::close_settings() {
    if (_settings_panel == nullptr) return;
    _settings_panel->destroy();
    _settings_panel = nullptr;
}

bool Hud::pause_menu_open() const { return _pause_menu->is_visible(); }

void Hud::show_nuke_confirmation() { _nuke_confirmation->set_visible(true); }

void Hud::close_nuke_confirmation() { _nuke_confirmation->set_visible(false); }

bool Hud::confirmation_open() const { return _nuke_confirmation->is_visible(); }

void Hud::set_touch_mode(bool touch_mode) { _flyover->set_touch_mode(touch_mode); }

const std::string& Hud::title_text() const { return _title->text(); }

const std::string& Hud::stats_text() const { return _stats->text(); }

const std::string& Hud::release_rate_text() const { return _release_rate->text(); }

const std::string& Hud::fps_text() const { return _fps->text(); }

bool Hud::fps_visible() const { return _fps_tab->is_visible(); }

std::string Hud::result_text() const { return _result->text(); }

ui::Button& Hud::control(ControlId id) const { return *_controls[static_cast<std::size_t>(id)]; }

// Null for a skill this mission does not offer. The pointer holds until the next setup(), which
// destroys the buttons; the same goes for the count and the caption below.
ui::Button* Hud::skill_button(int skill) const {
    const auto found = _skills.find(skill);
    return found == _skills.end() ? nullptr : found->second.button;
}

ui::Label* Hud::skill_count(int skill) const {
    const auto found = _skills.find(skill);
    return found == _skills.end() ? nullptr : found->second.count;
}

ui::Label* Hud::skill_caption(int skill) const {
    const auto found = _skills.find(skill);
    return found == _skills.end() ? nullptr : found->second.caption;
}

}  // namespace foldwick
