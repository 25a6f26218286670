/*
 * Lays out an icon and two labels inside a button that has no text of its own; show() later
 * replaces both texts.
 */
#include "ui/continue_button.h"

#include "platform/ui/column.h"
#include "platform/ui/image_view.h"
#include "ui/paper_ui.h"

namespace foldwick {

ContinueButton::ContinueButton(float width, float height) {
    set_min_size({width, height});
    auto& icon = make<ui::ImageView>(PaperUi::icon("play"));
    // Anchored to the middle of the left edge: 48 units square, 22 from the side. The lines start
    // at 88, which leaves 18 units between them and the icon.
    icon.place({0, 0.5f, 0, 0.5f}, {22.0f, -24.0f, 70.0f, 24.0f});
    auto& lines = make<ui::Column>(2.0f);
    lines.set_pointer_filter(ui::PointerFilter::IGNORE);
    lines.set_alignment(ui::Align::CENTRE);
    lines.place({0, 0, 1, 1}, {88.0f, 8.0f, -16.0f, -8.0f});
    _title = &lines.add(PaperUi::label("", 30.0f, PaperUi::INK));
    _note = &lines.add(PaperUi::label("", 18.0f, PaperUi::INK_DIM));
    _note->set_clip(true);
}

void ContinueButton::show(std::string title, std::string note) {
    _title->set_text(std::move(title));
    _note->set_text(std::move(note));
}

const std::string& ContinueButton::note() const { return _note->text(); }

}  // namespace foldwick
