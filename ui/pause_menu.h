#pragma once

#include <string>
#include <vector>

#include "platform/core/signal.h"
#include "platform/ui/layer.h"

namespace foldwick::ui {
class Button;
class Grid;
class Label;
}  // namespace foldwick::ui

namespace foldwick {

// The menu over a paused mission: resume, restart, settings, the mission list, the main menu, the
// level's tips one after another and its stored solution. Dims the game and takes every pointer
// event while it shows; it decides nothing, its buttons only emit. Hidden when built.
class PauseMenu : public ui::Layer {
public:
    // The title of a menu the player opened.
    static constexpr std::string_view TITLE = "Pozastaveno";
    // The title of the menu a resumed mission opens with.
    static constexpr std::string_view RESUMED_TITLE = "Rozehraná mise čeká";

    // A hidden menu.
    PauseMenu();

    // Takes a mission's title, tips and whether its solution may be shown; resets the tip cycle.
    void setup(std::string subtitle, std::vector<std::string> hints, bool offers_demo);
    // Shows the menu, titled for a resumed mission when `resumed`.
    void open(bool resumed = false);
    // Shows the next tip: each press the next one, the last one again and again.
    void next_hint();
    // Sets the buttons out in two columns when one would not fit `room`, in HUD units.
    void fit(Vec2 room);
    // How many columns the buttons take.
    int columns() const;

    // The title shown.
    const std::string& title_text() const;
    // The tip shown; empty while none shows.
    std::string hint_text() const;
    // The tip button's caption.
    const std::string& hint_button_text() const;

    // A button asked for "resume", "restart", "levels", "main_menu" or "demo".
    Signal<std::string> action;
    // The settings button was pressed.
    Signal<> settings_pressed;

protected:
    std::string_view default_kind() const override { return "PauseMenu"; }

private:
    ui::Label* _title = nullptr;
    ui::Label* _subtitle = nullptr;
    ui::Control* _frame = nullptr;
    ui::Grid* _buttons = nullptr;
    ui::Button* _hint_button = nullptr;
    ui::Label* _hint = nullptr;
    ui::Button* _demo = nullptr;
    std::vector<std::string> _hints;
    std::size_t _hint_index = 0;
};

}  // namespace foldwick
