/*
 * Builds a mission card's contents once, then refills them from a Look through show, which can be
 * called repeatedly. Title and status share a column, while the marks row and badge hang from the
 * bottom edge, where set_compact shifts them between two layouts.
 */
#include "ui/mission_card.h"

#include "platform/ui/column.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/row.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

// Distances of the marks row and the badge from the card's bottom edge: {top, bottom}, full and compact.
constexpr float MARKS_FULL[2] = {40.0f, 12.0f};
constexpr float MARKS_COMPACT[2] = {34.0f, 8.0f};
constexpr float BADGE_FULL[2] = {50.0f, 12.0f};
constexpr float BADGE_COMPACT[2] = {44.0f, 8.0f};

}  // namespace

MissionCard::MissionCard() {
    auto& texts = make<ui::Column>(4.0f);
    texts.set_pointer_filter(ui::PointerFilter::IGNORE);
    texts.place({0, 0, 1, 1}, {18.0f, 14.0f, -18.0f, -12.0f});
    _title = &texts.add(PaperUi::label("", 23.0f, PaperUi::INK));
    _title->set_wrap(true);
    _status = &texts.add(PaperUi::label("", 17.0f, PaperUi::INK_DIM));
    _status->set_wrap(true);
    _marks = &make<ui::Row>();
    _marks->set_pointer_filter(ui::PointerFilter::IGNORE);
    _badge = &make<ui::ImageView>();
    // Needed here because set_compact returns early when the mode is unchanged, which would leave
    // a card that is never switched without positions.
    place_marks();
}

void MissionCard::show(const Look& look) {
    set_disabled(look.locked);
    _title->set_text(look.title);
    _status->set_text(look.status);
    // The row is rebuilt on each call; without clearing it, stars and tiers would pile up. A
    // locked card keeps it empty.
    _marks->destroy_children();
    if (!look.locked) {
        _marks->add(PaperUi::stars_row(look.stars, 22.0f));
        _marks->add(PaperUi::spacer());
        _marks->add(PaperUi::tier_row(look.tier, 11.0f)).set_vertical({.align = ui::Align::CENTRE});
    }
    _badge_name = look.badge;
    // An empty name clears the texture, so a badge from an earlier Look does not linger.
    _badge->set_texture(look.badge.empty() ? nullptr : PaperUi::icon(look.badge));
}

void MissionCard::set_compact(bool compact) {
    if (compact == _compact) return;
    _compact = compact;
    place_marks();
}

const std::string& MissionCard::status() const { return _status->text(); }

void MissionCard::place_marks() {
    const float* marks = _compact ? MARKS_COMPACT : MARKS_FULL;
    const float* badge = _compact ? BADGE_COMPACT : BADGE_FULL;
    // The row ends 62 units from the right and the badge starts at 52, leaving a gap of 10.
    _marks->place({0, 1, 1, 1}, {18.0f, -marks[0], -62.0f, -marks[1]});
    _badge->place({1, 1, 1, 1}, {-52.0f, -badge[0], -14.0f, -badge[1]});
}

}  // namespace foldwick
