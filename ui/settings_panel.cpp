/*
 * Builds the whole settings dialog in the constructor: a header, a row of tabs, one scroll area
 * holding the pages, and a hidden question layer. Rows read their value from the settings while
 * being built; from then on each control's handler writes its change straight back, and nothing
 * flows from the settings into the controls again. Controls are registered by key in `_controls`,
 * which serves the lookups from outside. Changes are saved when `close` runs, just before `closed`
 * is emitted.
 */
#include "ui/settings_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "main/game_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/button_group.h"
#include "platform/ui/column.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/row.h"
#include "platform/ui/scroll_area.h"
#include "platform/ui/slider.h"
#include "platform/ui/texture_style_box.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

using Align = ui::Label::TextAlign;
using Json = nlohmann::json;

constexpr float DIM = 0.55f;
constexpr float CONFIRMATION_DIM = 0.5f;
constexpr Vec2 SWITCH_SIZE = {150.0f, 48.0f};
constexpr Vec2 CHOICE_SIZE = {112.0f, 48.0f};
constexpr Vec2 TAB_SIZE = {150.0f, 48.0f};
constexpr Vec2 SLIDER_SIZE = {300.0f, 40.0f};
// In slider units, which run from 0 to 100, so one step changes the stored volume by 0.05.
constexpr float VOLUME_STEP = 5.0f;
// The full size of the pages' window; `fit` starts from it and lowers only the height.
constexpr Vec2 PAGES_SIZE = {820.0f, 340.0f};
// The pages' window never gets lower than this, whatever the room.
constexpr float LOWEST_PAGES = 150.0f;
// Room kept free above and below a fitted panel.
constexpr float ROOM_GAP = 12.0f;

std::string switch_text(bool on) { return on ? "Zapnuto" : "Vypnuto"; }

// Rounds before the cast, which would otherwise cut 54.999 down to 54.
std::string percent_text(float value) { return std::to_string(static_cast<int>(std::lround(value))) + " %"; }

// Numbers stored as doubles compare by nearness, the rest exactly.
bool same_value(const Json& a, const Json& b) {
    // A stored 0.8500001 still matches the choice 0.85, and an integer 1 matches 1.0. JSON
    // booleans are not numbers, so they take the exact comparison below.
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 0.001;
    return a == b;
}

}  // namespace

SettingsPanel::SettingsPanel(GameSettings& settings, bool allow_reset) : _settings(settings) {
    set_pointer_filter(ui::PointerFilter::IGNORE);
    add(PaperUi::overlay(DIM));
    auto& frame = make<ui::Panel>();
    frame.set_style(PaperUi::paper("dialog", 26.0f));
    // Anchored at the centre and growing both ways, the frame stays centred when its content
    // changes height, as it does after `fit`.
    frame.place({0.5f, 0.5f, 0.5f, 0.5f}, {});
    frame.set_grow(ui::Control::Grow::BOTH, ui::Control::Grow::BOTH);
    _frame = &frame;
    auto& items = frame.make<ui::Column>(14.0f);

    auto& header = items.make<ui::Row>();
    header.set_pointer_filter(ui::PointerFilter::IGNORE);
    header.add(PaperUi::label("Nastavení", 32.0f, PaperUi::INK)).set_text_align(Align::START, Align::CENTRE);
    header.add(PaperUi::spacer());
    header.add(PaperUi::button("Hotovo", {150.0f, 52.0f}, "check")).pressed.connect([this] { close(); });

    auto& tabs = items.make<ui::Row>(8.0f);
    tabs.set_pointer_filter(ui::PointerFilter::IGNORE);
    for (std::size_t index = 0; index < TABS.size(); ++index) {
        auto& tab = tabs.add(PaperUi::button(std::string(TABS[index]), TAB_SIZE));
        tab.set_toggle(true);
        // The tabs share no button group; `show_tab` sets the pressed state of each one itself.
        tab.pressed.connect([this, index] { show_tab(static_cast<int>(index)); });
        _tabs.push_back(&tab);
    }

    auto& scroll = items.make<ui::ScrollArea>();
    scroll.set_min_size(PAGES_SIZE);
    _scroll = &scroll;
    // Pages are matched to tabs by index, so these calls must follow the order of `TABS`, and
    // there must be as many pages as tabs. `add_page` needs `_scroll` set first.
    build_sound(add_page());
    build_display(add_page());
    build_controls(add_page());
    build_game(add_page(), allow_reset);
    // Comes after the frame so that the question is a later child than the dialog it covers.
    build_reset_confirmation();
    show_tab(0);
}

ui::Column& SettingsPanel::add_page() {
    auto& page = _scroll->make<ui::Column>(12.0f);
    page.set_pointer_filter(ui::PointerFilter::PASS);
    _pages.push_back(&page);
    return page;
}

void SettingsPanel::build_sound(ui::Column& page) {
    for (const auto& [key, caption] : VOLUME_ROWS) add_volume(page, key, caption);
    add_switch(page, "muted", _settings.touch_mode() ? "Ztlumit vše" : "Ztlumit vše (klávesa T)");
}

void SettingsPanel::build_display(ui::Column& page) {
    // In touch mode this row is not built, so `control("fullscreen")` gives null; the same goes
    // for "edge_scroll" on the controls page.
    if (!_settings.touch_mode()) add_switch(page, "fullscreen", "Celá obrazovka");
    add_choice(page, "stop_motion", "Pohyb postav", {{true, "Stop-motion"}, {false, "Plynulý"}});
    add_choice(page, "ui_scale", "Velikost rozhraní",
               {{0.85, "85 %"}, {1.0, "100 %"}, {1.15, "115 %"}, {1.3, "130 %"}});
    // The values are integers because `current` turns the quality into an int before the
    // comparison.
    add_choice(page, "quality", "Kvalita efektů", {{0, "Nízká"}, {1, "Střední"}, {2, "Vysoká"}});
    add_hint(page,
             "Nízká vypne zrnitost papíru, světlo, opar, popředí a mraky; šetří výkon slabších "
             "telefonů. Hra se hraje stejně.");
    add_switch(page, "minimap", "Minimapa v rohu (klepnutím přesuneš pohled)");
    add_switch(page, "show_fps", "Ukazovat snímky za sekundu (FPS)");
}

void SettingsPanel::build_controls(ui::Column& page) {
    if (!_settings.touch_mode()) add_switch(page, "edge_scroll", "Posun kamery myší u okraje obrazovky");
    add_choice(page, "scroll_speed", "Rychlost posunu kamery",
               {{0.6, "Pomalá"}, {1.0, "Běžná"}, {1.6, "Rychlá"}});
    add_choice(page, "tap_reach", "Dosah klepnutí na postavu", {{42.0, "Běžný"}, {60.0, "Velký"}});
    add_switch(page, "confirm_nuke", "Ptát se před „Odpálit vše“");
    add_hint(page, _settings.touch_mode() ? TOUCH_HINT : MOUSE_HINT);
}

void SettingsPanel::build_game(ui::Column& page, bool allow_reset) {
    add_switch(page, "flyover", "Přelet mapy na začátku mise");
    add_switch(page, "unlock_all", "Všechny mise odemčené (postup se dál ukládá)");
    if (allow_reset) {
        auto& reset =
            add_row(page, "Splněné mise a rekordy").add(PaperUi::button("Smazat postup…", {260.0f, 52.0f}));
        // `_reset_confirmation` is still null when this handler is made. It is read through `this`
        // at the press, by which time the constructor has filled it in.
        reset.pressed.connect([this] { _reset_confirmation->set_visible(true); });
        // "reset" is no setting and `current` has no reader for it; it is registered only so that
        // `control` and `keys` report the button.
        _controls["reset"] = &reset;
    }
    add_hint(page,
             "Postup a nastavení se ukládají automaticky. Rozehranou misi nabídne hlavní menu v "
             "„Pokračovat“.");
}

// A hidden layer with its own overlay above the panel. Both answers hide it, and the panel erases
// nothing itself: a yes only emits the signal.
void SettingsPanel::build_reset_confirmation() {
    auto& layer = make<ui::Layer>();
    layer.set_pointer_filter(ui::PointerFilter::IGNORE);
    layer.set_visible(false);
    _reset_confirmation = &layer;
    layer.add(PaperUi::overlay(CONFIRMATION_DIM));
    ui::Column& items = PaperUi::dialog(layer);
    items.add(PaperUi::label("Smazat postup?", 30.0f, PaperUi::INK));
    items.add(PaperUi::label("Zapomenou se splněné mise, rekordy\na rozehraná mise. Nastavení zůstane.",
                             20.0f, PaperUi::INK));
    items.add(PaperUi::button("Ne, ponechat", {400.0f, 56.0f})).pressed.connect([this] {
        _reset_confirmation->set_visible(false);
    });
    items.add(PaperUi::button("Ano, smazat postup", {400.0f, 56.0f})).pressed.connect([this] {
        // Hidden before the signal goes out, so listeners already find the question closed.
        _reset_confirmation->set_visible(false);
        reset_progress_confirmed.emit();
    });
}

// Returns the row so that the caller can add its control after the caption. The caption expands
// and wraps, taking the spare width and leaving the control at the row's end.
ui::Control& SettingsPanel::add_row(ui::Column& page, std::string_view caption) {
    auto& row = page.make<ui::Row>(16.0f);
    row.set_pointer_filter(ui::PointerFilter::PASS);
    auto& label = row.add(PaperUi::label(std::string(caption), 21.0f, PaperUi::INK));
    label.set_wrap(true);
    label.set_min_size({250.0f, 0.0f});
    label.set_horizontal({.expand = true});
    label.set_text_align(Align::START, Align::CENTRE);
    return row;
}

// Two names are in play: the bare key, such as "master", reads the volume, while "volume_master"
// writes it and registers the slider. The settings hold a fraction and the slider a percentage, so
// 0.8 is shown as 80 and written back as 80 / 100.
void SettingsPanel::add_volume(ui::Column& page, std::string_view key, std::string_view caption) {
    const std::string setting = "volume_" + std::string(key);
    ui::Control& row = add_row(page, caption);
    auto& slider = row.make<ui::Slider>(0.0f, 100.0f, VOLUME_STEP);
    slider.set_min_size(SLIDER_SIZE);
    // Rounding removes floating-point noise such as 55.00000000000001 from 0.55 * 100. The value
    // is set before the handler is connected, so building the row writes nothing to the settings.
    slider.set_value(static_cast<float>(std::lround(_settings.volume(key) * 100.0)));
    auto& value = row.add(PaperUi::label(percent_text(slider.value()), 20.0f, PaperUi::INK));
    value.set_min_size({70.0f, 0.0f});
    value.set_text_align(Align::END, Align::CENTRE);
    // `setting` is copied because it is local to this call; the label is held by reference and has
    // to live as long as the slider, which shares its row.
    slider.value_changed.connect([this, setting, &value](float volume) {
        value.set_text(percent_text(volume));
        _settings.set_value(setting, volume / 100.0);
    });
    _controls[setting] = &slider;
}

void SettingsPanel::add_switch(ui::Column& page, std::string_view key, std::string_view caption) {
    // The key must have a reader in `current` that yields a boolean, or `get` throws.
    const bool on = current(key).get<bool>();
    auto& button = add_row(page, caption).add(PaperUi::button(switch_text(on), SWITCH_SIZE));
    button.set_toggle(true);
    button.set_pressed(on);
    // The key is copied into a string because a view could outlive the text it points to. The
    // pressed state was set before this connection, so the initial value is not written back.
    button.toggled.connect([this, key = std::string(key), &button](bool now_on) {
        button.set_text(switch_text(now_on));
        _settings.set_value(key, now_on);
    });
    _controls[std::string(key)] = &button;
}

// Makes one button per value, joined in a group of their own so that choosing one releases the
// others. A stored value that matches none of the choices leaves every button unpressed.
void SettingsPanel::add_choice(ui::Column& page, std::string_view key, std::string_view caption,
                               const std::vector<Choice>& choices) {
    auto& buttons = add_row(page, caption).make<ui::Row>(6.0f);
    buttons.set_pointer_filter(ui::PointerFilter::PASS);
    const auto group = std::make_shared<ui::ButtonGroup>();
    const Json now = current(key);
    for (const Choice& choice : choices) {
        auto& button = buttons.add(PaperUi::button(std::string(choice.caption), CHOICE_SIZE));
        button.set_font_size(19.0f);
        button.set_toggle(true);
        button.set_group(group);
        button.set_pressed(same_value(choice.value, now));
        button.pressed.connect(
            [this, key = std::string(key), value = choice.value] { _settings.set_value(key, value); });
    }
    // Registers the row of buttons, not a single button, so whoever looks up this key has to go on
    // to its children.
    _controls[std::string(key)] = &buttons;
}

void SettingsPanel::add_hint(ui::Column& page, std::string_view text) {
    auto& hint = page.add(PaperUi::label(std::string(text), 17.0f, PaperUi::INK_DIM));
    hint.set_wrap(true);
    // Gives the wrapped text a line width somewhat below the 820 units of the pages' window.
    hint.set_min_size({760.0f, 0.0f});
}

// Maps each switch and choice key to its getter; the table is built on the first call. An unknown
// key makes `at` throw, so a new switch or choice row needs an entry here too, and a type that
// fits the row. Volumes and "reset" do not pass through here.
Json SettingsPanel::current(std::string_view key) const {
    static const std::map<std::string_view, std::function<Json(const GameSettings&)>> READERS = {
        {"muted", [](const GameSettings& s) { return Json(s.muted()); }},
        {"fullscreen", [](const GameSettings& s) { return Json(s.fullscreen()); }},
        {"stop_motion", [](const GameSettings& s) { return Json(s.stop_motion()); }},
        {"ui_scale", [](const GameSettings& s) { return Json(s.ui_scale()); }},
        {"quality", [](const GameSettings& s) { return Json(static_cast<int>(s.quality())); }},
        {"minimap", [](const GameSettings& s) { return Json(s.minimap()); }},
        {"show_fps", [](const GameSettings& s) { return Json(s.show_fps()); }},
        {"edge_scroll", [](const GameSettings& s) { return Json(s.edge_scroll()); }},
        {"scroll_speed", [](const GameSettings& s) { return Json(s.scroll_speed()); }},
        {"tap_reach", [](const GameSettings& s) { return Json(s.tap_reach()); }},
        {"confirm_nuke", [](const GameSettings& s) { return Json(s.confirm_nuke()); }},
        {"flyover", [](const GameSettings& s) { return Json(s.flyover()); }},
        {"unlock_all", [](const GameSettings& s) { return Json(s.unlock_all()); }},
    };
    return READERS.at(key)(_settings);
}

// An index outside the pages would hide them all and leave no tab pressed.
void SettingsPanel::show_tab(int index) {
    _tab = index;
    for (std::size_t page = 0; page < _pages.size(); ++page) {
        const bool shown = static_cast<int>(page) == index;
        _pages[page]->set_visible(shown);
        _tabs[page]->set_pressed(shown);
    }
    // The pages share one scroll area, so without this a new page would open at the previous one's
    // offset.
    _scroll->set_scroll(0.0f);
}

// Restores the full height first, so that an earlier, smaller room does not keep the window low,
// and refreshes the minimum sizes before measuring the frame. The excess is then taken from the
// window alone: 60 units over gives 280, while 250 over would give 90 and is held at 150, where
// the panel may still exceed the room.
void SettingsPanel::fit(Vec2 room) {
    _scroll->set_min_size(PAGES_SIZE);
    update_min_sizes();
    const float over = _frame->combined_min_size().y + 2.0f * (PaperUi::FRAME_OVERHANG + ROOM_GAP) - room.y;
    if (over > 0.0f) _scroll->set_min_size({PAGES_SIZE.x, std::max(PAGES_SIZE.y - over, LOWEST_PAGES)});
}

void SettingsPanel::close() {
    _settings.save();
    // Comes last because the opener removes the panel on this signal; nothing after it may touch
    // the members.
    closed.emit();
}

// Undoes one level per press: with the question open, the panel stays and nothing is saved.
void SettingsPanel::escape() {
    if (reset_confirmation_open()) {
        _reset_confirmation->set_visible(false);
    } else {
        close();
    }
}

bool SettingsPanel::reset_confirmation_open() const { return _reset_confirmation->is_visible(); }

ui::Control* SettingsPanel::control(std::string_view key) const {
    // The map's transparent comparator lets a `string_view` be looked up without building a
    // string.
    const auto found = _controls.find(key);
    return found == _controls.end() ? nullptr : found->second;
}

// The order comes from the map. The set depends on how the panel was built: touch mode drops some
// rows, and "reset" is there only when erasing is allowed.
std::vector<std::string> SettingsPanel::keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : _controls) keys.push_back(entry.first);
    return keys;
}

}  // namespace foldwick
