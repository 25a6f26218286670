/*
 * Builds the end-of-mission dialog once, hidden, and refills it each time `show` is called. The
 * constructor keeps pointers to the labels, star row and buttons that change; `show` writes texts,
 * colours and visibility into them from the simulation and the result record, and hands a demo
 * over to `show_demo`. The choice of notes and the star count are static functions of their
 * arguments, so they can be worked out without a screen. Button presses leave as signals, and
 * pressing one does not hide the screen here.
 */
#include "ui/result_screen.h"

#include <cstdio>

#include "platform/ui/button.h"
#include "platform/ui/column.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/row.h"
#include "sim/level_sim.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

using Align = ui::Label::TextAlign;
using Json = nlohmann::ordered_json;

constexpr float DIM = 0.3f;
constexpr float STAR_SIZE = 40.0f;

// The arguments go through C varargs, so they must match the pattern's specifiers and a string has
// to be passed as `c_str()`. The buffer holds 239 bytes of text and the terminator; longer text is
// cut.
template <typename... Args>
std::string formatted(const char* pattern, Args... args) {
    char text[240];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// The pattern must take three `%d`, in this order: saved, total, required.
std::string saved_text(const char* pattern, const LevelSim& sim) {
    return formatted(pattern, sim.saved(), sim.spec().mimble_count, sim.spec().save_required);
}

// A missing key reads as false, but a key that holds something other than a boolean throws.
bool flag(const Json& info, const char* key) { return info.value(key, false); }

int number(const Json& info, const char* key) { return info.value(key, 0); }

// Turns every unusable form (missing, not an array, not three long) into an empty array, so
// callers need only test `empty()`.
Json thresholds_of(const Json& info) {
    const auto found = info.find("thresholds");
    return found != info.end() && found->is_array() && found->size() == 3 ? *found : Json::array();
}

// The star notes: a new star, then what the next one takes.
void add_star_notes(std::vector<std::string>& notes, const Json& info, int saved, bool won) {
    const Json thresholds = thresholds_of(info);
    if (thresholds.empty()) return;
    // With both counts missing this compares 0 with 0 and adds nothing.
    if (won && number(info, "stars") > number(info, "stars_before")) notes.emplace_back("Nová hvězda!");
    // Names the first threshold above `saved`, so the thresholds have to ascend for it to be the
    // nearest. With 10, 15, 20 and 12 saved, 10 is skipped and 15 is named. A lost run stops there
    // without a note.
    for (const Json& threshold : thresholds) {
        if (threshold.get<int>() <= saved) continue;
        if (won) notes.push_back(formatted("Další hvězda za %d zachráněných.", threshold.get<int>()));
        return;
    }
}

// The minimum width is zero and the button expands, so its width comes from the parent's layout.
ui::Button& wide_button(ui::Control& parent, std::string text, float height, std::string_view icon) {
    auto& button = parent.add(PaperUi::button(std::move(text), {0.0f, height}, icon));
    button.set_horizontal({.expand = true});
    return button;
}

}  // namespace

ResultScreen::ResultScreen() {
    set_pointer_filter(ui::PointerFilter::IGNORE);
    set_visible(false);
    add(PaperUi::overlay(DIM));
    ui::Column& items = PaperUi::dialog(*this, 560.0f, 16.0f);
    _title = &items.add(PaperUi::label("", 40.0f, PaperUi::ACCENT_ON_PAPER));
    _title->set_text_align(Align::CENTRE);
    auto& stars = items.make<ui::Row>();
    stars.set_alignment(ui::Align::CENTRE);
    stars.set_pointer_filter(ui::PointerFilter::IGNORE);
    _stars = &stars;
    _body = &items.add(PaperUi::label("", 22.0f, PaperUi::INK));
    _body->set_text_align(Align::CENTRE);
    _notes = &items.add(PaperUi::label("", 19.0f, PaperUi::INK_DIM));
    _notes->set_text_align(Align::CENTRE);
    _notes->set_wrap(true);
    _notes->set_min_size({500.0f, 0.0f});
    _next = &wide_button(items, "Další mise", 60.0f, "next");
    _next->pressed.connect([this] { action.emit("next"); });
    auto& row = items.make<ui::Row>(10.0f);
    _again = &wide_button(row, "Hrát znovu", 56.0f, "restart");
    _again->pressed.connect([this] { again_pressed.emit(); });
    wide_button(row, "Mise", 56.0f, "menu").pressed.connect([this] { action.emit("levels"); });
}

void ResultScreen::show(const LevelSim& sim, const Facts& facts) {
    set_visible(true);
    const std::vector<std::string> shown = notes({sim.saved(), sim.spec().mimble_count, sim.is_won()}, facts);
    std::string joined;
    for (const std::string& note : shown) joined += (joined.empty() ? "" : "\n") + note;
    _notes->set_text(joined);
    // `notes_text` relies on this visibility to tell whether notes show.
    _notes->set_visible(!shown.empty());
    if (flag(facts.info, "demo")) {
        show_demo(sim);
        return;
    }
    const bool won = sim.is_won();
    _title->set_text(won ? "Výborně!" : "Tentokrát to nevyšlo");
    _title->set_colour(won ? PaperUi::ACCENT_ON_PAPER : PaperUi::WARN_ON_PAPER);
    _body->set_text(saved_text("Zachráněno %d z %d mimblů (potřeba %d).", sim));
    show_stars(thresholds_of(facts.info), sim.saved());
    const std::string next_title = facts.info.value("next_title", std::string());
    // A won run without a following title, such as one whose record lacks the key, offers no next
    // button.
    _next->set_visible(won && !next_title.empty());
    _next->set_text("Další: " + next_title);
    _again->set_text(won ? "Hrát znovu" : "Zkusit znovu");
}

// Sets the title colour again because an earlier loss may have left the warning colour, and passes
// no thresholds so that stars from an earlier run disappear.
void ResultScreen::show_demo(const LevelSim& sim) {
    _title->set_text("Konec ukázky");
    _title->set_colour(PaperUi::ACCENT_ON_PAPER);
    _body->set_text(saved_text("Ukázka zachránila %d z %d mimblů (potřeba %d).", sim));
    show_stars(Json::array(), 0);
    _next->set_visible(false);
    _again->set_text("Hrát sám");
}

void ResultScreen::show_stars(const Json& thresholds, int saved) {
    // The old row is cleared and flushed before a new one is added, so repeated shows do not pile
    // up rows.
    _stars->destroy_children();
    _stars->flush_destroyed();
    _stars->set_visible(!thresholds.empty());
    // Here -1 means no star row at all, while 0 means a row with no star earned.
    _stars_shown = thresholds.empty() ? -1 : earned_stars(thresholds, saved);
    if (!thresholds.empty()) _stars->add(PaperUi::stars_row(_stars_shown, STAR_SIZE));
}

std::vector<std::string> ResultScreen::notes(const Outcome& outcome, const Facts& facts) {
    const Json& info = facts.info;
    if (flag(info, "demo")) return {"Teď to zkus sám – hvězdy se počítají jen za vlastní hru."};
    const bool won = outcome.won;
    // Help appears only after a loss with at least two fails on record.
    const bool struggling = !won && number(info, "fails") >= 2;
    std::vector<std::string> notes;
    if (flag(info, "new_best")) notes.emplace_back("Nový rekord!");
    if (flag(info, "unlocked_next")) notes.emplace_back("Odemčena další mise.");
    if (number(info, "best_saved") > 0) {
        // The string behind `c_str()` lives until the end of this statement, long enough for
        // `formatted` to copy it.
        notes.push_back(formatted("Nejlepší výsledek: %d z %d za %s", number(info, "best_saved"),
                                  outcome.mimbles,
                                  PaperUi::format_ticks(number(info, "best_ticks")).c_str()));
    }
    add_star_notes(notes, info, outcome.saved, won);
    if (struggling && !facts.hints.empty()) notes.push_back("Tip: " + facts.hints.front());
    if (struggling && facts.can_demo) notes.emplace_back("Nevíš si rady? V pauze je Ukázka řešení.");
    if (won && flag(info, "demo_seen")) notes.emplace_back("Po ukázce řešení – hvězdy platí.");
    return notes;
}

// Counts the thresholds reached, equality included, in whatever order they stand: 15 saved against
// 10, 15, 20 gives 2. The shape is checked again because callers may pass raw JSON.
int ResultScreen::earned_stars(const Json& thresholds, int saved) {
    if (!thresholds.is_array() || thresholds.size() != 3) return 0;
    int stars = 0;
    for (const Json& threshold : thresholds) stars += threshold.get<int>() <= saved ? 1 : 0;
    return stars;
}

std::string ResultScreen::text() const {
    if (!is_visible()) return {};
    return _title->text() + "\n" + _body->text();
}

std::string ResultScreen::notes_text() const { return _notes->is_visible() ? _notes->text() : std::string(); }

// The caption is also written or left over while the button is hidden, so visibility decides what
// is reported.
std::string ResultScreen::next_text() const { return _next->is_visible() ? _next->text() : std::string(); }

const std::string& ResultScreen::again_text() const { return _again->text(); }

}  // namespace foldwick
