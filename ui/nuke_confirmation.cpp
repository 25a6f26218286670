/*
 * Builds a dimmed two-button question once, in the constructor, and turns the answers into one
 * signal: decided carries false for going on and true for starting the countdowns. The handlers
 * only emit, so showing and hiding the question is left to its owner.
 */
#include "ui/nuke_confirmation.h"

#include "platform/ui/button.h"
#include "platform/ui/column.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

constexpr float DIM = 0.7f;
constexpr Vec2 BUTTON_SIZE = {460.0f, 56.0f};

}  // namespace

NukeConfirmation::NukeConfirmation() {
    // The layer itself ignores the pointer; the overlay added below does the blocking.
    set_pointer_filter(ui::PointerFilter::IGNORE);
    set_visible(false);
    add(PaperUi::overlay(DIM));
    ui::Column& items = PaperUi::dialog(*this, 0.0f, 14.0f);
    items.add(PaperUi::label("Odpálit všechny?", 30.0f, PaperUi::INK));
    items.add(
        PaperUi::label("Líheň se zavře a mimblům začne odpočet bomby.\n"
                       "Dosavadní záchrany zůstanou započítané.",
                       20.0f, PaperUi::INK));
    items.add(PaperUi::button("Pokračovat ve hře", BUTTON_SIZE)).pressed.connect([this] {
        decided.emit(false);
    });
    items.add(PaperUi::button("Ano, spustit odpočty", BUTTON_SIZE)).pressed.connect([this] {
        decided.emit(true);
    });
}

}  // namespace foldwick
