#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/signal.h"
#include "platform/ui/layer.h"

namespace foldwick {
class GameSettings;
}  // namespace foldwick

namespace foldwick::ui {
class Button;
class Column;
class Control;
class ScrollArea;
}  // namespace foldwick::ui

namespace foldwick {

// The dialog in which the player changes the settings, on four tabs: sound, display, controls and
// game. Every change goes to the settings at once, so whoever listens to their `changed` follows
// while the panel is still open; closing it saves them. Opened from the main menu it also offers to
// erase the progress, behind a question. Covers the screen and takes every pointer event.
class SettingsPanel : public ui::Layer {
public:
    // The tabs' captions, in order.
    static constexpr std::array<std::string_view, 4> TABS = {"Zvuk", "Zobrazení", "Ovládání", "Hra"};
    // The volume sliders in order: the volume's key and its caption.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> VOLUME_ROWS = {{
        {"master", "Celková hlasitost"},
        {"sfx", "Efekty"},
        {"ui", "Rozhraní"},
        {"ambient", "Okolí (vítr, voda, láva)"},
        {"music", "Hudba"},
    }};
    // How to play with fingers.
    static constexpr std::string_view TOUCH_HINT =
        "Klepni na dovednost a pak na postavu – dokud prst držíš, štítek ukáže, koho zasáhneš. Jedním "
        "prstem posouváš krajinu, dvěma přibližuješ. Klepnutí na minimapu přesune pohled. Tlačítko Zpět "
        "otevře menu.";
    // How to play with a mouse and keys.
    static constexpr std::string_view MOUSE_HINT =
        "Myš: levé tlačítko přidělí dovednost, pravé nebo prostřední táhne kamerou, kolečko přibližuje. "
        "Klávesy: 1–8 dovednosti, mezerník pauza, tečka krok o tik, Backspace −5 s, F rychlost, R znovu, "
        "N odpálit vše, T zvuk, M pohyb postav, Esc menu.";

    // A panel on `settings`, which must outlive it, offering the progress erase when `allow_reset`; it
    // reads the settings once, now, and opens on the first tab.
    explicit SettingsPanel(GameSettings& settings, bool allow_reset = false);

    // Shows page `index` and marks its tab pressed, emitting nothing.
    void show_tab(int index);
    // The page shown.
    int tab() const { return _tab; }
    // Lowers the pages' window when the panel would not fit `room`, in HUD units.
    void fit(Vec2 room);
    // Saves the settings and emits `closed`.
    void close();
    // The Escape key: hides the erase question when it shows, else closes the panel.
    void escape();
    // Whether the erase question shows.
    bool reset_confirmation_open() const;
    // The control editing setting `key` ("volume_master", "muted", ..., "reset"), or null.
    ui::Control* control(std::string_view key) const;
    // The keys that have a control, sorted.
    std::vector<std::string> keys() const;

    // Sent after the panel saved the settings; the opener removes the panel.
    Signal<> closed;
    // The player confirmed erasing the progress.
    Signal<> reset_progress_confirmed;

protected:
    std::string_view default_kind() const override { return "SettingsPanel"; }

private:
    // One button of a choice: the value it sets and its caption.
    struct Choice {
        nlohmann::json value;
        std::string_view caption;
    };

    ui::Column& add_page();
    void build_sound(ui::Column& page);
    void build_display(ui::Column& page);
    void build_controls(ui::Column& page);
    void build_game(ui::Column& page, bool allow_reset);
    void build_reset_confirmation();
    ui::Control& add_row(ui::Column& page, std::string_view caption);
    void add_volume(ui::Column& page, std::string_view key, std::string_view caption);
    void add_switch(ui::Column& page, std::string_view key, std::string_view caption);
    void add_choice(ui::Column& page, std::string_view key, std::string_view caption,
                    const std::vector<Choice>& choices);
    void add_hint(ui::Column& page, std::string_view text);
    nlohmann::json current(std::string_view key) const;

    GameSettings& _settings;
    std::map<std::string, ui::Control*, std::less<>> _controls;
    std::vector<ui::Button*> _tabs;
    std::vector<ui::Control*> _pages;
    ui::ScrollArea* _scroll = nullptr;
    ui::Control* _frame = nullptr;
    ui::Control* _reset_confirmation = nullptr;
    int _tab = 0;
};

}  // namespace foldwick
