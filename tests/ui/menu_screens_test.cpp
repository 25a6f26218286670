/*
 * Checks what the menu derives from saved progress and settings, then drives built screens with
 * simulated pointer input. The first tests call static functions of MenuScreens and need no
 * window; the fixture tests open a hidden GL window and build the screens under it. Both groups
 * make their Progress with the same two helpers, one recording wins and the other adding a
 * suspended attempt. In the fixture, the menu's signals write into members that the tests compare
 * afterwards.
 */
#include "ui/menu_screens.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "main/campaign.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "support/display.h"
#include "support/gl_window.h"

namespace foldwick {
namespace {

using nlohmann::json;

const std::string& id_of(int index) { return Campaign::mission(index).id; }

// A progress with missions 0 to `won` - 1 won with every mimble saved in 1:00, and mission `started` (when
// not -1) started but not won.
Progress progress_with(int won, int started = -1) {
    Progress progress;
    for (int index = 0; index < won; ++index) {
        progress.record_start(id_of(index));
        // Game time runs at 17 ticks a second, so 17 * 60 = 1020 ticks shows as 1:00. Saving every
        // mimble earns three stars, which the star counts below rely on.
        progress.record_result(id_of(index), Campaign::mission(index).mimbles, true, 17 * 60);
    }
    // Comes after the wins, so progress_with(2, 2) has missions 0 and 1 won and mission 2 merely
    // started.
    if (started >= 0) progress.record_start(id_of(started));
    return progress;
}

// `progress` with an attempt of `id` suspended at `tick`.
Progress suspended(Progress progress, const std::string& id, int tick = 17 * 75) {
    // The attempt goes in through the saved form and is read back with from_dict. The argument is
    // a copy, so the caller's progress stays as it was. The default tick, 17 * 75 = 1275, shows as
    // 1:15.
    json data = progress.to_dict();
    data["suspended"] = {{"mission", id}, {"tick", tick}, {"commands", json::array()}, {"digest", "0"}};
    progress.from_dict(data);
    return progress;
}

TEST(MenuScreensTest, TheContinueTargetAndItsNote) {
    const GameSettings settings;
    const std::string first = Campaign::display_title(id_of(0));
    const std::string third = Campaign::display_title(id_of(2));
    struct Case {
        const char* name;
        Progress progress;
        int index;
        bool resume;
        const char* label;
        std::string note;
    };
    // A recorded start is enough to change the label. With two wins the target is the next
    // mission, index 2. In the fourth case only mission 0 is won, so the next would be 1, but the
    // suspended mission 2 takes precedence although it is still locked. A suspended playground is
    // no campaign mission, so the target falls back to index 2 without resuming.
    const std::vector<Case> cases = {
        {"a first start", Progress(), 0, false, "Začít hrát", first},
        {"a mission started once", progress_with(0, 0), 0, false, "Pokračovat", first},
        {"two missions won", progress_with(2), 2, false, "Pokračovat", third},
        {"a suspended mission, even a locked one", suspended(progress_with(1), id_of(2)), 2, true,
         "Pokračovat", "Rozehráno: " + third + " (1:15)"},
        {"a suspended playground", suspended(progress_with(2), Campaign::playground().id), 2, false,
         "Pokračovat", third},
    };
    for (const Case& c : cases) {
        const MenuScreens::ContinueTarget target = MenuScreens::continue_target_for(settings, c.progress);
        EXPECT_EQ(target.index, c.index) << c.name;
        EXPECT_EQ(target.resume, c.resume) << c.name;
        EXPECT_EQ(target.label, c.label) << c.name;
        EXPECT_EQ(MenuScreens::continue_note(target, c.progress), c.note) << c.name;
    }
}

TEST(MenuScreensTest, CardsShowTheirMissionsState) {
    const GameSettings settings;
    const Progress progress = suspended(progress_with(2, 2), id_of(2));
    const MissionInfo& second = Campaign::mission(1);
    const MissionInfo& third = Campaign::mission(2);
    struct Case {
        int index;
        // Compared with the whole status text, not just its beginning.
        const char* status_start;
        const char* badge;
        bool locked;
        int stars;
    };
    // This string and the next are named locals because the cases keep their c_str() pointers,
    // which must stay valid through the loop.
    const std::string won =
        "Nejlépe " + std::to_string(second.mimbles) + " z " + std::to_string(second.mimbles) + " (1:00)";
    const std::string open =
        "Zachraň " + std::to_string(third.required) + " z " + std::to_string(third.mimbles) + " · rozehráno";
    // Mission 1 is won with full stars, mission 2 is open and suspended, and mission 3 is locked
    // because mission 2 has not been won.
    const Case cases[] = {
        {1, won.c_str(), "check", false, 3},
        {2, open.c_str(), "", false, 0},
        {3, "Zamčeno – nejdřív splň předchozí misi.", "lock", true, 0},
    };
    for (const Case& c : cases) {
        const MissionCard::Look look = MenuScreens::card_look(c.index, settings, progress);
        EXPECT_EQ(look.title, Campaign::display_title(id_of(c.index))) << c.index;
        EXPECT_EQ(look.status, c.status_start) << c.index;
        EXPECT_EQ(look.badge, c.badge) << c.index;
        EXPECT_EQ(look.locked, c.locked) << c.index;
        EXPECT_EQ(look.stars, c.stars) << c.index;
    }
    GameSettings unlocked;
    unlocked.set_value("unlock_all", true);
    // At three stars each, the 72 possible stars make 24 missions, so index 23 is the last. With
    // two wins, only unlock_all can open it.
    EXPECT_FALSE(MenuScreens::card_look(23, unlocked, progress).locked);
}

TEST(MenuScreensTest, TabsAndSummaryCountTheStars) {
    const Progress progress = progress_with(2);
    const auto [earned, possible] = progress.chapter_stars(0);
    EXPECT_EQ(earned, 6);
    EXPECT_EQ(MenuScreens::chapter_tab_text(0, progress),
              "I. Papírová louka · 6/" + std::to_string(possible));
    // rfind with position 0 can match only at the start, so this is a prefix check that leaves the
    // chapter's total open.
    EXPECT_EQ(MenuScreens::chapter_tab_text(1, progress).rfind("II. Skalní les · 0/", 0), 0u);
    EXPECT_EQ(MenuScreens::summary_text(progress), "Hvězdy 6 / 72");
    EXPECT_EQ(MenuScreens::summary_text(Progress()), "Hvězdy 0 / 72");
}

TEST(MenuScreensTest, TheVersionLineMarksTestBuilds) {
    EXPECT_EQ(MenuScreens::version_line("1.2.0"), "Verze 1.2.0");
    EXPECT_EQ(MenuScreens::version_line("1.2.0-rc1"), "Verze 1.2.0-rc1 · testovací");
}

TEST(MenuScreensTest, CardsFitTheWindowHeight) {
    // Three rows share the height left after 196 + 28, kept between 104 and 150. For 720 that is
    // 496 / 3 = 165.3, cut to 150; for 600 it is 125.3, used as it is; for 500 it is 92, raised to
    // 104.
    const struct {
        float height;
        float card;
    } cases[] = {{720, 150}, {1080, 150}, {600, (600.0f - 196 - 28) / 3}, {500, 104}, {300, 104}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MenuScreens::card_height_for(c.height), c.card) << c.height;
}

// The screens need the paper look's textures, so they are built with a GL context.
class MenuScreensUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::require_display_or_skip()) return;
        _window = test::open_hidden_gl_window();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no screens are
        // built without a context.
        ASSERT_TRUE(_window->has_display());
    }

    // The handlers capture the fixture, so the returned menu must not outlive it; the tests hold
    // it in a local.
    std::unique_ptr<MenuScreens> menus(bool touch_mode = false) {
        auto made = std::make_unique<MenuScreens>(settings, progress, touch_mode);
        made->set_viewport({1280, 720});
        made->play_requested.connect([this](int index, bool resume) { played.push_back({index, resume}); });
        made->clicked.connect([this] { ++clicks; });
        return made;
    }

    // Layout runs first so that the rect is current. At the 1280x720 set by menus() the scale is
    // 1, so rect units and window pixels agree.
    void click(MenuScreens& menu, const ui::Control& control) {
        menu.root().layout();
        const FloatRect rect = control.rect();
        const Vec2 at = Vec2{rect.x + rect.w / 2, rect.y + rect.h / 2};
        menu.root().handle(ui::PointerEvent::press(at));
        menu.root().handle(ui::PointerEvent::release(at));
    }

    GameSettings settings;
    // Missions 0 to 8 are won and the already won mission 4 is suspended, so the continue target
    // is 4 rather than 9.
    Progress progress = suspended(progress_with(9), id_of(4));
    std::vector<std::pair<int, bool>> played;
    int clicks = 0;

private:
    std::unique_ptr<Window> _window;
};

TEST_F(MenuScreensUiTest, BackClosesTheAboutPanelThenLeavesTheMissionSelectThenDoesNothing) {
    auto menu = menus();
    EXPECT_EQ(menu->current_screen(), "main");
    menu->show_levels();
    menu->show_about();
    const std::vector<std::string> expected = {"about", "levels", "main", "main"};
    std::vector<std::string> seen;
    std::vector<bool> went_back;
    // The screen is read before each step back, so the two lists pair up: "about" and "levels"
    // return true, and "main" returns false however often it is asked.
    for (int step = 0; step < 4; ++step) {
        seen.push_back(menu->current_screen());
        went_back.push_back(menu->back());
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(went_back, (std::vector<bool>{true, true, false, false}));
}

TEST_F(MenuScreensUiTest, TheMissionSelectOpensOnTheContinueTargetsChapterAndShowsOnlyIt) {
    auto menu = menus();
    menu->show_levels();
    EXPECT_EQ(menu->current_chapter(), 0) << "the suspended mission 5 is in chapter I";
    // The built menu sees this new value, and show_levels picks the chapter again. With nothing
    // suspended the target is mission 9, in the second chapter, which starts at index 7.
    progress = progress_with(9);
    menu->show_levels();
    EXPECT_EQ(menu->current_chapter(), 1);
    EXPECT_TRUE(menu->chapter_tab(1).is_pressed());
    EXPECT_FALSE(menu->chapter_tab(0).is_pressed());
    EXPECT_TRUE(menu->card(7).is_visible());
    EXPECT_FALSE(menu->card(6).is_visible());
    EXPECT_FALSE(menu->playground_button().is_disabled()) << "chapter I is done";
    EXPECT_EQ(menu->playground_button().tooltip(), "Pískoviště se všemi dovednostmi.");
}

TEST_F(MenuScreensUiTest, ACardAsksForItsMissionResumingOnlyTheSuspendedOne) {
    auto menu = menus();
    menu->show_levels();
    // Both missions are won, so the resume flag depends on the suspended attempt alone: true for
    // 4, false for 3.
    click(*menu, menu->card(4));
    click(*menu, menu->card(3));
    EXPECT_EQ(played, (std::vector<std::pair<int, bool>>{{4, true}, {3, false}}));
    EXPECT_EQ(clicks, 2);
    EXPECT_NE(menu->card(4).status().find(" · rozehráno"), std::string::npos);
}

TEST_F(MenuScreensUiTest, ASmallWindowLowersThePlayersScaleUntilTheScreensFit) {
    auto menu = menus();
    // The player's scale is capped at the window height over 650. At 1080 the cap is about 1.66,
    // so 1.3 stands; at 360 it is about 0.55 and replaces 1.0.
    const struct {
        Vec2 window;
        float ui_scale;
        float scale;
    } cases[] = {{{1280, 720}, 1.0f, 1.0f}, {{1920, 1080}, 1.3f, 1.3f}, {{640, 360}, 1.0f, 360.0f / 650.0f}};
    for (const auto& c : cases) {
        menu->set_viewport(c.window);
        menu->set_ui_scale(c.ui_scale);
        EXPECT_FLOAT_EQ(menu->root().scale(), c.scale) << c.window.x;
    }
}

TEST_F(MenuScreensUiTest, ANoticeStandsInsideTheWindowBesideTheMenuButtons) {
    auto menu = menus();
    EXPECT_EQ(menu->notice_text(), "");
    const std::string text =
        "Složku /home/hráč/.local/share/foldwick už používá jiná spuštěná hra; tato hra nic "
        "neuloží.";
    menu->show_notice(text);
    EXPECT_EQ(menu->notice_text(), text);
    // The same notice stays up while the window changes, so each size needs a new layout before
    // any rect is read.
    for (const Vec2 window : {Vec2{640, 360}, Vec2{1280, 720}, Vec2{1920, 1080}}) {
        menu->set_viewport(window);
        menu->root().layout();
        // Rects are in unscaled units, so the window is divided by the scale: 640x360 becomes
        // about 1156x650.
        const float scale = menu->root().scale();
        const FloatRect shown = menu->notice().rect();
        EXPECT_GE(shown.x, 0.0f) << window.x;
        EXPECT_GE(shown.y, 0.0f) << window.x;
        EXPECT_LE(shown.x + shown.w, window.x / scale) << window.x;
        EXPECT_LE(shown.y + shown.h, window.y / scale) << window.x;
        for (const ui::Button* button : menu->root().shown_buttons()) {
            const FloatRect r = button->rect();
            // Two rects are apart when one lies wholly past the other on either axis; touching
            // edges count as apart.
            const bool apart = r.x >= shown.x + shown.w || shown.x >= r.x + r.w || r.y >= shown.y + shown.h ||
                               shown.y >= r.y + r.h;
            EXPECT_TRUE(apart) << button->text() << " under the notice at " << window.x;
        }
    }
}

TEST_F(MenuScreensUiTest, TouchModeHasNoQuitButton) {
    EXPECT_TRUE(menus(false)->has_quit_button());
    EXPECT_FALSE(menus(true)->has_quit_button());
}

}  // namespace
}  // namespace foldwick
