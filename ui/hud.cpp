#include "ui/hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
#include "ui/paper_ui.h"
#include "ui/play_info.h"

namespace foldwick {
namespace {

using ui::Edges;
using Align = ui::Label::TextAlign;

constexpr float CONTROL_HEIGHT = 44.0f;
constexpr float SKILL_HEIGHT = 80.0f;
// Room kept free beside the skill row when sharing the width among the buttons.
constexpr float SKILL_ROW_MARGIN = 48.0f;
// Seconds of frames averaged into one frame-rate figure.
constexpr float FPS_WINDOW = 0.5f;

template <typename... Args>
std::string formatted(const char* pattern, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

std::string speed_text(float speed) {
    if (speed < 1.0f) return "½×";
    return formatted("%d×", static_cast<int>(std::lround(speed)));
}

std::string stats_for(const LevelSim& sim) {
    const int seconds = sim.time_left_seconds();
    return formatted("Venku %d     Doma %d / %d     Čeká %d     Čas %d:%02d", sim.mimbles_out(), sim.saved(),
                     sim.spec().save_required, sim.mimbles_waiting(), seconds / 60, seconds % 60);
}

// A pointer-transparent part of a button, placed by offsets from its anchors.
template <typename T>
T& overlay_part(ui::Control& parent, std::unique_ptr<T> part, Edges anchors, Edges offsets) {
    part->set_pointer_filter(ui::PointerFilter::IGNORE);
    part->place(anchors, offsets);
    return parent.add(std::move(part));
}

}  // namespace

Hud::Hud() {
    ui::Control& content = _root.content();
    content.set_theme(PaperUi::theme());
    content.set_pointer_filter(ui::PointerFilter::PASS);
    build_top_bar(content);
    build_bottom_bar(content);
    _info = &content.make<PlayInfo>(TOP_BAR_HEIGHT, BOTTOM_BAR_HEIGHT);
    build_result(content);
    set_sound(true);
    fit();
}

Hud::~Hud() = default;

void Hud::build_top_bar(ui::Control& layer) {
    auto& row = layer.make<ui::Row>(14.0f);
    row.set_pointer_filter(ui::PointerFilter::IGNORE);
    row.place({0, 0, 1, 0}, {14.0f, 10.0f, -14.0f, TOP_BAR_HEIGHT - 6.0f});
    _title = &add_tab(row, "", 26.0f, PaperUi::INK);
    _fps = &add_tab(row, "", 20.0f, PaperUi::INK_DIM);
    _fps_tab = _fps->parent();
    _fps_tab->set_visible(false);
    row.add(PaperUi::spacer());
    _stats = &add_tab(row, "", 21.0f, PaperUi::INK);
}

ui::Label& Hud::add_tab(ui::Row& row, std::string text, float font_size, Colour colour) {
    auto& tab = row.make<ui::Panel>();
    tab.set_style(PaperUi::paper("label", 12.0f));
    tab.set_pointer_filter(ui::PointerFilter::IGNORE);
    auto& label = tab.add(PaperUi::label(std::move(text), font_size, colour));
    label.set_text_align(Align::START, Align::CENTRE);
    return label;
}

void Hud::build_bottom_bar(ui::Control& layer) {
    auto& bar = layer.make<ui::Panel>();
    bar.place({0, 1, 1, 1}, {12.0f, -BOTTOM_BAR_HEIGHT, -12.0f, -10.0f});
    bar.set_grow(ui::Control::Grow::END, ui::Control::Grow::BEGIN);
    auto& rows = bar.make<ui::Column>(6.0f);
    auto& controls = rows.make<ui::Row>();
    controls.set_pointer_filter(ui::PointerFilter::IGNORE);

    add_control(controls, "Menu", "Menu", {112, CONTROL_HEIGHT}, "Pauza a menu: nastavení, výběr misí (Esc)",
                menu_pressed, "menu");
    controls.add(PaperUi::spacer());
    // Ink, not the light text colours: the toolbar paper is light and those vanish on it.
    controls.add(PaperUi::label("Vypouštění", 17.0f, PaperUi::INK_DIM))
        .set_text_align(Align::START, Align::CENTRE);
    auto& minus = controls.add(PaperUi::button("−", {40, CONTROL_HEIGHT}));
    minus.pressed.connect([this] { release_rate_step.emit(-1); });
    _controls["−"] = &minus;
    _release_rate = &controls.add(PaperUi::label("50", 24.0f, PaperUi::INK));
    _release_rate->set_min_size({42, 0});
    _release_rate->set_text_align(Align::CENTRE, Align::CENTRE);
    auto& plus = controls.add(PaperUi::button("+", {40, CONTROL_HEIGHT}));
    plus.pressed.connect([this] { release_rate_step.emit(1); });
    _controls["+"] = &plus;
    controls.add(PaperUi::spacer());
    add_control(controls, "−5 s", "−5 s", {60, CONTROL_HEIGHT}, "Přetočí hru o 5 sekund zpět (Backspace)",
                rewind_pressed);
    add_control(controls, "Pauza", "Pauza", {88, CONTROL_HEIGHT},
                "Zastaví čas; dovednosti jde přidělovat i v pauze (mezerník)", pause_pressed);
    add_control(controls, "Krok", "Krok", {60, CONTROL_HEIGHT}, "Posune pozastavenou hru o jeden tik (tečka)",
                step_pressed)
        .set_visible(false);
    add_control(controls, "1×", "1×", {52, CONTROL_HEIGHT}, "Rychlost 1× → 3× → ½× (F)", speed_pressed);
    add_control(controls, "Znovu", "Znovu", {80, CONTROL_HEIGHT}, "", restart_pressed);
    add_control(controls, "Odpálit vše", "Odpálit vše", {120, CONTROL_HEIGHT},
                "Zavře líheň a spustí postupné odpočty bomb (N).", nuke_requested);
    add_control(controls, "sound", "", {52, CONTROL_HEIGHT}, "", sound_pressed, "sound_on");

    _skill_row = &rows.make<ui::Row>(SKILL_GAP);
    _skill_row->set_alignment(ui::Align::CENTRE);
    _skill_row->set_vertical({.expand = true});
    _skill_row->set_pointer_filter(ui::PointerFilter::IGNORE);
}

ui::Button& Hud::add_control(ui::Row& row, std::string_view name, std::string text, Vec2 size,
                             std::string_view tooltip, Signal<>& emits, std::string_view icon_name) {
    auto& button = row.add(PaperUi::button(std::move(text), size, icon_name));
    button.set_tooltip(std::string(tooltip));
    button.pressed.connect([&emits] { emits.emit(); });
    _controls[std::string(name)] = &button;
    return button;
}

void Hud::build_result(ui::Control& layer) {
    _result = &layer.make<ui::Panel>();
    _result->set_style(PaperUi::paper("label", 16.0f));
    _result->place({0.5f, 0.5f, 0.5f, 0.5f}, {});
    _result->set_grow(ui::Control::Grow::BOTH, ui::Control::Grow::BOTH);
    _result->set_pointer_filter(ui::PointerFilter::IGNORE);
    _result->set_visible(false);
    auto& lines = _result->make<ui::Column>(8.0f);
    _result_title = &lines.add(PaperUi::label("", 40.0f, PaperUi::ACCENT));
    _result_title->set_text_align(Align::CENTRE);
    _result_body = &lines.add(PaperUi::label("", 22.0f, PaperUi::INK));
    _result_body->set_text_align(Align::CENTRE);
}

void Hud::set_viewport(Vec2 pixels) {
    _root.set_viewport(pixels);
    fit();
}

void Hud::setup(const LevelSim& sim, std::string title, std::vector<std::string> hints, bool can_demo,
                bool demo) {
    _sim = &sim;
    _result->set_visible(false);
    _title->set_text(title.empty() ? sim.spec().title : std::move(title));
    _hints = std::move(hints);
    _can_demo = can_demo;
    _demo = demo;
    ui::Button& restart = *_controls.at("Znovu");
    restart.set_text(demo ? "Hrát sám" : "Znovu");
    restart.set_tooltip(demo ? "Ukončí ukázku a spustí misi znovu (R)" : "Začne misi znovu (R)");
    rebuild_skill_buttons();
    fit();
    refresh(false, 1.0f);
}

void Hud::rebuild_skill_buttons() {
    _skill_row->destroy_children();
    _skill_row->flush_destroyed();
    _skills.clear();
    _visible_skills.clear();
    _selected_skill = -1;
    for (Skill skill : SKILL_ORDER) {
        if (_sim->skills().count(skill) <= 0) continue;
        add_skill_button(skill, static_cast<int>(_visible_skills.size()) + 1);
        _visible_skills.push_back(static_cast<int>(skill));
    }
}

void Hud::add_skill_button(Skill skill, int hotkey) {
    const int value = static_cast<int>(skill);
    auto& button = _skill_row->add(PaperUi::button("", {SKILL_WIDTH, SKILL_HEIGHT}));
    button.set_toggle(true);
    button.set_tooltip(std::string(SKILL_TIPS[value]));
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
    button.pointer_pressed.connect([this, value, &button](ui::PointerButton) {
        if (button.is_disabled()) skill_unavailable.emit(value);
    });
    _skills[value] = {&button, &count, &caption};
}

void Hud::refresh(bool paused, float speed) {
    if (_sim == nullptr) return;
    const LevelSim& sim = *_sim;
    _stats->set_text(stats_for(sim));
    _release_rate->set_text(std::to_string(sim.release_rate()));
    for (auto& [skill, parts] : _skills) {
        parts.count->set_text(std::to_string(sim.skills().count(static_cast<Skill>(skill))));
    }
    _controls.at("Pauza")->set_text(paused ? "Pokračuj" : "Pauza");
    _controls.at("Krok")->set_visible(paused && !sim.finished());
    _controls.at("−5 s")->set_disabled(sim.finished() || sim.tick_count() == 0 || _demo);
    _controls.at("1×")->set_text(speed_text(speed));
    ui::Button& nuke = *_controls.at("Odpálit vše");
    nuke.set_disabled(sim.finished() || sim.nuking() || _demo);
    nuke.set_text(sim.nuking() ? "Odpočet…" : "Odpálit vše");
    for (auto& [skill, parts] : _skills) {
        parts.button->set_disabled(sim.finished() || sim.skills().count(static_cast<Skill>(skill)) <= 0);
    }
    if (_fps_tab->is_visible())
        _fps->set_text(formatted("%d FPS", static_cast<int>(std::lround(_measured_fps))));
}

void Hud::update(float seconds) {
    _root.update(seconds);
    _info->update(seconds);
    _fps_seconds += seconds;
    ++_fps_frames;
    if (_fps_seconds < FPS_WINDOW) return;
    _measured_fps = static_cast<float>(_fps_frames) / _fps_seconds;
    _fps_seconds = 0.0f;
    _fps_frames = 0;
}

void Hud::select_skill(int skill) {
    _selected_skill = skill;
    for (auto& [value, parts] : _skills) parts.button->set_pressed(value == skill);
}

void Hud::set_sound(bool enabled) {
    ui::Button& sound = *_controls.at("sound");
    sound.set_icon(PaperUi::icon(enabled ? "sound_on" : "sound_off"));
    sound.set_tooltip(enabled ? "Zvuk je zapnutý (T)" : "Zvuk je vypnutý (T)");
}

void Hud::show_fps(bool enabled) { _fps_tab->set_visible(enabled); }

void Hud::set_ui_scale(float value) {
    _ui_scale = value;
    fit();
}

void Hud::fit() {
    _root.set_scale(_ui_scale);
    if (_skills.empty()) return;
    const float count = static_cast<float>(_skills.size());
    const float room = _root.size().x - SKILL_ROW_MARGIN - SKILL_GAP * (count - 1.0f);
    const float width = std::clamp(std::floor(room / count), SKILL_MIN_WIDTH, SKILL_WIDTH);
    for (auto& [skill, parts] : _skills) parts.button->set_min_size({width, SKILL_HEIGHT});
}

void Hud::show_result(const LevelSim& sim, bool demo) {
    const bool won = sim.is_won();
    const int saved = sim.saved();
    const int count = sim.spec().mimble_count;
    const int required = sim.spec().save_required;
    if (demo) {
        _result_title->set_text("Konec ukázky");
        _result_title->set_colour(PaperUi::ACCENT);
        _result_body->set_text(
            formatted("Ukázka zachránila %d z %d mimblů (potřeba %d).", saved, count, required));
    } else {
        _result_title->set_text(won ? "Výborně!" : "Tentokrát to nevyšlo");
        _result_title->set_colour(won ? PaperUi::ACCENT : PaperUi::WARN);
        _result_body->set_text(formatted("Zachráněno %d z %d mimblů (potřeba %d).", saved, count, required));
    }
    _result->set_visible(true);
}

bool Hud::result_open() const { return _result->is_visible(); }

const std::string& Hud::title_text() const { return _title->text(); }

const std::string& Hud::stats_text() const { return _stats->text(); }

const std::string& Hud::release_rate_text() const { return _release_rate->text(); }

const std::string& Hud::fps_text() const { return _fps->text(); }

bool Hud::fps_visible() const { return _fps_tab->is_visible(); }

std::string Hud::result_text() const {
    if (!result_open()) return {};
    return _result_title->text() + "\n" + _result_body->text();
}

ui::Button* Hud::control(std::string_view name) const {
    const auto found = _controls.find(name);
    return found == _controls.end() ? nullptr : found->second;
}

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
