/*
 * Builds the main menu and the mission select as two layers of one interface root, shows one of
 * them at a time, and opens the settings and about panels in a third layer above both. The static
 * functions turn settings and progress into texts and card looks without touching the interface,
 * and `refresh` pours their results into the controls. The progress is only read here: starting a
 * mission, erasing progress and quitting leave as signals for the owner to act on. Changes to the
 * progress therefore show only after the next `refresh`, which each switch of screen or chapter
 * runs. A new viewport or scale goes through `fit`, which sets the root's scale first and derives
 * the card height from the room that results.
 */
#include "ui/menu_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level_tools/level_difficulty.h"
#include "main/bug_report.h"
#include "main/campaign.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "platform/ui/button_group.h"
#include "platform/ui/column.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/layer.h"
#include "platform/ui/panel.h"
#include "platform/ui/row.h"
#include "platform/ui/texture_style_box.h"
#include "ui/about_panel.h"
#include "ui/continue_button.h"
#include "ui/paper_ui.h"
#include "ui/settings_panel.h"

namespace foldwick {
namespace {

using Align = ui::Label::TextAlign;

constexpr int GRID_COLUMNS = 3;
constexpr float CARD_WIDTH = 300.0f;
constexpr float MENU_BUTTON_HEIGHT = 62.0f;
constexpr float CONTINUE_HEIGHT = 92.0f;
constexpr float MAIN_EDGE = 40.0f;
// The main menu's notice stands in the bottom-left corner, beside the menu's column in the smallest room.
constexpr float NOTICE_WIDTH = 220.0f;
constexpr float NOTICE_EDGE = 12.0f;
// What the screens need at the least, in menu units: the mission select's width with its frame, the main
// menu's height with its edges. A smaller window lowers the scale until they fit.
constexpr Vec2 SMALLEST_ROOM = {1000.0f, 650.0f};
// Cards below this height move their marks closer to the bottom edge.
constexpr float COMPACT_BELOW = MenuScreens::CARD_HEIGHT - 20.0f;

// Formats like printf into a fixed buffer, so a result longer than 255 bytes is cut there. The
// arguments go through C varargs unchecked: each must match its placeholder, and a std::string has
// to be passed as `c_str()`.
template <typename... Args>
std::string formatted(const char* pattern, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// True only for the one mission the progress holds suspended. The optional is tested first, since
// reading it while empty would be undefined.
bool suspended_here(const Progress& progress, const MissionInfo& info) {
    return progress.suspended().has_value() && progress.suspended()->mission == info.id;
}

// The size of the fullest chapter rather than the shown one, so the card height stays the same
// when the player changes tabs.
int largest_chapter() {
    int largest = 0;
    for (const Campaign::Chapter& chapter : Campaign::CHAPTERS) largest = std::max(largest, chapter.count);
    return largest;
}

// Rounds up to whole rows: with three columns, 9 missions give 11 / 3 = 3 rows and 10 give 12 / 3
// = 4.
int card_rows() { return (largest_chapter() + GRID_COLUMNS - 1) / GRID_COLUMNS; }

}  // namespace

// A suspended mission goes first and is the only case with the resume flag set. If its id is not
// found in the campaign (index -1), the choice falls through to the next mission as if nothing
// were suspended. The label for starting afresh appears only while the progress has no mission
// recorded at all.
MenuScreens::ContinueTarget MenuScreens::continue_target_for(const GameSettings& settings,
                                                             const Progress& progress) {
    if (progress.suspended()) {
        const int suspended = Campaign::index_of(progress.suspended()->mission);
        if (suspended != -1) return {suspended, true, "Pokračovat"};
    }
    const int next = progress.next_mission_index(settings.unlock_all());
    return {next, false, progress.missions().empty() ? "Začít hrát" : "Pokračovat"};
}

// A target with the resume flag must come from this same progress: the suspended state is read
// without another check. The other targets get just the title.
std::string MenuScreens::continue_note(const ContinueTarget& target, const Progress& progress) {
    const std::string title = Campaign::display_title(Campaign::mission(target.index).id);
    if (!target.resume) return title;
    const int ticks = static_cast<int>(progress.suspended()->tick);
    return formatted("Rozehráno: %s (%s)", title.c_str(), PaperUi::format_ticks(ticks).c_str());
}

// A locked mission returns early, so its stars and tier keep the defaults of `Look` and a
// suspended run is not mentioned. An open one gets its best result once completed, or else the
// number to save, and the suspended note is appended to either.
MissionCard::Look MenuScreens::card_look(int index, const GameSettings& settings, const Progress& progress) {
    const MissionInfo& info = Campaign::mission(index);
    MissionCard::Look look;
    look.title = Campaign::display_title(info.id);
    look.locked = !progress.is_unlocked(index, settings.unlock_all());
    if (look.locked) {
        look.status = "Zamčeno – nejdřív splň předchozí misi.";
        look.badge = "lock";
        return look;
    }
    look.stars = progress.stars(index);
    look.tier = LevelDifficulty::tier(info.difficulty);
    const MissionEntry entry = progress.entry(info.id);
    if (entry.completed) {
        look.status = formatted("Nejlépe %d z %d (%s)", entry.best_saved, info.mimbles,
                                PaperUi::format_ticks(entry.best_ticks).c_str());
        look.badge = "check";
    } else {
        look.status = formatted("Zachraň %d z %d", info.required, info.mimbles);
    }
    if (suspended_here(progress, info)) look.status += " · rozehráno";
    return look;
}

// The pair holds the stars earned and the stars possible in that chapter, in this order.
std::string MenuScreens::chapter_tab_text(int chapter, const Progress& progress) {
    const auto [earned, possible] = progress.chapter_stars(chapter);
    return formatted("%s · %d/%d", Campaign::chapter_title(chapter).c_str(), earned, possible);
}

std::string MenuScreens::summary_text(const Progress& progress) {
    int earned = 0;
    for (int chapter = 0; chapter < static_cast<int>(Campaign::CHAPTERS.size()); ++chapter)
        earned += progress.chapter_stars(chapter).first;
    // The total counts three stars for each scene, so 10 scenes would read as "/ 30".
    return formatted("Hvězdy %d / %d", earned, 3 * static_cast<int>(Campaign::SCENES.size()));
}

std::string MenuScreens::version_line(std::string_view version) {
    // A string_view need not end in a null character, which %s relies on, hence the copy.
    const std::string text(version);
    return formatted("Verze %s%s", text.c_str(), BugReport::is_test_build(version) ? " · testovací" : "");
}

// Divides what is left of the menu's height among the rows: the fixed parts come off first, then
// one gap fewer than there are rows, so 4 rows lose 3 gaps. The clamp keeps a tall window from
// stretching the cards and a low one from squeezing them below the minimum, in which case the rows
// need more than `height`.
float MenuScreens::card_height_for(float height) {
    const int rows = card_rows();
    const float fitting =
        (height - LEVELS_CHROME - CARD_GAP * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    return std::clamp(fitting, CARD_MIN_HEIGHT, CARD_HEIGHT);
}

// The order matters. The panels' layer is made last so that it stacks above both screens, the
// scale is set once the cards exist because `fit` sizes them, and `show_main` comes at the end
// because its `refresh` writes to controls from both screens. Settings and progress are kept by
// reference and must outlive this object.
MenuScreens::MenuScreens(GameSettings& settings, const Progress& progress, bool touch_mode)
    : _settings(settings), _progress(progress) {
    ui::Control& content = _root.content();
    content.set_theme(PaperUi::theme());
    content.set_pointer_filter(ui::PointerFilter::PASS);
    build_main(content, touch_mode);
    build_levels(content);
    _panels = &content.make<ui::Layer>();
    // The layer itself takes no pointer input, so while no panel is open the buttons beneath it
    // stay reachable.
    _panels->set_pointer_filter(ui::PointerFilter::IGNORE);
    set_ui_scale(static_cast<float>(settings.ui_scale()));
    show_main();
}

MenuScreens::~MenuScreens() = default;

void MenuScreens::build_main(ui::Control& layer, bool touch_mode) {
    _main = &layer.make<ui::Layer>();
    _main->set_pointer_filter(ui::PointerFilter::IGNORE);
    auto& column = _main->make<ui::Column>(14.0f);
    column.set_alignment(ui::Align::CENTRE);
    // Centred across and stretched from top to bottom less the edges: in the smallest room, 650
    // units high, the column gets 650 - 2 * 40 = 570.
    column.place({0.5f, 0, 0.5f, 1}, {-MAIN_WIDTH / 2, MAIN_EDGE, MAIN_WIDTH / 2, -MAIN_EDGE});
    column.set_pointer_filter(ui::PointerFilter::IGNORE);

    auto& banner = column.make<ui::Panel>();
    banner.set_style(PaperUi::paper("label", 18.0f));
    banner.set_pointer_filter(ui::PointerFilter::IGNORE);
    auto& banner_lines = banner.make<ui::Column>(2.0f);
    banner_lines.add(PaperUi::label("Foldwick", 58.0f, PaperUi::INK)).set_text_align(Align::CENTRE);
    banner_lines.add(PaperUi::label("Papírová výprava mimblů", 22.0f, PaperUi::INK_DIM))
        .set_text_align(Align::CENTRE);
    column.make<ui::Control>().set_min_size({0, 10.0f});

    build_continue_button(column);
    add_menu_button(column, "Mise", "menu").pressed.connect([this] {
        clicked.emit();
        show_levels();
    });
    add_menu_button(column, "Nastavení", "settings").pressed.connect([this] {
        clicked.emit();
        show_settings();
    });
    add_menu_button(column, "O hře", "info").pressed.connect([this] {
        clicked.emit();
        show_about();
    });
    // In touch mode no quit button is made and `_quit` is not assigned, so code that uses it has
    // to allow for that.
    if (!touch_mode) {
        _quit = &add_menu_button(column, "Ukončit hru", "back");
        _quit->pressed.connect([this] { quit_requested.emit(); });
    }

    _version = &_main->add(PaperUi::label(version_line(BugReport::version()), 17.0f, PaperUi::TEXT));
    _version->set_text_align(Align::END);
    _version->set_shadow(Colour{0.02f, 0.04f, 0.05f, 0.6f}, {0.0f, 1.0f});
    // Anchored to the bottom-right corner: a strip 384 units wide and 28 high, 16 from the right
    // edge and 12 from the bottom. The text is aligned to its end, so a longer version grows to
    // the left.
    _version->place({1, 1, 1, 1}, {-400.0f, -40.0f, -16.0f, -12.0f});
    build_notice();
}

void MenuScreens::build_notice() {
    _notice = &_main->make<ui::Panel>();
    _notice->set_style(PaperUi::paper("label", 12.0f));
    _notice->set_pointer_filter(ui::PointerFilter::IGNORE);
    // Starts as a box 40 units high in the bottom-left corner, from 52 to 12 units above the
    // bottom edge.
    _notice->place({0, 1, 0, 1},
                   {NOTICE_EDGE, -NOTICE_EDGE - 40.0f, NOTICE_EDGE + NOTICE_WIDTH, -NOTICE_EDGE});
    // Its lines wrap and push it upward.
    _notice->set_grow(ui::Control::Grow::END, ui::Control::Grow::BEGIN);
    _notice_label = &_notice->add(PaperUi::label("", 17.0f, PaperUi::INK));
    _notice_label->set_wrap(true);
    _notice->set_visible(false);
}

// An empty text changes nothing, so it does not clear a notice that already shows; a new text
// replaces the old one.
void MenuScreens::show_notice(std::string text) {
    if (text.empty()) return;
    _notice_label->set_text(std::move(text));
    _notice->set_visible(true);
}

// Goes by visibility, so a notice that is hidden reads as empty whatever its label holds.
std::string MenuScreens::notice_text() const {
    return _notice->is_visible() ? _notice_label->text() : std::string{};
}

void MenuScreens::build_continue_button(ui::Control& column) {
    _continue = &column.make<ContinueButton>(MAIN_WIDTH, CONTINUE_HEIGHT);
    _continue->pressed.connect([this] { press_continue(); });
}

ui::Button& MenuScreens::add_menu_button(ui::Control& column, std::string text, std::string_view icon) {
    return column.add(PaperUi::button(std::move(text), {MAIN_WIDTH, MENU_BUTTON_HEIGHT}, icon));
}

void MenuScreens::build_levels(ui::Control& layer) {
    _levels = &layer.make<ui::Layer>();
    _levels->set_pointer_filter(ui::PointerFilter::IGNORE);
    auto& frame = _levels->make<ui::Panel>();
    frame.set_style(PaperUi::paper("toolbar", 24.0f));
    // Pinned to the middle of the screen with no size of its own; growing both ways keeps the
    // frame centred around whatever its content needs.
    frame.place({0.5f, 0.5f, 0.5f, 0.5f}, {});
    frame.set_grow(ui::Control::Grow::BOTH, ui::Control::Grow::BOTH);
    auto& column = frame.make<ui::Column>(16.0f);
    build_levels_header(column);
    build_tabs(column);
    build_cards(column);
}

void MenuScreens::build_levels_header(ui::Control& column) {
    auto& header = column.make<ui::Row>(14.0f);
    auto& back_button = header.add(PaperUi::button("Zpět", {140, 52}, "back"));
    back_button.pressed.connect([this] {
        clicked.emit();
        show_main();
    });
    header.add(PaperUi::label("Mise", 34.0f, PaperUi::INK)).set_text_align(Align::START, Align::CENTRE);
    header.add(PaperUi::spacer());
    _summary = &header.add(PaperUi::label("", 20.0f, PaperUi::INK_DIM));
    _summary->set_text_align(Align::END, Align::CENTRE);
    _playground = &header.add(PaperUi::button("Hřiště", {150, 52}, "play"));
    _playground->set_font_size(18.0f);
    _playground->pressed.connect([this] {
        clicked.emit();
        playground_requested.emit();
    });
}

void MenuScreens::build_tabs(ui::Control& column) {
    auto& row = column.make<ui::Row>(8.0f);
    // All the tabs share one group, and the shared pointer handed to each keeps it alive after
    // this function returns.
    auto group = std::make_shared<ui::ButtonGroup>();
    for (std::size_t chapter = 0; chapter < _tabs.size(); ++chapter) {
        // Made without text or width: `refresh` fills in the title and the stars, and expanding
        // lets the tabs share the row.
        auto& tab = row.add(PaperUi::button("", {0, 48}));
        tab.set_font_size(18.0f);
        tab.set_toggle(true);
        tab.set_group(group);
        tab.set_horizontal({.expand = true});
        // `chapter` is captured by value, since the loop variable is gone by the time a tab is
        // pressed.
        tab.pressed.connect([this, chapter] {
            clicked.emit();
            show_chapter(static_cast<int>(chapter));
        });
        _tabs[chapter] = &tab;
    }
}

void MenuScreens::build_cards(ui::Control& column) {
    auto& grid = column.make<ui::Grid>(GRID_COLUMNS);
    grid.set_separation(CARD_GAP, CARD_GAP);
    // Reserves three cards and two gaps, 900 units plus twice the gap, so the frame keeps its
    // width when a chapter fills less than a row.
    grid.set_min_size({GRID_COLUMNS * CARD_WIDTH + (GRID_COLUMNS - 1) * CARD_GAP, 0});
    // One card for each mission of the whole campaign, in campaign order. `refresh` relies on the
    // position in `_cards` being the mission's index, and changes chapter by hiding cards rather
    // than making new ones.
    for (int index = 0; index < Campaign::count(); ++index) {
        auto& card = grid.make<MissionCard>();
        card.pressed.connect([this, index] { press_card(index); });
        _cards.push_back(&card);
    }
}

void MenuScreens::set_viewport(Vec2 pixels) {
    _viewport = pixels;
    // The root must know the new size before `fit`, which reads the root's size to choose the card
    // height.
    _root.set_viewport(pixels);
    fit();
}

// Zero, a negative value or NaN falls back to 1, so `fit` never gets a scale it could not lay out
// with.
void MenuScreens::set_ui_scale(float value) {
    _ui_scale = value > 0.0f ? value : 1.0f;
    fit();
}

void MenuScreens::fit() {
    float scale = _ui_scale;
    if (_viewport.x > 0.0f && _viewport.y > 0.0f)
        scale = std::min({scale, _viewport.x / SMALLEST_ROOM.x, _viewport.y / SMALLEST_ROOM.y});
    _root.set_scale(scale);
    // Read after the scale is set, because the root's size in menu units depends on it.
    const float height = card_height_for(_root.size().y);
    for (MissionCard* card : _cards) {
        card->set_min_size({CARD_WIDTH, height});
        card->set_compact(height < COMPACT_BELOW);
    }
}

// An open panel is named ahead of the screen beneath it, whose layer stays visible meanwhile;
// `back` relies on this to close the topmost thing first.
std::string MenuScreens::current_screen() const {
    if (_settings_panel != nullptr) return "settings";
    if (_about_panel != nullptr) return "about";
    if (_levels->is_visible()) return "levels";
    return "main";
}

void MenuScreens::show_main() {
    close_settings();
    close_about();
    refresh();
    _main->set_visible(true);
    _levels->set_visible(false);
}

void MenuScreens::show_levels() {
    close_settings();
    close_about();
    // Opens on the chapter of the mission the continue button would start. An index that belongs
    // to no chapter gives a negative number, which becomes the first chapter.
    _chapter = std::max(Campaign::chapter_of(continue_target().index), 0);
    refresh();
    _main->set_visible(false);
    _levels->set_visible(true);
}

void MenuScreens::show_chapter(int chapter) {
    // Numbers out of range land on the first or the last chapter, so one card set is always
    // chosen.
    _chapter = std::clamp(chapter, 0, static_cast<int>(Campaign::CHAPTERS.size()) - 1);
    refresh();
}

// The pointer doubles as the open flag, so a second call while the panel is open does nothing
// instead of stacking another one.
void MenuScreens::show_settings() {
    if (_settings_panel != nullptr) return;
    _settings_panel = &_panels->make<SettingsPanel>(_settings, true);
    _settings_panel->closed.connect([this] { close_settings(); });
    // The progress is const here, so erasing is up to whoever listens to the signal. The refresh
    // has to follow it, or the menu would go on showing the old stars and locks.
    _settings_panel->reset_progress_confirmed.connect([this] {
        reset_requested.emit();
        refresh();
    });
    _settings_panel->fit(_root.size());
}

void MenuScreens::close_settings() {
    if (_settings_panel == nullptr) return;
    _settings_panel->destroy();
    // Clearing the pointer is what marks the panel closed for `current_screen` and lets
    // `show_settings` open a new one.
    _settings_panel = nullptr;
}

void MenuScreens::show_about() {
    if (_about_panel != nullptr) return;
    auto& panel = _panels->make<AboutPanel>(_settings, _progress, services);
    panel.closed.connect([this] { close_about(); });
    _about_panel = &panel;
}

void MenuScreens::close_about() {
    if (_about_panel == nullptr) return;
    _about_panel->destroy();
    _about_panel = nullptr;
}

// Undoes one step and tells whether there was one: false comes only from the main menu, where the
// caller decides what to do. The name is taken before acting because the branches change the
// screen. With settings it returns true even if the panel stays open after dropping its question.
bool MenuScreens::back() {
    const std::string screen = current_screen();
    if (screen == "settings") {
        // The panel's own way out: it saves, or first drops its erase question.
        _settings_panel->escape();
    } else if (screen == "about") {
        close_about();
    } else if (screen == "levels") {
        show_main();
    }
    return screen != "main";
}

// Brings both screens in line with settings and progress, including the hidden one and the cards
// of other chapters, so switching screens needs no further update.
void MenuScreens::refresh() {
    const ContinueTarget target = continue_target();
    _continue->show(target.label, continue_note(target, _progress));
    for (int index = 0; index < static_cast<int>(_cards.size()); ++index) {
        MissionCard& card = *_cards[static_cast<std::size_t>(index)];
        card.show(card_look(index, _settings, _progress));
        card.set_visible(Campaign::chapter_of(index) == _chapter);
    }
    for (std::size_t chapter = 0; chapter < _tabs.size(); ++chapter) {
        _tabs[chapter]->set_text(chapter_tab_text(static_cast<int>(chapter), _progress));
        // Set from `_chapter` and not left to the click, because `show_levels` changes the chapter
        // without a tab being pressed.
        _tabs[chapter]->set_pressed(static_cast<int>(chapter) == _chapter);
    }
    _summary->set_text(summary_text(_progress));
    const bool open = _progress.playground_unlocked(_settings.unlock_all());
    _playground->set_disabled(!open);
    _playground->set_tooltip(open ? "Pískoviště se všemi dovednostmi."
                                  : "Hřiště se otevře po splnění kapitoly I.");
}

MenuScreens::ContinueTarget MenuScreens::continue_target() const {
    return continue_target_for(_settings, _progress);
}

// Asks to resume when this very mission is the suspended one; any other card asks for a fresh
// start.
void MenuScreens::press_card(int index) {
    clicked.emit();
    play_requested.emit(index, suspended_here(_progress, Campaign::mission(index)));
}

void MenuScreens::press_continue() {
    clicked.emit();
    // Worked out anew at the press, so the mission started follows the current progress even if
    // the button was last refreshed earlier.
    const ContinueTarget target = continue_target();
    play_requested.emit(target.index, target.resume);
}

std::string MenuScreens::continue_title() const { return _continue->caption(); }

std::string MenuScreens::continue_note_text() const { return _continue->note(); }

std::string MenuScreens::version_text() const { return _version->text(); }

std::string MenuScreens::summary() const { return _summary->text(); }

}  // namespace foldwick
