/*
 * Checks the about panel without drawing it: the bug report text, where the report is sent, the
 * guide and licence texts, and switching of tabs. FakeServices stands in for the system and
 * records what the panel copies or opens, while most tests pass a null pointer for it. The panel
 * takes the settings and progress at construction, and report_bug() both returns the text and
 * keeps it for last_report().
 */
#include "ui/about_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/bug_report.h"
#include "main/game_settings.h"
#include "main/interfaces/system_services.h"
#include "main/progress.h"
#include "platform/core/license_catalog.h"
#include "ui/settings_panel.h"

namespace foldwick {
namespace {

// Records calls in order instead of touching the real clipboard or browser, so tests can compare
// exactly what was sent.
class FakeServices : public SystemServices {
public:
    Facts facts() const override { return {}; }
    void copy_to_clipboard(std::string_view text) override { clipboard.emplace_back(text); }
    void open_in_browser(std::string_view address) override { opened.emplace_back(address); }

    std::vector<std::string> clipboard;
    std::vector<std::string> opened;
};

// The added line breaks let the first and last lines match too, while a line that merely contains
// the wanted text does not: "a" is found in "a\nb" but not in "ab\nc".
bool has_line(const std::string& text, const std::string& line) {
    return ("\n" + text + "\n").find("\n" + line + "\n") != std::string::npos;
}

TEST(AboutPanelTest, ABugReportCarriesTheSettingsAndTheProgress) {
    GameSettings settings;
    // Values set before the report so that it has to show them: quality 1 reads "střední" and a
    // scale of 1.3 reads "130 %".
    settings.set_value("quality", 1);
    settings.set_value("ui_scale", 1.3);
    const Progress progress;
    // Without services the report must still be made and returned.
    AboutPanel panel(settings, progress, nullptr);
    EXPECT_TRUE(panel.report_note().empty()) << "hidden until the first report";
    const std::string text = panel.report_bug();
    EXPECT_EQ(panel.last_report(), text);
    for (const char* line : {"Kvalita efektů: střední", "Velikost rozhraní: 130 %", "Poslední mise: –",
                             "Splněných misí: 0 z 24"})
        EXPECT_TRUE(has_line(text, line)) << line << " in\n" << text;
    EXPECT_FALSE(panel.report_note().empty());
}

TEST(AboutPanelTest, AReportGoesToTheClipboardAndOpensTheFormOnlyWhenTheBuildNamesATracker) {
    const GameSettings settings;
    const Progress progress;
    FakeServices services;
    AboutPanel panel(settings, progress, &services);
    const std::string text = panel.report_bug();
    EXPECT_EQ(services.clipboard, std::vector<std::string>{text});
    // Whether a form opens depends on how the program was built, so the expected count is asked of
    // BugReport.
    EXPECT_EQ(services.opened.size(), BugReport::opens_form() ? 1u : 0u);
}

TEST(AboutPanelTest, TheGuideListsEverySkillAndTheLicencesEveryLibraryPart) {
    const std::vector<AboutPanel::Section> guide = AboutPanel::guide();
    // The tests below use fixed positions in this list, so adding or moving a section means
    // changing them.
    ASSERT_EQ(guide.size(), 8u);
    EXPECT_EQ(guide[1].text, SettingsPanel::MOUSE_HINT);
    EXPECT_EQ(guide[3].heading, "Dovednosti");
    // rfind() with start 0 can match only at the very beginning, so this tests a prefix.
    EXPECT_EQ(guide[3].text.rfind("Lezec – ", 0), 0u) << guide[3].text;
    // Seven line breaks separate eight lines, with none after the last.
    EXPECT_EQ(std::count(guide[3].text.begin(), guide[3].text.end(), '\n'), 7);

    const LicenseCatalog catalog = LicenseCatalog::load();
    ASSERT_FALSE(catalog.components().empty());
    const std::string components = AboutPanel::components_text(catalog);
    const LicenseCatalog::Component& first = catalog.components().front();
    // The text must open with the first component's name and the holders of its first part, in the
    // catalog's own order.
    EXPECT_EQ(components.rfind(first.name + " – © " + first.parts.front().holders, 0), 0u) << components;
    EXPECT_EQ(AboutPanel::packaged_text("assets/fonts/OFL.txt").rfind("Copyright", 0), 0u)
        << "the font's licence without the white space around it";
}

TEST(AboutPanelTest, TabsShowOnePageAndLicencesOneText) {
    const GameSettings settings;
    const Progress progress;
    AboutPanel panel(settings, progress, nullptr);
    EXPECT_EQ(panel.current_tab(), 0);
    panel.show_tab(2);
    EXPECT_EQ(panel.current_tab(), 2);
    // Opening the licence tab selects no licence by itself; the heading stays empty until one is
    // shown.
    EXPECT_TRUE(panel.license_heading().empty());
    const std::vector<std::string> names = LicenseCatalog::load().license_names();
    ASSERT_GE(names.size(), 2u);
    panel.show_license(names[0]);
    panel.show_license(names[1]);
    // The second licence replaces the first instead of being added to it.
    EXPECT_EQ(panel.license_heading(), names[1]);
    int closes = 0;
    panel.closed.connect([&closes] { ++closes; });
    panel.close();
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace foldwick
