#include "main/game.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "main/game_scene.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "platform/window/key_names.h"
#include "sim/level_sim.h"
#include "sim/sim_replay.h"
#include "support/recording_log.h"
#include "support/temp_folder.h"
#include "ui/hud.h"
#include "ui/play_info.h"

namespace foldwick {
namespace {

using Names = std::vector<std::string>;

// A walled pen nobody leaves: five mimbles walk for the whole five minutes unless told otherwise,
// spread about 28 pixels apart from tick 200.
// Stocks: 2 bombers, 3 builders, 1 digger, shown in that order.
constexpr const char* PEN = "tests/fixtures/levels/pen.json";
constexpr double TICK = Game::TICK_SECONDS;

InputEvent key(Key which) {
    InputEvent event;
    event.key = which;
    event.pressed = true;
    return event;
}

InputEvent left_click(Vec2 at) {
    InputEvent event;
    event.type = InputEvent::Type::MOUSE_BUTTON;
    event.button = InputEvent::Button::LEFT;
    event.pressed = true;
    event.x = at.x;
    event.y = at.y;
    return event;
}

// The controller in its plain mission scene, headless, with its stores in a temporary folder.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(bool resume = false) {
        scene = std::make_unique<GameScene>(log);
        scene->set_viewport({1280, 720});
        game().level_scene = PEN;
        game().settings = settings.get();
        game().progress = &progress;
        game().resume_suspended = resume;
        game().audio().started.connect([this](const std::string& sound) { heard.push_back(sound); });
        ASSERT_TRUE(game().start());
    }

    Game& game() { return scene->game(); }
    const LevelSim& sim() { return *game().sim(); }
    int tick() { return sim().tick_count(); }

    // Runs frames of exactly one tick until the simulation reaches `target`.
    void run_to(int target) {
        ASSERT_FALSE(game().paused()) << "a paused mission never gets there";
        while (tick() < target && !sim().finished()) game().update(TICK);
    }

    // Sounds played since `mark`, a size of `heard`.
    Names sounds_since(std::size_t mark) { return {heard.begin() + static_cast<long>(mark), heard.end()}; }

    // The screen point a player clicks to pick mimble `id`.
    Vec2 screen_point_of(int id) {
        const Mimble& mimble = sim().mimbles().at(static_cast<std::size_t>(id));
        return game().screen_position({mimble.x + 0.5f, mimble.y - 5.0f});
    }

    void click_mimble(int id) { game().handle_input(left_click(screen_point_of(id))); }

    // Whether the running simulation is where a replay of its own log from the level's start gets.
    bool matches_a_replay_from_the_start() {
        const LevelFileResult file = LevelFile::load(PEN);
        SimReplay replay(LevelSim(LevelLoader::build_spec(*file.level), LevelLoader::build_mask(*file.level)),
                         sim().replay_log());
        while (replay.sim().tick_count() < tick() && replay.step()) {
        }
        return replay.sim().plays_on_like(sim());
    }

    test::TempFolder folder;
    test::RecordingLog log;
    std::unique_ptr<GameSettings> settings = GameSettings::load_from(folder / "settings.json");
    Progress progress = Progress::load_from(folder / "progress.json");
    std::unique_ptr<GameScene> scene;
    // Every sound played, across loads and rewinds.
    Names heard;
};

TEST_F(GameTest, FramesRunWholeTicksAndDropTimeBeyondEightTicks) {
    struct Case {
        const char* name;
        int speed_presses;
        double delta;
        int frames;
        int ticks;
        int most_per_frame;
    };
    const Case cases[] = {
        {"normal speed at 60 frames per second", 0, 1.0 / 60, 60, 17, 1},
        {"fast forward at 60 frames per second", 1, 1.0 / 60, 60, 51, 1},
        {"slow motion at 60 frames per second", 2, 1.0 / 60, 60, 8, 1},
        {"a frozen second", 0, 1.0, 1, 8, 8},
        {"two slow frames", 0, 0.25, 2, 8, 4},
    };
    for (const Case& c : cases) {
        game().restart();
        for (int press = 0; press < c.speed_presses; ++press) game().toggle_speed();
        int most = 0;
        for (int frame = 0; frame < c.frames; ++frame) {
            const int before = tick();
            game().update(c.delta);
            most = std::max(most, tick() - before);
            EXPECT_LE(game().accumulator(), TICK) << "case " << c.name;
        }
        EXPECT_NEAR(tick(), c.ticks, 1) << "case " << c.name;
        EXPECT_EQ(most, c.most_per_frame) << "case " << c.name;
    }
}

TEST_F(GameTest, SpeedCyclesThroughFastAndSlowBackToNormal) {
    const std::size_t mark = heard.size();
    std::vector<float> speeds;
    for (int press = 0; press < 3; ++press) {
        game().toggle_speed();
        speeds.push_back(game().speed());
    }
    EXPECT_EQ(speeds, (std::vector<float>{3.0f, 0.5f, 1.0f}));
    EXPECT_EQ(sounds_since(mark), (Names{"click", "click", "click"}));
    game().toggle_speed();
    game().restart();
    EXPECT_EQ(game().speed(), 1.0f) << "every load starts at normal speed";
}

TEST_F(GameTest, SingleStepsOnlyWhilePaused) {
    run_to(10);
    game().step();
    EXPECT_EQ(tick(), 10) << "a step while running does nothing";
    game().handle_input(key(Key::SPACE));
    ASSERT_TRUE(game().paused());
    const std::size_t mark = heard.size();
    game().handle_input(key(Key::PERIOD));
    EXPECT_EQ(tick(), 11);
    EXPECT_DOUBLE_EQ(game().accumulator(), 0.999 / 17);
    EXPECT_EQ(sounds_since(mark), Names{"click"});
    game().update(1.0);
    EXPECT_EQ(tick(), 11) << "paused frames run no ticks";
}

TEST_F(GameTest, RewindGoesBackFiveSecondsFromTheNewestFittingSnapshot) {
    struct Case {
        int from;
        int to;
        std::vector<int> snapshots_after;
    };
    const Case cases[] = {
        {50, 0, {0}},
        {85, 0, {0}},
        {200, 115, {0, 85}},
        {300, 215, {0, 85, 170}},
    };
    for (const Case& c : cases) {
        game().restart();
        run_to(c.from);
        game().rewind();
        EXPECT_EQ(tick(), c.to) << "case from " << c.from;
        EXPECT_EQ(game().snapshot_ticks(), c.snapshots_after) << "case from " << c.from;
    }
}

TEST_F(GameTest, RewindKeepsCommandsUpToTheTargetAndDropsLaterOnes) {
    run_to(100);
    game().select_skill(static_cast<int>(Skill::BUILDER));
    click_mimble(0);
    run_to(140);
    game().select_skill(static_cast<int>(Skill::BOMBER));
    click_mimble(1);
    run_to(200);
    ASSERT_EQ(sim().command_log().size(), 2u);
    game().toggle_speed();
    game().toggle_pause();
    const std::size_t mark = heard.size();
    game().rewind();
    ASSERT_EQ(tick(), 115);
    ASSERT_EQ(sim().command_log().size(), 1u);
    EXPECT_EQ(sim().command_log().front().tick, 100);
    EXPECT_EQ(sim().skills().count(Skill::BUILDER), 2);
    EXPECT_EQ(sim().skills().count(Skill::BOMBER), 2);
    EXPECT_EQ(sounds_since(mark), Names{"click"}) << "the replayed ticks make no sound";
    EXPECT_TRUE(game().paused());
    EXPECT_EQ(game().speed(), 3.0f);
    EXPECT_EQ(game().selected_skill(), static_cast<int>(Skill::BOMBER));
    EXPECT_EQ(game().accumulator(), 0.0);
    EXPECT_TRUE(matches_a_replay_from_the_start());
}

TEST_F(GameTest, RewindIsRefusedAtTheStartAndAfterTheResult) {
    game().rewind();
    EXPECT_EQ(tick(), 0);
    run_to(120);
    game().request_nuke();
    while (!game().result_shown()) game().update(TICK);
    const int finished_at = tick();
    game().rewind();
    EXPECT_EQ(tick(), finished_at);
}

TEST_F(GameTest, SnapshotsEveryEightyFiveTicksKeepTheNewestTwelve) {
    run_to(85 * 14);
    std::vector<int> expected;
    for (int index = 3; index <= 14; ++index) expected.push_back(85 * index);
    EXPECT_EQ(game().snapshot_ticks(), expected);
}

TEST_F(GameTest, AResumedMissionWaitsAtItsTickAndRewindsThroughAFreshReplay) {
    run_to(100);
    game().select_skill(static_cast<int>(Skill::BUILDER));
    click_mimble(0);
    run_to(500);
    progress.suspend("ohrada", sim());
    const int plays = progress.entry("ohrada").plays;
    start(true);
    EXPECT_EQ(tick(), 500);
    EXPECT_TRUE(game().paused());
    EXPECT_EQ(progress.entry("ohrada").plays, plays) << "a resumed attempt is no new play";
    game().toggle_pause();
    run_to(520);
    game().rewind();
    EXPECT_EQ(tick(), 435);
    EXPECT_EQ(sim().command_log().size(), 1u) << "the replay from tick 0 kept the builder";
    EXPECT_TRUE(matches_a_replay_from_the_start());
}

TEST_F(GameTest, AResumeThatDoesNotMatchStartsAfresh) {
    run_to(300);
    progress.suspend("ohrada", sim());
    nlohmann::json stored = progress.to_dict();
    stored["suspended"]["digest"] = std::string(64, '0');
    progress.from_dict(stored);
    const int plays = progress.entry("ohrada").plays;
    start(true);
    EXPECT_EQ(tick(), 0);
    EXPECT_FALSE(game().paused());
    EXPECT_EQ(progress.entry("ohrada").plays, plays + 1);
}

TEST_F(GameTest, TheFinishedMissionIsRecordedOnceAndHandedToTheHud) {
    run_to(60);
    game().handle_input(key(Key::KEY_N));
    while (!sim().finished()) game().update(TICK);
    game().update(TICK);
    EXPECT_TRUE(game().result_shown());
    EXPECT_EQ(heard.back(), "lose");
    EXPECT_EQ(progress.entry("ohrada").fails, 1);
    EXPECT_EQ(game().result_info()["fails"], 1);
    EXPECT_TRUE(game().result_info().contains("best_saved"));
    EXPECT_FALSE(game().result_info().contains("thresholds")) << "the pen is not a campaign mission";
    EXPECT_TRUE(Progress::load_from(folder / "progress.json").entry("ohrada").fails == 1) << "and saved";
    EXPECT_TRUE(scene->hud().result_open());
    game().update(TICK);
    EXPECT_EQ(progress.entry("ohrada").fails, 1) << "recorded once";

    const int finished_at = tick();
    for (Key ignored : {Key::SPACE, Key::KEY_R, Key::ESCAPE, Key::DIGIT_2}) game().handle_input(key(ignored));
    EXPECT_FALSE(game().paused());
    EXPECT_EQ(tick(), finished_at) << "keys are ignored while the result shows";
    EXPECT_EQ(game().selected_skill(), static_cast<int>(Skill::BOMBER));
}

TEST_F(GameTest, NumberKeysSelectTheSkillsTheHudShows) {
    EXPECT_EQ(game().selected_skill(), static_cast<int>(Skill::BOMBER)) << "a load selects the first shown";
    const std::size_t mark = heard.size();
    game().handle_input(key(Key::DIGIT_3));
    EXPECT_EQ(game().selected_skill(), static_cast<int>(Skill::DIGGER));
    game().handle_input(key(Key::DIGIT_4));
    EXPECT_EQ(game().selected_skill(), static_cast<int>(Skill::DIGGER)) << "only three skills are shown";
    game().handle_input(key(Key::DIGIT_3));
    EXPECT_EQ(sounds_since(mark), Names{"select"}) << "choosing the selected skill again is silent";
    EXPECT_EQ(scene->hud().selected_skill(), static_cast<int>(Skill::DIGGER));
}

TEST_F(GameTest, KeysActOnTheMission) {
    struct Case {
        Key key;
        std::string sound;
        bool paused;
        int release_rate;
    };
    const Case cases[] = {
        {Key::SPACE, "pause", true, 50},       {Key::KEY_P, "pause", true, 50},
        {Key::ESCAPE, "pause", true, 50},      {Key::EQUAL, "tick", false, 51},
        {Key::NUMPAD_ADD, "tick", false, 51},  {Key::MINUS, "", false, 50},
        {Key::NUMPAD_SUBTRACT, "", false, 50},
    };
    for (const Case& c : cases) {
        game().restart();
        game().update(0.0);
        const std::size_t mark = heard.size();
        game().handle_input(key(c.key));
        EXPECT_EQ(game().paused(), c.paused) << "case " << KeyNames::name(c.key);
        EXPECT_EQ(sim().release_rate(), c.release_rate) << "case " << KeyNames::name(c.key);
        EXPECT_EQ(sounds_since(mark), c.sound.empty() ? Names{} : Names{c.sound})
            << "case " << KeyNames::name(c.key);
    }
    InputEvent repeat = key(Key::SPACE);
    repeat.repeat = true;
    game().handle_input(repeat);
    EXPECT_FALSE(game().paused()) << "auto-repeat does not count";
}

TEST_F(GameTest, RestartAndNukeKeys) {
    run_to(60);
    game().handle_input(key(Key::KEY_R));
    EXPECT_EQ(tick(), 0);
    EXPECT_EQ(progress.entry("ohrada").plays, 2);
    run_to(60);
    game().handle_input(key(Key::KEY_N));
    EXPECT_TRUE(sim().nuking());
    EXPECT_EQ(sim().command_log().size(), 1u);
    game().handle_input(key(Key::KEY_N));
    EXPECT_EQ(sim().command_log().size(), 1u) << "a second nuke is refused";
}

TEST_F(GameTest, TheSoundKeyTwiceLeavesTheSettingAndSavesTwice) {
    game().handle_input(key(Key::KEY_T));
    EXPECT_TRUE(settings->muted());
    EXPECT_TRUE(GameSettings::load_from(folder / "settings.json")->muted()) << "saved muted";
    game().handle_input(key(Key::KEY_T));
    EXPECT_FALSE(settings->muted());
    EXPECT_FALSE(GameSettings::load_from(folder / "settings.json")->muted()) << "saved again";
}

TEST_F(GameTest, AClickAssignsTheSelectedSkillToTheMimbleUnderIt) {
    run_to(200);
    game().select_skill(static_cast<int>(Skill::DIGGER));
    click_mimble(2);
    EXPECT_EQ(sim().mimbles()[2].state, State::DIGGER);
    ASSERT_EQ(sim().command_log().size(), 1u);
    EXPECT_EQ(sim().command_log()[0].tick, 200);
    EXPECT_EQ(sim().command_log()[0].target, 2);
}

TEST_F(GameTest, RefusedClicksDenyAndExplain) {
    struct Case {
        const char* name;
        Skill skill;
        int second_click;
        std::string notice;
    };
    const Case cases[] = {
        {"a second bomb", Skill::BOMBER, 0, "Tenhle mimbl už má bombu."},
        {"the stock is empty", Skill::DIGGER, 1, "Kopáč: už nezbývá žádný."},
    };
    for (const Case& c : cases) {
        game().restart();
        run_to(200);
        game().select_skill(static_cast<int>(c.skill));
        click_mimble(0);
        const std::size_t mark = heard.size();
        click_mimble(c.second_click);
        EXPECT_EQ(sounds_since(mark), Names{"deny"}) << "case " << c.name;
        EXPECT_EQ(scene->hud().info().notice_text(), c.notice) << "case " << c.name;
    }
}

TEST_F(GameTest, APressOnAnEmptySkillButtonExplainsItself) {
    scene->hud().skill_unavailable.emit(static_cast<int>(Skill::BUILDER));
    EXPECT_EQ(heard.back(), "deny");
    EXPECT_EQ(scene->hud().info().notice_text(), "Stavitel: už nezbývá žádný.");
}

TEST_F(GameTest, TheHudButtonsReachTheController) {
    scene->hud().pause_pressed.emit();
    EXPECT_TRUE(game().paused());
    scene->hud().step_pressed.emit();
    EXPECT_EQ(tick(), 1);
    scene->hud().release_rate_step.emit(+1);
    EXPECT_EQ(sim().release_rate(), 51);
    scene->hud().menu_pressed.emit();
    EXPECT_FALSE(game().paused()) << "the menu button stands in for the pause menu";
}

TEST_F(GameTest, ChangedSettingsReachTheHudAndTheCamera) {
    settings->set_value("ui_scale", 1.3);
    settings->set_value("show_fps", true);
    EXPECT_FLOAT_EQ(scene->hud().ui_scale(), 1.3f);
    EXPECT_TRUE(scene->hud().fps_visible());
    EXPECT_FLOAT_EQ(scene->world().camera.top_padding, Hud::TOP_BAR_HEIGHT * 1.3f);
    EXPECT_FLOAT_EQ(scene->world().camera.bottom_padding, Hud::BOTTOM_BAR_HEIGHT * 1.3f);
}

TEST_F(GameTest, ClosingOrLeavingForTheBackgroundSuspendsARunningMission) {
    struct Case {
        InputEvent::Type type;
        bool paused;
    };
    InputEvent close;
    close.type = InputEvent::Type::CLOSE_REQUEST;
    game().handle_input(close);
    EXPECT_FALSE(progress.has_suspended()) << "nothing to keep at tick 0";
    for (const Case c :
         {Case{InputEvent::Type::CLOSE_REQUEST, false}, Case{InputEvent::Type::BACKGROUND, true}}) {
        game().restart();
        run_to(100);
        InputEvent request;
        request.type = c.type;
        game().handle_input(request);
        EXPECT_EQ(game().paused(), c.paused);
        const Progress stored = Progress::load_from(folder / "progress.json");
        ASSERT_TRUE(stored.suspended().has_value());
        EXPECT_EQ(stored.suspended()->tick, 100);
        EXPECT_TRUE(std::filesystem::exists(folder / "settings.json")) << "the settings are saved too";
    }
}

}  // namespace
}  // namespace foldwick
