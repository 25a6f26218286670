/*
 * Turns a JSON briefing record into a card in a dialog frame that is built once and refilled by
 * each open(). The head and the start button stay fixed, while everything between them goes into a
 * scroll area that fit() shortens when the window is low. The last room given to fit() is
 * remembered, so a card opened later is sized without a new call. Closing hides the card and emits
 * a signal; its contents stay until the next open().
 */
#include "ui/briefing_card.h"

#include <algorithm>
#include <sstream>

#include "level_tools/level_difficulty.h"
#include "platform/ui/button.h"
#include "platform/ui/column.h"
#include "platform/ui/flat_style_box.h"
#include "platform/ui/grid.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/row.h"
#include "platform/ui/scroll_area.h"
#include "sim/mimble.h"
#include "ui/hud.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

using Align = ui::Label::TextAlign;
using Json = nlohmann::ordered_json;

constexpr float DIM = 0.45f;
constexpr float SKILL_ICON_SIZE = 34.0f;
// The least of the middle that stays on show, and the gap kept to the window's edges, in HUD units.
constexpr float LOWEST_BODY = 100.0f;
constexpr float ROOM_GAP = 8.0f;

// Reads an optional text: a missing key and a value that is not a string, such as null or a
// number, both give an empty string rather than an exception.
std::string text_of(const Json& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_string() ? found->get<std::string>() : std::string();
}

ui::Label& add_label(ui::Control& parent, std::string text, float size, Colour colour) {
    return parent.add(PaperUi::label(std::move(text), size, colour));
}

// As add_label, but the text breaks into lines and asks for at least `width`, with no minimum
// height of its own.
ui::Label& add_wrapped(ui::Control& parent, std::string text, float size, Colour colour, float width) {
    ui::Label& label = add_label(parent, std::move(text), size, colour);
    label.set_wrap(true);
    label.set_min_size({width, 0.0f});
    return label;
}

}  // namespace

// Builds just the dimming overlay and the empty dialog column. `_scroll` and `_body` stay null
// until the first open(), which fit() has to allow for.
BriefingCard::BriefingCard() {
    set_pointer_filter(ui::PointerFilter::IGNORE);
    set_visible(false);
    add(PaperUi::overlay(DIM));
    _items = &PaperUi::dialog(*this, 640.0f, 10.0f);
}

void BriefingCard::open(const Json& data) {
    _data = data;
    // The old parts must be gone before the new ones are measured, hence the flush right after the
    // destruction. From here until they are assigned again, `_scroll` and `_body` point at
    // destroyed parts and must not be used.
    _items->destroy_children();
    _items->flush_destroyed();
    add_head(data);
    _scroll = &_items->make<ui::ScrollArea>();
    _body = &_scroll->make<ui::Column>(10.0f);
    _body->set_pointer_filter(ui::PointerFilter::IGNORE);
    add_texts(*_body, data);
    add_skills(*_body, data.value("skills", Json::array()));
    add_stars(*_body, data);
    _items->add(PaperUi::button("Hrát", {0.0f, 60.0f}, "play")).pressed.connect([this] { close(); });
    // Uses the room remembered from the last fit(), and runs before the card is shown so that it
    // appears at its final size.
    fit(_room);
    set_visible(true);
}

// Measures the card with its middle at full height, then takes the excess off the middle alone.
// With a middle of 300 and a card 60 too tall, the middle gets 240; were it 250 too tall, 50 would
// be left and LOWEST_BODY holds it at 100.
void BriefingCard::fit(Vec2 room) {
    _room = room;
    // The room is stored even when there is nothing to fit yet, because open() passes it back in.
    if (_scroll == nullptr || room.y <= 0.0f) return;
    _scroll->set_min_size({});
    update_min_sizes();
    const float whole = _body->combined_min_size().y;
    _scroll->set_min_size({0.0f, whole});
    update_min_sizes();
    // The parent of `_items` is measured, since the frame's margins count too. The overhang and
    // the gap are doubled for the top and the bottom edge.
    const float over =
        _items->parent()->combined_min_size().y + 2.0f * (PaperUi::FRAME_OVERHANG + ROOM_GAP) - room.y;
    if (over > 0.0f) _scroll->set_min_size({0.0f, std::max(whole - over, LOWEST_BODY)});
}

// Hides before emitting, so a listener already finds the card closed and may open it again. A
// second call emits nothing.
void BriefingCard::close() {
    if (!is_visible()) return;
    set_visible(false);
    closed.emit();
}

void BriefingCard::add_head(const Json& data) {
    auto& head = _items->make<ui::Row>(12.0f);
    head.set_pointer_filter(ui::PointerFilter::IGNORE);
    add_label(head, text_of(data, "title"), 32.0f, PaperUi::INK);
    head.add(PaperUi::spacer());
    const int tier = data.value("tier", 0);
    // A missing tier reads as 0 and leaves the head with the title alone.
    if (tier <= 0) return;
    auto& badge = head.make<ui::Column>(2.0f);
    badge.set_vertical({.align = ui::Align::CENTRE});
    badge.set_pointer_filter(ui::PointerFilter::IGNORE);
    badge.add(PaperUi::tier_row(tier, 16.0f)).set_horizontal({.align = ui::Align::CENTRE});
    add_label(badge, std::string(LevelDifficulty::tier_name(tier)), 17.0f, PaperUi::INK_DIM)
        .set_text_align(Align::CENTRE);
}

// Chapter, novelty and briefing are left out when empty, so they leave no gap in the column; the
// goal line is added in any case.
void BriefingCard::add_texts(ui::Column& body, const Json& data) {
    const std::string chapter = text_of(data, "chapter");
    if (!chapter.empty()) add_label(body, chapter, 18.0f, PaperUi::INK_DIM);
    const std::string introduces = text_of(data, "introduces");
    if (!introduces.empty()) {
        auto& badge = body.make<ui::Panel>();
        badge.set_style(PaperUi::box(PaperUi::ACCENT, PaperUi::ACCENT, 8.0f, 6.0f));
        badge.set_horizontal({.align = ui::Align::BEGIN});
        badge.set_pointer_filter(ui::PointerFilter::IGNORE);
        add_label(badge, "Nové: " + introduces, 19.0f, PaperUi::INK);
    }
    const std::string briefing = text_of(data, "briefing");
    if (!briefing.empty()) add_wrapped(body, briefing, 20.0f, PaperUi::INK, 600.0f);
    add_label(body, text_of(data, "goal"), 22.0f, PaperUi::INK);
}

// Lays out the skills two to a row. Each entry must be an array whose first two elements are
// numbers; `at` and `get` throw on anything else.
void BriefingCard::add_skills(ui::Column& body, const Json& skills) {
    auto& grid = body.make<ui::Grid>(2);
    grid.set_separation(18.0f, 6.0f);
    grid.set_pointer_filter(ui::PointerFilter::IGNORE);
    for (const Json& pair : skills) {
        const int skill = pair.at(0).get<int>();
        // The number indexes the icon, name and tip tables below, so an unknown skill has to be
        // dropped before any of them is read.
        if (!is_skill_value(skill)) continue;
        auto& cell = grid.make<ui::Row>(8.0f);
        cell.set_pointer_filter(ui::PointerFilter::IGNORE);
        auto& icon =
            cell.make<ui::ImageView>(PaperUi::icon(Hud::SKILL_ICONS[static_cast<std::size_t>(skill)]));
        icon.set_min_size({SKILL_ICON_SIZE, SKILL_ICON_SIZE});
        icon.set_vertical({.align = ui::Align::CENTRE});
        auto& lines = cell.make<ui::Column>(-4.0f);
        lines.set_pointer_filter(ui::PointerFilter::IGNORE);
        std::ostringstream name;
        name << SKILL_NAMES[static_cast<std::size_t>(skill)] << " × " << pair.at(1).get<int>();
        add_label(lines, name.str(), 18.0f, PaperUi::INK);
        add_wrapped(lines, std::string(Hud::SKILL_TIPS[static_cast<std::size_t>(skill)]), 16.0f,
                    PaperUi::INK_DIM, 250.0f);
    }
}

// Adds the row just for exactly three thresholds. [10, 15, 20] reads "Hvězdy za 10 / 15 / 20
// zachráněných"; the earned stars count as 0 when the record has none.
void BriefingCard::add_stars(ui::Column& body, const Json& data) {
    const Json thresholds = data.value("thresholds", Json::array());
    if (!thresholds.is_array() || thresholds.size() != 3) return;
    auto& row = body.make<ui::Row>(10.0f);
    row.set_pointer_filter(ui::PointerFilter::IGNORE);
    row.add(PaperUi::stars_row(data.value("stars", 0), 24.0f));
    std::ostringstream text;
    text << "Hvězdy za " << thresholds[0].get<int>() << " / " << thresholds[1].get<int>() << " / "
         << thresholds[2].get<int>() << " zachráněných";
    add_label(row, text.str(), 17.0f, PaperUi::INK_DIM).set_text_align(Align::START, Align::CENTRE);
}

}  // namespace foldwick
