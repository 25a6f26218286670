#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/gfx/vec2.h"
#include "platform/ui/root.h"
#include "ui/mission_card.h"

namespace foldwick {
class GameSettings;
class ContinueButton;
class Progress;
class SettingsPanel;
class SystemServices;
}  // namespace foldwick

namespace foldwick::ui {
class Button;
class Control;
class Label;
class Panel;
}  // namespace foldwick::ui

namespace foldwick {

// The interface outside missions: the main menu with its continue button and the mission select with its
// chapter tabs and one card per mission. It reads the settings and the progress and never changes them;
// it asks the shell through its signals. Laid out in menu units (screen pixels / ui scale).
class MenuScreens {
public:
    // Full card height.
    static constexpr float CARD_HEIGHT = 150.0f;
    // Lowest card height.
    static constexpr float CARD_MIN_HEIGHT = 104.0f;
    // Gap between cards, both ways.
    static constexpr float CARD_GAP = 14.0f;
    // What the mission select needs besides its cards: frame, header and tabs.
    static constexpr float LEVELS_CHROME = 196.0f;
    // Width of the main menu's column.
    static constexpr float MAIN_WIDTH = 520.0f;

    // What the continue button starts, and its title.
    struct ContinueTarget {
        int index = 0;
        bool resume = false;
        std::string label;
    };

    // The continue button's target for this progress and these settings.
    static ContinueTarget continue_target_for(const GameSettings& settings, const Progress& progress);
    // The continue button's note: the target's title, with the suspended time when it resumes.
    static std::string continue_note(const ContinueTarget& target, const Progress& progress);
    // What the card of mission `index` shows.
    static MissionCard::Look card_look(int index, const GameSettings& settings, const Progress& progress);
    // "I. Papírová louka · 7/21": a chapter tab's text.
    static std::string chapter_tab_text(int chapter, const Progress& progress);
    // "Hvězdy 12 / 72": the mission select's summary.
    static std::string summary_text(const Progress& progress);
    // "Verze 1.2" with " · testovací" for a pre-release.
    static std::string version_line(std::string_view version);
    // The card height fitting a mission select `height` units high.
    static float card_height_for(float height);

    // The menus over `settings` and `progress`, which must outlive them; `touch_mode` hides the quit button.
    MenuScreens(GameSettings& settings, const Progress& progress, bool touch_mode);
    ~MenuScreens();
    MenuScreens(const MenuScreens&) = delete;
    MenuScreens& operator=(const MenuScreens&) = delete;

    // The interface root: route input to it, update and draw it.
    ui::Root& root() { return _root; }
    // Follows a new viewport size in screen pixels.
    void set_viewport(Vec2 pixels);
    // Sets the player's magnification from menu units to screen pixels and lays out again; a window too
    // small for the screens at that scale lowers it.
    void set_ui_scale(float value);

    // "settings", "about", "levels" or "main".
    std::string current_screen() const;
    // Closes the panels, refreshes and shows the main menu.
    void show_main();
    // Closes the panels and shows the mission select on the continue target's chapter.
    void show_levels();
    // Shows chapter `chapter` (clamped to the four) in the mission select.
    void show_chapter(int chapter);
    // Opens the settings panel over the menu, with the progress erase.
    void show_settings();
    // Removes the settings panel.
    void close_settings();
    // Opens the About panel over the menu.
    void show_about();
    // Removes the About panel.
    void close_about();
    // One step back: closes a panel or leaves the mission select; false on the main menu.
    bool back();
    // Reads the progress again into every text, card and button.
    void refresh();
    // The continue button's target now.
    ContinueTarget continue_target() const;
    // Shows `text` on the main menu until another notice replaces it, for what the player must know
    // outside missions too (saves that fail, a data folder another game holds); empty is ignored.
    void show_notice(std::string text);
    // The notice on show, else empty.
    std::string notice_text() const;
    // The notice's frame.
    const ui::Panel& notice() const { return *_notice; }
    // The chapter the mission select shows.
    int current_chapter() const { return _chapter; }

    // What the About panel's bug report goes through; none only builds the report's text.
    SystemServices* services = nullptr;

    // The continue button or a card asks for mission `index`, resuming its suspended attempt or not.
    Signal<int, bool> play_requested;
    // The playground button was pressed.
    Signal<> playground_requested;
    // The quit button was pressed.
    Signal<> quit_requested;
    // The player confirmed the progress reset.
    Signal<> reset_requested;
    // Any button, tab or card of the menus was pressed, except quitting.
    Signal<> clicked;

    // The continue button's title and note.
    std::string continue_title() const;
    std::string continue_note_text() const;
    // The version line in the corner.
    std::string version_text() const;
    // The card of mission `index`.
    const MissionCard& card(int index) const { return *_cards.at(static_cast<std::size_t>(index)); }
    // The tab of chapter `chapter`.
    const ui::Button& chapter_tab(int chapter) const { return *_tabs.at(static_cast<std::size_t>(chapter)); }
    // The summary shown.
    std::string summary() const;
    // The playground button.
    const ui::Button& playground_button() const { return *_playground; }
    // Whether the main menu holds the quit button.
    bool has_quit_button() const { return _quit != nullptr; }

private:
    void build_main(ui::Control& layer, bool touch_mode);
    void build_continue_button(ui::Control& column);
    void build_notice();
    ui::Button& add_menu_button(ui::Control& column, std::string text, std::string_view icon);
    void build_levels(ui::Control& layer);
    void build_levels_header(ui::Control& column);
    void build_tabs(ui::Control& column);
    void build_cards(ui::Control& column);
    void press_card(int index);
    void press_continue();
    void fit();

    GameSettings& _settings;
    const Progress& _progress;
    ui::Root _root;
    Vec2 _viewport;
    float _ui_scale = 1.0f;
    int _chapter = 0;
    ui::Control* _main = nullptr;
    ui::Control* _levels = nullptr;
    ContinueButton* _continue = nullptr;
    ui::Button* _quit = nullptr;
    ui::Label* _version = nullptr;
    ui::Panel* _notice = nullptr;
    ui::Label* _notice_label = nullptr;
    ui::Label* _summary = nullptr;
    ui::Button* _playground = nullptr;
    std::array<ui::Button*, 4> _tabs{};
    std::vector<MissionCard*> _cards;
    ui::Control* _panels = nullptr;
    SettingsPanel* _settings_panel = nullptr;
    ui::Control* _about_panel = nullptr;
};

}  // namespace foldwick
