/*
 * Drives a real settings panel inside a UI root with a hidden GL window, and checks its rows,
 * controls, tabs and closing. The fixture opens the window before any panel is made and destroys
 * the panels before the window goes. Tests build a panel with open(), which also counts closings
 * and records the keys of changed settings, then act on it by pointer clicks, tab switches or
 * escape. What they check is both the settings object and the controls that mirror it.
 */
#include "ui/settings_panel.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/game_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/root.h"
#include "platform/ui/slider.h"
#include "support/display.h"
#include "support/gl_window.h"
#include "support/temp_folder.h"
#include "ui/paper_ui.h"

namespace foldwick {
namespace {

using Keys = std::vector<std::string>;

// The paper look needs textures, so the panel is built with a GL context.
class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // When this returns false, SetUp ends with no window, theme or viewport. GoogleTest still
        // runs TearDown then, where resetting the null pointer does nothing.
        if (!test::require_display_or_skip()) return;
        _window = test::open_hidden_gl_window();
        ASSERT_TRUE(_window->has_display());
        root.content().set_theme(PaperUi::theme());
        root.set_viewport({1280, 720});
    }

    // The controls go while the window still exists. Left to the destructors the order would be
    // wrong: _window is declared after root, so it would be destroyed first.
    void TearDown() override {
        root.content().destroy_children();
        root.content().flush_destroyed();
        _window.reset();
    }

    // The listener for changes is connected after the panel is built, so changes holds neither
    // values set before open() nor anything reported during construction.
    SettingsPanel& open(GameSettings& settings, bool allow_reset = false) {
        auto& panel = root.content().make<SettingsPanel>(settings, allow_reset);
        panel.closed.connect([this] { ++closings; });
        settings.changed.connect([this](const std::string& key) { changes.push_back(key); });
        return panel;
    }

    void click(const ui::Control& control) {
        // The click point comes from the control's rectangle, so the layout has to be up to date
        // before it is read.
        root.layout();
        const FloatRect rect = control.rect();
        const Vec2 at = {rect.x + rect.w / 2, rect.y + rect.h / 2};
        root.handle(ui::PointerEvent::press(at));
        root.handle(ui::PointerEvent::release(at));
    }

    test::TempFolder folder;
    ui::Root root;
    int closings = 0;
    std::vector<std::string> changes;

private:
    std::unique_ptr<Window> _window;
};

TEST_F(SettingsPanelTest, TouchDevicesAndTheResetOfferChangeTheRows) {
    struct Case {
        const char* name;
        bool touch;
        bool allow_reset;
        Keys keys;
    };
    // The comparison covers order too, so the expected lists are kept in alphabetical order. Names
    // added at the end, such as "edge_scroll", have to be sorted into place below.
    const Keys common = {"confirm_nuke",  "flyover",      "minimap",    "muted",
                         "quality",       "scroll_speed", "show_fps",   "stop_motion",
                         "tap_reach",     "ui_scale",     "unlock_all", "volume_ambient",
                         "volume_master", "volume_music", "volume_sfx", "volume_ui"};
    Keys desktop = common;
    desktop.insert(desktop.end(), {"edge_scroll", "fullscreen"});
    Keys with_reset = desktop;
    with_reset.push_back("reset");
    for (Keys* keys : {&desktop, &with_reset}) std::sort(keys->begin(), keys->end());
    const Case cases[] = {
        {"from the pause menu", false, false, desktop},
        {"from the main menu", false, true, with_reset},
        {"on a touch screen", true, false, common},
    };
    for (const Case& c : cases) {
        GameSettings settings(c.touch);
        EXPECT_EQ(open(settings, c.allow_reset).keys(), c.keys) << c.name;
    }
}

// A saved 0.83 appears as 85 on the slider, but opening the panel must not write that rounded
// value back.
TEST_F(SettingsPanelTest, ControlsStartAtTheSettingsAndChangeThemAtOnce) {
    GameSettings settings;
    settings.set_value("volume_master", 0.83);
    SettingsPanel& panel = open(settings);
    auto& master = dynamic_cast<ui::Slider&>(*panel.control("volume_master"));
    EXPECT_EQ(master.value(), 85.0f) << "held to the slider's steps";
    EXPECT_DOUBLE_EQ(settings.volume("master"), 0.83) << "until the slider moves";

    auto& muted = dynamic_cast<ui::Button&>(*panel.control("muted"));
    EXPECT_EQ(muted.text(), "Vypnuto");
    click(muted);
    EXPECT_TRUE(settings.muted());
    EXPECT_EQ(muted.text(), "Zapnuto");

    // The scale buttons are clicked by position, so their page is brought up first.
    panel.show_tab(1);
    const auto& scales = panel.control("ui_scale")->children();
    ASSERT_EQ(scales.size(), 4u);
    EXPECT_TRUE(dynamic_cast<ui::Button&>(*scales[1]).is_pressed()) << "100 % is the default";
    click(*scales[3]);
    EXPECT_DOUBLE_EQ(settings.ui_scale(), 1.3);
    // The volume is missing here because it was set before open() connected the listener. Showing
    // another tab reports no change either.
    EXPECT_EQ(changes, (Keys{"muted", "ui_scale"}));
    EXPECT_EQ(closings, 0);
}

// The first escape only withdraws the question; the second closes the panel and writes the file.
// Neither may count as confirming the erase.
TEST_F(SettingsPanelTest, EscapeHidesTheEraseQuestionFirstAndClosingSaves) {
    auto settings = GameSettings::load_from(folder / "settings.json");
    SettingsPanel& panel = open(*settings, true);
    bool erased = false;
    panel.reset_progress_confirmed.connect([&erased] { erased = true; });
    panel.show_tab(3);
    click(*panel.control("reset"));
    EXPECT_TRUE(panel.reset_confirmation_open());
    panel.escape();
    EXPECT_FALSE(panel.reset_confirmation_open());
    EXPECT_EQ(closings, 0);
    EXPECT_FALSE(erased);
    panel.escape();
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.json")) << "saved though nothing changed";
}

TEST_F(SettingsPanelTest, TabsShowOnePageAtATime) {
    GameSettings settings;
    SettingsPanel& panel = open(settings);
    EXPECT_EQ(panel.tab(), 0);
    // The order ends on 0 and never repeats a page, so the first page is also checked when it is
    // returned to.
    for (int tab : {2, 1, 3, 0}) {
        panel.show_tab(tab);
        EXPECT_EQ(panel.tab(), tab);
        EXPECT_EQ(panel.control("volume_master")->is_visible_in_tree(), tab == 0) << tab;
        EXPECT_EQ(panel.control("flyover")->is_visible_in_tree(), tab == 3) << tab;
    }
}

}  // namespace
}  // namespace foldwick
