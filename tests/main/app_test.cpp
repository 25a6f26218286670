/*
 * Drives the App shell and checks which screen, mission and stored data a request leaves behind.
 * Each test builds a fresh App over settings and progress that the fixture itself holds, so a test
 * can change or read them from outside while the app works on the same objects. Leaving a mission
 * goes through leave_for, which emits the game's request and then runs one update before the
 * screen is checked.
 */
#include "main/app.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "main/campaign.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "support/input_events.h"
#include "support/recording_log.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

using test::key;

// The shell without a window: the plain look and no backdrop, stores bound to a temporary folder.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = GameSettings::load_from(folder / "settings.json");
        progress = Progress::load_from(folder / "progress.json");
        app = std::make_unique<App>(log,
                                    App::Setup{.settings = *settings, .progress = progress, .paper = false});
        app->set_viewport({1920, 1080});
        app->quit_requested.connect([this] { ++quits; });
    }

    // The running mission asks to leave for `target`, as its result or pause menu does.
    void leave_for(const std::string& target) {
        app->mission()->game().leave_requested.emit(target);
        app->update(0.0);
    }

    test::TempFolder folder;
    test::RecordingLog log;
    std::unique_ptr<GameSettings> settings;
    Progress progress;
    // Declared after the log, settings and progress it works on, so it is destroyed before them.
    std::unique_ptr<App> app;
    int quits = 0;
};

TEST_F(AppTest, OneMissionAtATimeAndRequestsThatDoNotFitAreIgnored) {
    app->start_mission(Campaign::count());
    app->start_playground();
    EXPECT_EQ(app->screen(), "main") << "a bad index and the locked playground start nothing";
    app->start_mission(1);
    ASSERT_EQ(app->screen(), "mission");
    // The address tells whether the second start replaced the running game; the index checked
    // below would also show a new game that reused the same address.
    const Game* first = &app->mission()->game();
    app->start_mission(2);
    EXPECT_EQ(&app->mission()->game(), first);
    EXPECT_EQ(app->mission_index(), 1);
    EXPECT_EQ(app->mission()->game().music, &app->music()) << "the music player is shared";
}

TEST_F(AppTest, LeavingOpensTheScreenAskedForWithTheSettingsTheMissionChanged) {
    const struct {
        const char* target;
        const char* screen;
    } cases[] = {{"levels", "levels"}, {"main_menu", "main"}};
    for (const auto& c : cases) {
        app->start_mission(0);
        // Changed while the mission runs, so the menus can show 1.3 only if they take the settings
        // up on the way back.
        settings->set_value("ui_scale", 1.3);
        leave_for(c.target);
        EXPECT_EQ(app->mission(), nullptr) << c.target;
        EXPECT_EQ(app->screen(), c.screen) << c.target;
        EXPECT_FLOAT_EQ(app->menu().root().scale(), 1.3f) << c.target;
        settings->set_value("ui_scale", 1.0);
    }
}

TEST_F(AppTest, EscapeAndTheSystemBackGoBackAndTheSystemBackQuitsFromTheMainMenu) {
    app->menu().show_levels();
    EXPECT_TRUE(app->handle_input(key(Key::ESCAPE)));
    EXPECT_EQ(app->screen(), "main");
    EXPECT_FALSE(app->handle_input(key(Key::ESCAPE))) << "Escape on the main menu does nothing";
    EXPECT_EQ(quits, 0);
    settings->set_value("show_fps", true);
    app->handle_input(test::event_of(InputEvent::Type::BACK));
    EXPECT_EQ(quits, 1);
    // Loading a second copy from the file shows what was written, not what the app still holds in
    // memory.
    EXPECT_TRUE(GameSettings::load_from(folder / "settings.json")->show_fps()) << "saved before quitting";
}

TEST_F(AppTest, AResetEmptiesTheProgressAndItsFileAndTheMenu) {
    progress.record_start(Campaign::mission(0).id);
    progress.record_result(Campaign::mission(0).id, Campaign::mission(0).mimbles, true, 100);
    progress.save();
    // The progress was changed directly, so the menu has to be told to read it again before its
    // caption can follow.
    app->menu().refresh();
    ASSERT_EQ(app->menu().continue_title(), "Pokračovat");
    app->menu().reset_requested.emit();
    EXPECT_TRUE(progress.missions().empty());
    EXPECT_TRUE(Progress::load_from(folder / "progress.json").missions().empty());
    EXPECT_EQ(app->menu().continue_title(), "Začít hrát");
}

}  // namespace
}  // namespace foldwick
