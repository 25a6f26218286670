/*
 * Builds a three-tab dialog once, in the constructor, and from then on changes just visibility,
 * pressed tabs and label texts. Tab buttons and page columns sit in two parallel lists indexed
 * like TABS, so a page is filled and switched by the same number. The texts come from static
 * functions that need no panel, from packaged files and from the licence catalogue. A bug report
 * reads the settings and the progress at the moment it is asked for, so both must outlive the
 * panel. The report note and the chosen licence go into labels that start hidden, and their
 * visibility tells whether they hold anything yet.
 */
#include "ui/about_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level_tools/whole_file.h"
#include "main/bug_report.h"
#include "main/campaign.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "platform/core/license_catalog.h"
#include "platform/ui/button.h"
#include "platform/ui/button_group.h"
#include "platform/ui/column.h"
#include "platform/ui/flow_row.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/row.h"
#include "platform/ui/scroll_area.h"
#include "sim/mimble.h"
#include "ui/hud.h"
#include "ui/paper_ui.h"
#include "ui/settings_panel.h"

namespace foldwick {
namespace {

// Size for the long licence texts and the licence buttons, below the 17 that add_text uses by
// default.
constexpr float SMALL_TEXT = 15.0f;

// Cuts blanks at both ends and leaves those inside. For "\n OFL \n" the first kept index is 2 and
// the last is 4, so 4 - 2 + 1 = 3 characters remain.
std::string trimmed(std::string text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const std::size_t first = text.find_first_not_of(BLANKS);
    // A text of blanks alone ends here; past this line the search from the back is sure to find a
    // character too.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// Names the effect quality for the bug report. The value is clamped before it indexes the table,
// so a number outside the enum, say 7, reads as the last name instead of running past the array.
std::string quality_name(GameSettings::Quality quality) {
    constexpr std::array<const char*, 3> NAMES = {"nízká", "střední", "vysoká"};
    return NAMES[static_cast<std::size_t>(std::clamp(static_cast<int>(quality), 0, 2))];
}

// Joins each skill's name and its HUD tooltip into one line per skill. Sharing Hud::SKILL_TIPS
// keeps the guide worded like the tooltips; both tables are indexed by the skill's number, so
// their order must match the enum.
std::string skill_lines() {
    std::string lines;
    for (int skill = 0; skill < SKILL_COUNT; ++skill) {
        if (!lines.empty()) lines += "\n";
        lines += std::string(SKILL_NAMES[static_cast<std::size_t>(skill)]) + " – " +
                 std::string(Hud::SKILL_TIPS[static_cast<std::size_t>(skill)]);
    }
    return lines;
}

}  // namespace

// Returns one string for a single label: each entry after the first brings its own leading line
// break, so a new entry needs one as well.
std::string AboutPanel::credits() {
    const std::string author(AUTHOR);
    return "Nápad, zadání a režie: " + author +
           "\nProgramování, grafika a zvuky: vytvořeny s pomocí asistenta umělé inteligence podle zadání "
           "autora" +
           "\nHerní jádro: vlastní 2D platforma Foldwicku, pod licencí hry" +
           "\nPísmo rozhraní: Nunito, The Nunito Project Authors (SIL Open Font License 1.1)" +
           "\nGrafiku a zvukové efekty vyrobily vlastní skripty projektu" +
           "\nČtyři hudební skladby dodal pro tuto hru autor";
}

std::string AboutPanel::license_summary() {
    return "© 2026 " + std::string(AUTHOR) +
           "\nHru smíš zdarma stáhnout, hrát a sdílet odkaz na ni. Všechna ostatní práva jsou vyhrazena: "
           "její kód, grafiku, zvuky ani mise nelze bez souhlasu autora použít v jiných dílech. Práva k "
           "dodaným hudebním nahrávkám zůstávají jejich držitelům. Hra se poskytuje tak, jak je, bez "
           "jakékoli záruky.";
}

// A library with two parts gives two lines that both begin with its name, and a library without
// parts gives none. The break goes in front of every line but the first, which leaves no blank
// line at the end.
std::string AboutPanel::components_text(const LicenseCatalog& catalog) {
    std::string lines;
    for (const LicenseCatalog::Component& component : catalog.components()) {
        for (const LicenseCatalog::Part& part : component.parts) {
            if (!lines.empty()) lines += "\n";
            lines += component.name + " – © " + part.holders + " (" + part.license + ")";
        }
    }
    return lines;
}

// Builds the sections afresh on each call. The control hints and the skill list are taken from
// SettingsPanel and Hud, so a change of wording there reaches the guide without an edit here.
std::vector<AboutPanel::Section> AboutPanel::guide() {
    return {
        {"Cíl",
         "Z líhně vycházejí postavičky a slepě kráčí vpřed. Přiděluj jim dovednosti tak, aby jich do východu "
         "došlo aspoň tolik, kolik mise žádá. Za víc zachráněných dostaneš víc hvězd (až tři). Každá "
         "dovednost má omezený počet kusů."},
        {"Ovládání na počítači", std::string(SettingsPanel::MOUSE_HINT)},
        {"Ovládání na telefonu a tabletu", std::string(SettingsPanel::TOUCH_HINT)},
        {"Dovednosti", skill_lines()},
        {"Pomocníci",
         "−5 s vrátí hru o pět sekund. V pauze posune Krok hru o jeden tik, rychlost přepíná 1× → 3× → ½×. "
         "Pauza (Menu) má nápovědu k misi a Ukázku řešení. Rychlost vypouštění měníš tlačítky − a +. Odpálit "
         "vše ukončí marný pokus."},
        {"Tipy",
         "Pád z velké výšky postavičku zabije – padák ji ochrání. Blokař se už nehne, uvolní ho jen bomba. "
         "Ocel nejde prokopat ani vyhodit. Voda a láva jsou smrtelné, pasti chytí jednu postavičku po druhé. "
         "Když dovednost nejde dát, hláška nad lištou řekne proč."},
        {"Hudba",
         "Čtyři skladby se střídají po misích a v každé misi se opakují. Hlasitost změníš v Nastavení → Zvuk "
         "→ Hudba. Pauza, rychlost ani −5 s hudbu neposouvají; na pozadí telefonu se pozastaví."},
        {"Známá omezení",
         "Hra je nová – když narazíš na chybu, nahlas ji v záložce O hře. Postup se ukládá v zařízení a "
         "přenese se při aktualizaci."},
    };
}

// A file that cannot be read and one that holds just blanks both come back empty.
// build_license_page relies on that to leave out the music section.
std::string AboutPanel::packaged_text(std::string_view relative) {
    return trimmed(WholeFile::read(PaperUi::asset_path(relative)).value_or(""));
}

// Keeps references to the settings and the progress and a pointer to the services, which may be
// null. The order matters: the build methods index `_pages`, and show_tab walks `_pages` and
// `_tabs` together, so both lists must be complete before it runs.
AboutPanel::AboutPanel(const GameSettings& settings, const Progress& progress, SystemServices* services)
    : _settings(settings), _progress(progress), _services(services) {
    set_pointer_filter(ui::PointerFilter::STOP);
    add(PaperUi::overlay(0.55f));
    ui::Column& column = PaperUi::dialog(*this, 460.0f, 14.0f);
    auto& header = column.make<ui::Row>(14.0f);
    header.add(PaperUi::label("Foldwick " + BugReport::version(), 32.0f, PaperUi::INK))
        .set_text_align(ui::Label::TextAlign::START, ui::Label::TextAlign::CENTRE);
    header.add(PaperUi::spacer());
    header.add(PaperUi::button("Hotovo", {150, 52}, "check")).pressed.connect([this] { close(); });

    auto& tabs = column.make<ui::Row>(8.0f);
    auto group = std::make_shared<ui::ButtonGroup>();
    for (std::size_t index = 0; index < TABS.size(); ++index) {
        auto& tab = tabs.add(PaperUi::button(std::string(TABS[index]), {150, 48}));
        tab.set_toggle(true);
        tab.set_group(group);
        // The index is captured by value, because the loop variable is gone by the time the tab is
        // pressed.
        tab.pressed.connect([this, index] { show_tab(static_cast<int>(index)); });
        _tabs.push_back(&tab);
    }
    auto& scroll = column.make<ui::ScrollArea>();
    scroll.set_min_size({TEXT_WIDTH + 40.0f, 340.0f});
    // All three pages share one scroll area and stay in it for the panel's life; a switch hides
    // two of them and rebuilds nothing.
    auto& pages = scroll.make<ui::Column>(0.0f);
    for (std::size_t index = 0; index < TABS.size(); ++index)
        _pages.push_back(&pages.make<ui::Column>(10.0f));
    build_about_page();
    build_guide_page();
    build_license_page();
    show_tab(0);
}

AboutPanel::~AboutPanel() = default;

// Fills page 0. It also creates `_note`, which report_bug writes to without a check, so this must
// have run before a report can be made.
void AboutPanel::build_about_page() {
    ui::Column& page = *_pages[0];
    add_text(
        page,
        "Papírová logická hra: proveď zástup origami postaviček nástrahami k východu. 24 misí ve čtyřech "
        "kapitolách a Hřiště.",
        20.0f)
        .set_colour(PaperUi::INK);
    add_heading(page, "Titulky");
    add_text(page, credits());
    add_heading(page, "Inspirace");
    add_text(page,
             "Foldwick vzdává hold klasickým logickým hrám, v nichž hráč vede zástup bezradných postaviček k "
             "východu. S žádnou z nich ani s jejich vlastníky není nijak spojen a nepoužívá žádné jejich "
             "obrázky, zvuky, písma ani mise.");
    add_heading(page, "Našel jsi chybu?");
    auto& report = page.add(PaperUi::button("Nahlásit chybu", {240, 52}));
    report.set_horizontal({.align = ui::Align::BEGIN});
    report.pressed.connect([this] { report_bug(); });
    // Made empty and hidden right below the button; the first report fills and shows it.
    _note = &add_text(page, "");
    _note->set_visible(false);
}

void AboutPanel::build_guide_page() {
    for (const Section& section : guide()) {
        add_heading(*_pages[1], section.heading);
        add_text(*_pages[1], section.text);
    }
}

// Fills page 2 with the game's terms, the packaged licence files, the component list and a button
// per licence. The two labels at its end are what show_license fills.
void AboutPanel::build_license_page() {
    ui::Column& page = *_pages[2];
    add_heading(page, "Foldwick");
    add_text(page, license_summary());
    add_heading(page, "Herní jádro Foldwicku (licence hry)");
    add_text(page, "Vlastní 2D platforma hry je její součástí a řídí se licencí hry uvedenou výše.");
    add_heading(page, "Písmo Nunito (SIL Open Font License 1.1)");
    add_text(page, packaged_text("assets/fonts/OFL.txt"), SMALL_TEXT);
    add_heading(page, "Záložní písmo DejaVu Sans");
    add_text(page, packaged_text("assets/fonts/DejaVu-LICENSE.txt"), SMALL_TEXT);
    // Read before its heading is added, so that a package without music terms shows neither the
    // heading nor an empty block.
    const std::string music_terms = packaged_text("assets/music/LICENSE.txt");
    if (!music_terms.empty()) {
        add_heading(page, "Hudební nahrávky dodané pro hru");
        add_text(page, music_terms);
    }
    // This catalogue lives until the method returns. Nothing that outlasts the method may refer to
    // it, which is why the buttons below copy their names and show_license loads a catalogue of
    // its own.
    const LicenseCatalog catalog = LicenseCatalog::load();
    add_heading(page, "Knihovny, se kterými hra běží");
    add_text(page, components_text(catalog), SMALL_TEXT);
    add_heading(page, "Plné texty licencí součástí");
    auto& buttons = page.make<ui::FlowRow>();
    buttons.set_separation(6.0f, 6.0f);
    buttons.set_min_size({TEXT_WIDTH, 0});
    for (const std::string& name : catalog.license_names()) {
        auto& button = buttons.add(PaperUi::button(name, {0, 40}));
        button.set_font_size(SMALL_TEXT);
        // Captures the name by value; a reference into the catalogue would dangle once the page is
        // built.
        button.pressed.connect([this, name] { show_license(name); });
    }
    _license_heading = &page.add(PaperUi::label("", 22.0f, PaperUi::INK));
    _license_heading->set_visible(false);
    _license_text = &add_text(page, "", SMALL_TEXT);
    _license_text->set_visible(false);
}

void AboutPanel::add_heading(ui::Column& page, std::string text) {
    page.add(PaperUi::label(std::move(text), 22.0f, PaperUi::INK));
}

// Adds a dimmed, wrapping paragraph at least TEXT_WIDTH wide. The label belongs to the page; the
// returned reference lets a caller recolour it or keep it for later changes.
ui::Label& AboutPanel::add_text(ui::Column& page, std::string text, float size) {
    auto& label = page.add(PaperUi::label(std::move(text), size, PaperUi::INK_DIM));
    label.set_wrap(true);
    label.set_min_size({TEXT_WIDTH, 0});
    return label;
}

// Clamps the index first, so 5 selects page 2 and -1 selects page 0. Each tab's pressed state is
// set along with its page, so a call from code leaves the buttons right as well as a click does.
void AboutPanel::show_tab(int index) {
    _tab = std::clamp(index, 0, static_cast<int>(TABS.size()) - 1);
    for (std::size_t page = 0; page < _pages.size(); ++page) {
        _pages[page]->set_visible(static_cast<int>(page) == _tab);
        _tabs[page]->set_pressed(static_cast<int>(page) == _tab);
    }
}

// Collects the game's own figures and hands them to BugReport, which either sends the report or
// just composes the text. The result is kept for last_report() as well as returned.
std::string AboutPanel::report_bug() {
    char scale[32];
    // Rounds instead of cutting: 1.15 * 100 lands just under 115 in floating point and would
    // otherwise be printed as 114.
    std::snprintf(scale, sizeof scale, "%d %%", static_cast<int>(std::lround(_settings.ui_scale() * 100.0)));
    const BugReport::Extra extra = {
        {"Kvalita efektů", quality_name(_settings.quality())},
        {"Velikost rozhraní", scale},
        {"Poslední mise", _progress.last_mission().empty() ? "–" : _progress.last_mission()},
        {"Splněných misí",
         std::to_string(_progress.completed_count()) + " z " + std::to_string(Campaign::count())},
    };
    if (_services != nullptr) {
        _last_report = BugReport::send(*_services, extra);
    } else {
        _last_report = BugReport::diagnostics({}, extra);
    }
    // Promising an opened form takes both services to open it with and a build that has one.
    const bool opens = _services != nullptr && BugReport::opens_form();
    _note->set_text(opens ? "Údaje o zařízení jsou teď ve schránce a ve formuláři, který se otevřel v "
                            "prohlížeči. K odeslání formuláře potřebuješ účet u služby, kde běží hlášení "
                            "chyb; jinak je pošli autorovi jinou cestou (třeba e-mailem) spolu s popisem, "
                            "co se stalo."
                          : "Údaje o zařízení jsou teď ve schránce. Tato verze nemá adresu pro hlášení chyb, "
                            "proto se nic neotevřelo: pošli je autorovi jinou cestou (třeba e-mailem) spolu "
                            "s popisem, co se stalo.");
    _note->set_visible(true);
    return _last_report;
}

// Fills and shows the heading and the text together, replacing the licence shown before. The
// catalogue is loaded anew on each call, since the panel keeps none.
void AboutPanel::show_license(const std::string& key) {
    _license_heading->set_text(key);
    _license_heading->set_visible(true);
    _license_text->set_text(LicenseCatalog::load().license_text(key));
    _license_text->set_visible(true);
}

std::string AboutPanel::report_note() const { return _note->is_visible() ? _note->text() : std::string(); }

// Tests the text label although it returns the heading; show_license reveals both at once, so
// either one tells whether a licence has been chosen.
std::string AboutPanel::license_heading() const {
    return _license_text->is_visible() ? _license_heading->text() : std::string();
}

}  // namespace foldwick
