#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/signal.h"
#include "platform/ui/layer.h"

namespace foldwick {
class GameSettings;
class LicenseCatalog;
class Progress;
class SystemServices;
}  // namespace foldwick

namespace foldwick::ui {
class Button;
class Column;
class Control;
class Label;
}  // namespace foldwick::ui

namespace foldwick {

// The dialog behind "O hře": about the game with its credits and the bug report, a guide to playing, and
// the licence texts of the game, its font, its music and the libraries it ships with. It covers the
// whole screen and takes every pointer event.
class AboutPanel : public ui::Layer {
public:
    // The tabs' titles.
    static constexpr std::array<std::string_view, 3> TABS = {"O hře", "Jak hrát", "Licence"};
    // The narrowest text block.
    static constexpr float TEXT_WIDTH = 780.0f;
    // Who the game is by, as the credits and the licence name them.
    static constexpr std::string_view AUTHOR = "Tým Foldwicku";

    // One section of a page: its heading and its text.
    struct Section {
        std::string heading;
        std::string text;
    };

    // The credits, one line each.
    static std::string credits();
    // The game's own licence terms.
    static std::string license_summary();
    // One line per part of every library: "name – © holders (licence)".
    static std::string components_text(const LicenseCatalog& catalog);
    // The guide's sections, in order.
    static std::vector<Section> guide();
    // A packaged text file without the white space around it; empty when it cannot be read.
    static std::string packaged_text(std::string_view relative);

    // A panel over `settings` and `progress`; a bug report goes through `services`, or only builds its
    // text without them.
    AboutPanel(const GameSettings& settings, const Progress& progress, SystemServices* services);
    ~AboutPanel() override;

    // Shows page `index` with its tab pressed.
    void show_tab(int index);
    // The page shown.
    int current_tab() const { return _tab; }
    // Asks to be closed.
    void close() { closed.emit(); }
    // Gathers the diagnostics, sends them as the build allows, shows the note and returns the text.
    std::string report_bug();
    // Shows the full text of licence `key` below the licence buttons.
    void show_license(const std::string& key);
    // The text of the last report; empty before the first.
    const std::string& last_report() const { return _last_report; }
    // The note under the report button; empty while hidden.
    std::string report_note() const;
    // The heading of the licence shown, empty before the first.
    std::string license_heading() const;

    // The panel is to be closed.
    Signal<> closed;

protected:
    std::string_view default_kind() const override { return "AboutPanel"; }

private:
    ui::Column& add_page();
    void build_about_page();
    void build_guide_page();
    void build_license_page();
    void add_heading(ui::Column& page, std::string text);
    ui::Label& add_text(ui::Column& page, std::string text, float size = 17.0f);

    const GameSettings& _settings;
    const Progress& _progress;
    SystemServices* _services;
    std::vector<ui::Button*> _tabs;
    std::vector<ui::Column*> _pages;
    int _tab = 0;
    std::string _last_report;
    ui::Label* _note = nullptr;
    ui::Label* _license_heading = nullptr;
    ui::Label* _license_text = nullptr;
};

}  // namespace foldwick
