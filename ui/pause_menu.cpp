/*
 * Builds the whole menu once, in the constructor, and afterwards only changes texts, visibility
 * and the number of button columns. setup() loads a mission's subtitle, tips and demo offer,
 * open() picks the title and shows the menu, and next_hint() steps through the stored tips. Button
 * presses leave as signals, except the tip button, which is handled here.
 */
#include "ui/pause_menu.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "platform/ui/button.h"
#include "platform/ui/column.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

using Align = ui::Label::TextAlign;

constexpr float DIM = 0.5f;
constexpr Vec2 BUTTON_SIZE = {400.0f, 56.0f};
constexpr Vec2 SMALL_BUTTON_SIZE = {400.0f, 50.0f};
constexpr std::string_view HINT_CAPTION = "Nápověda";
constexpr std::string_view MORE_HINTS_CAPTION = "Další tip";

struct MenuButton {
    std::string_view text;
    std::string_view icon;
    // Empty for the settings button, which opens the settings instead.
    std::string_view action;
};
constexpr std::array<MenuButton, 5> BUTTONS = {{
    {"Pokračovat", "play", "resume"},
    {"Začít znovu", "restart", "restart"},
    {"Nastavení", "settings", ""},
    {"Výběr misí", "menu", "levels"},
    {"Hlavní menu", "back", "main_menu"},
}};

}  // namespace

PauseMenu::PauseMenu() {
    set_pointer_filter(ui::PointerFilter::IGNORE);
    set_visible(false);
    add(PaperUi::overlay(DIM));
    ui::Column& items = PaperUi::dialog(*this, 460.0f, 12.0f);
    _title = &items.add(PaperUi::label(std::string(TITLE), 34.0f, PaperUi::INK));
    _title->set_text_align(Align::CENTRE);
    _subtitle = &items.add(PaperUi::label("", 19.0f, PaperUi::INK_DIM));
    _subtitle->set_text_align(Align::CENTRE);
    // The column's parent is the paper panel made by dialog(); fit() measures it because its
    // minimum size includes the frame's content margins.
    _frame = items.parent();
    _buttons = &items.make<ui::Grid>(1);
    _buttons->set_separation(12.0f, 12.0f);
    _buttons->set_pointer_filter(ui::PointerFilter::PASS);
    for (const MenuButton& entry : BUTTONS) {
        auto& button = _buttons->add(PaperUi::button(std::string(entry.text), BUTTON_SIZE, entry.icon));
        if (entry.action.empty()) {
            button.pressed.connect([this] { settings_pressed.emit(); });
        } else {
            // The handler keeps its own std::string, the type the signal carries.
            button.pressed.connect([this, name = std::string(entry.action)] { action.emit(name); });
        }
    }
    _hint_button = &_buttons->add(PaperUi::button(std::string(HINT_CAPTION), SMALL_BUTTON_SIZE));
    _hint_button->pressed.connect([this] { next_hint(); });
    _demo = &_buttons->add(PaperUi::button("Ukázka řešení", SMALL_BUTTON_SIZE, "play"));
    _demo->set_tooltip("Spustí misi znovu a přehraje její řešení. Hvězdy zůstávají.");
    _demo->pressed.connect([this] { action.emit("demo"); });
    _hint = &items.add(PaperUi::label("", 18.0f, PaperUi::INK));
    _hint->set_wrap(true);
    _hint->set_min_size({400.0f, 0.0f});
}

void PauseMenu::fit(Vec2 room) {
    // Back to one column first, so that the measurement does not depend on an earlier call; the
    // minimum sizes must then be refreshed before they are read.
    _buttons->set_columns(1);
    update_min_sizes();
    // The paper reaches 12 units beyond the panel at the top and the bottom: a panel 700 high
    // needs 724, so a room of 720 gets two columns.
    const float height = _frame->combined_min_size().y + 2.0f * PaperUi::FRAME_OVERHANG;
    if (height > room.y) _buttons->set_columns(2);
}

int PauseMenu::columns() const { return _buttons->columns(); }

void PauseMenu::setup(std::string subtitle, std::vector<std::string> hints, bool offers_demo) {
    _subtitle->set_text(std::move(subtitle));
    _hints = std::move(hints);
    _hint_index = 0;
    _hint_button->set_text(std::string(HINT_CAPTION));
    _hint_button->set_visible(!_hints.empty());
    // Only hides the tip; its old text stays in the label, which is why hint_text() checks
    // visibility.
    _hint->set_visible(false);
    _demo->set_visible(offers_demo);
}

void PauseMenu::open(bool resumed) {
    _title->set_text(std::string(resumed ? RESUMED_TITLE : TITLE));
    set_visible(true);
}

void PauseMenu::next_hint() {
    // Without tips there is nothing to index, and size() - 1 below would wrap around.
    if (_hints.empty()) return;
    std::ostringstream text;
    text << "Tip " << _hint_index + 1 << "/" << _hints.size() << ": " << _hints[_hint_index];
    _hint->set_text(text.str());
    _hint->set_visible(true);
    // Stops at the last tip: with three tips the index goes 0, 1, 2 and stays at 2, so further
    // presses repeat "Tip 3/3".
    _hint_index = std::min(_hint_index + 1, _hints.size() - 1);
    _hint_button->set_text(std::string(_hint_index + 1 < _hints.size() ? MORE_HINTS_CAPTION : HINT_CAPTION));
}

const std::string& PauseMenu::title_text() const { return _title->text(); }

std::string PauseMenu::hint_text() const { return _hint->is_visible() ? _hint->text() : std::string(); }

const std::string& PauseMenu::hint_button_text() const { return _hint_button->text(); }

}  // namespace foldwick
