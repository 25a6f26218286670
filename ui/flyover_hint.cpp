/*
 * Covers the screen with an invisible surface that swallows pointer events and shows one caption
 * above the bottom bar. A press emits a signal and nothing more; hiding the hint is left to its
 * owner.
 */
#include "ui/flyover_hint.h"

#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/texture_style_box.h"
#include "ui/hud.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

using Align = ui::Label::TextAlign;

constexpr Vec2 CAPTION_SIZE = {520.0f, 50.0f};
// How far the caption's bottom stays above the room kept for the bottom bar.
constexpr float CAPTION_LIFT = 16.0f;

}  // namespace

FlyoverHint::FlyoverHint() {
    set_pointer_filter(ui::PointerFilter::STOP);
    set_visible(false);
    auto& tab = make<ui::Panel>();
    tab.set_style(PaperUi::paper("label", 12.0f));
    tab.set_pointer_filter(ui::PointerFilter::IGNORE);
    // Negative because it is measured up from the screen's bottom edge, to which both vertical
    // anchors are tied. The caption's box spans 260 units to either side of the centre and 50
    // upwards from here.
    const float bottom = -(Hud::BOTTOM_BAR_HEIGHT + CAPTION_LIFT);
    tab.place({0.5f, 1.0f, 0.5f, 1.0f},
              {-CAPTION_SIZE.x / 2, bottom - CAPTION_SIZE.y, CAPTION_SIZE.x / 2, bottom});
    _caption = &tab.add(PaperUi::label(std::string(DESKTOP_TEXT), 21.0f, PaperUi::INK));
    _caption->set_text_align(Align::CENTRE, Align::CENTRE);
}

void FlyoverHint::set_touch_mode(bool touch_mode) {
    _caption->set_text(std::string(touch_mode ? TOUCH_TEXT : DESKTOP_TEXT));
}

const std::string& FlyoverHint::text() const { return _caption->text(); }

// Returns true for moves and releases as well, so nothing beneath reacts during the flight.
bool FlyoverHint::on_pointer(const ui::PointerEvent& event) {
    if (event.kind == ui::PointerEvent::Kind::PRESS) skipped.emit();
    return true;
}

}  // namespace foldwick
