/*
 * Exercises the mission controller from outside: the tests feed it input events, frame times and
 * HUD signals, then read back the simulation, HUD, sounds and saved files. Most tests run a real
 * GameScene held by a fixture, whose settings and progress outlive the scene so that a second
 * start can resume or reload them. Target tags, scrolling and the opening flight run over a fake
 * presentation with a known mapping between screen and level. Time moves only through update(), so
 * a test reaches an exact tick by handing over exact frame lengths. Tables of cases share one
 * controller where restart() is enough to separate them.
 */
#include "main/game.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level_tools/level_file.h"
#include "level_tools/level_loader.h"
#include "main/campaign.h"
#include "main/game_scene.h"
#include "main/game_settings.h"
#include "main/progress.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/mixer_buses.h"
#include "platform/core/key_names.h"
#include "sim/level_sim.h"
#include "sim/sim_replay.h"
#include "support/input_events.h"
#include "support/recording_log.h"
#include "support/temp_folder.h"
#include "ui/briefing_card.h"
#include "ui/flyover_hint.h"
#include "ui/hud.h"
#include "ui/pause_menu.h"
#include "ui/play_info.h"
#include "view/mission_presentation.h"

namespace foldwick {
namespace {

using test::key;

using Names = std::vector<std::string>;

// A walled pen nobody leaves: five mimbles walk for the whole five minutes unless told otherwise,
// spread about 28 pixels apart from tick 200.
// Stocks: 2 bombers, 3 builders, 1 digger, shown in that order.
constexpr const char* PEN = "tests/fixtures/levels/pen.json";
// The numbers in these tests rest on 17 ticks per second: one second is 17 ticks, a five-second
// rewind is 85, and the pen's five minutes are 5100.
constexpr double TICK = Game::TICK_SECONDS;

// The controller in its plain mission scene, headless, with its stores in a temporary folder.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // Can be called again inside a test. That replaces the scene and its controller, while the
    // folder, settings, progress and heard sounds carry over, which is how a resume or another
    // level is tried. The stores have to be assigned before game().start(), because loading
    // consults them.
    void start(bool resume = false, bool briefing = false, const char* level = PEN) {
        scene = std::make_unique<GameScene>(log);
        scene->set_viewport({1280, 720});
        game().level_scene = level;
        game().settings = settings.get();
        game().progress = &progress;
        game().resume_suspended = resume;
        game().show_briefing = briefing;
        // Connected before the start so that sounds of the load itself are heard too. A new scene
        // brings a new audio object, so the connection has to be made again on each call.
        game().audio().started.connect([this](const std::string& sound) { heard.push_back(sound); });
        ASSERT_TRUE(game().start());
    }

    Game& game() { return scene->game(); }
    const LevelSim& sim() { return *game().sim(); }
    int tick() { return sim().tick_count(); }

    // Runs frames of exactly one tick until the simulation reaches `target`.
    void run_to(int target) {
        // A fatal assertion returns from the function it stands in, so this helper has to stay
        // void. Without the check a paused game would keep the loop below spinning, since paused
        // frames run no ticks.
        ASSERT_FALSE(game().paused()) << "a paused mission never gets there";
        while (tick() < target && !sim().finished()) game().update(TICK);
    }

    // Sounds played since `mark`, a size of `heard`.
    Names sounds_since(std::size_t mark) { return {heard.begin() + static_cast<long>(mark), heard.end()}; }

    // The screen point a player clicks to pick mimble `id`.
    Vec2 screen_point_of(int id) {
        const Mimble& mimble = sim().mimbles().at(static_cast<std::size_t>(id));
        // Half a pixel to the right is the middle of the mimble's column, and five above its y
        // lies between its position and the head point at y - 13 that the tag test uses. The
        // controller's own mapping turns this into screen pixels, so the point follows the camera.
        return game().screen_position({mimble.x + 0.5f, mimble.y - 5.0f});
    }

    void click_mimble(int id) {
        // Goes through the input path and not straight to the assignment, so an open overlay can
        // swallow the click as it would a player's.
        game().handle_input(test::button(InputEvent::Button::LEFT, true, screen_point_of(id)));
    }

    // Whether the running simulation is where a replay of its own log from the level's start gets.
    bool matches_a_replay_from_the_start() {
        // Loads the pen whatever level is running, so the comparison has meaning only in tests
        // that stay on the pen.
        const LevelFileResult file = LevelFile::load(PEN);
        SimReplay replay(LevelSim(LevelLoader::build_spec(*file.level), LevelLoader::build_mask(*file.level)),
                         sim().replay_log());
        // The replay must first reach the current tick with the logged commands; only then is it
        // asked whether both simulations would play on alike. This catches state that a rewind or
        // resume restored wrongly even where the tick and the log look right.
        return replay.run_to(tick()) && replay.sim().plays_on_like(sim());
    }

    // Members are destroyed in reverse order, so the scene goes before the log, settings and
    // progress that it was given by reference or raw pointer, and the folder goes after them all.
    // Keep the scene declared below them.
    test::TempFolder folder;
    test::RecordingLog log;
    std::unique_ptr<GameSettings> settings = GameSettings::load_from(folder / "settings.json");
    Progress progress = Progress::load_from(folder / "progress.json");
    std::unique_ptr<GameScene> scene;
    // Every sound played, across loads and rewinds.
    Names heard;
};

// The tick counts follow from delta times speed times 17. Fast forward gives 3 * 17 = 51 ticks in
// a second and slow motion 8.5, seen as 8. A frozen second would owe 17 ticks but gets the cap of
// 8, and the other 9 are lost. Two frames of 0.25 s owe 4.25 ticks each, so each runs 4.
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
            // What is left over after a frame never exceeds one tick. If the time beyond the cap
            // were kept, the frozen second would leave about 9 ticks here and the mission would
            // race to catch up.
            EXPECT_LE(game().accumulator(), TICK) << "case " << c.name;
        }
        // One tick of tolerance, because sixty additions of 1/60 do not sum to exactly one second
        // and the last tick may fall on either side.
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
    // The three presses above ended at normal speed, so this fourth one sets fast forward. Without
    // it the restart would have nothing to reset.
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
    // A step leaves the accumulator at 0.999 of a tick, just short of a whole one.
    EXPECT_DOUBLE_EQ(game().accumulator(), 0.999 / 17);
    EXPECT_EQ(sounds_since(mark), Names{"click"});
    // The same second of frame time would run 8 ticks if the game were not paused.
    game().update(1.0);
    EXPECT_EQ(tick(), 11) << "paused frames run no ticks";
}

// The target is 85 ticks back, but not below 0. The controller restores the newest snapshot at or
// before the target, replays the rest and drops later snapshots. From 200 the target is 115: the
// snapshot at 85 is restored, 30 ticks are replayed and the one at 170 is dropped. From 300 the
// target is 215, reached from 170 with 45 ticks. From exactly 85 the target is 0, so the snapshot
// at 85 goes as well.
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

// The builder is given at tick 100 and the bomber at 140, on either side of the target 115. The
// snapshot in use is the one at 85, older than both commands, so the builder survives only because
// the replay applies its command again.
TEST_F(GameTest, RewindKeepsCommandsUpToTheTargetAndDropsLaterOnes) {
    run_to(100);
    game().select_skill(static_cast<int>(Skill::BUILDER));
    click_mimble(0);
    run_to(140);
    game().select_skill(static_cast<int>(Skill::BOMBER));
    click_mimble(1);
    run_to(200);
    ASSERT_EQ(sim().command_log().size(), 2u);
    // Speed and pause are changed before the mark, which keeps their own sounds out of the check
    // and gives the rewind non-default values to preserve.
    game().toggle_speed();
    game().toggle_pause();
    const std::size_t mark = heard.size();
    game().rewind();
    ASSERT_EQ(tick(), 115);
    ASSERT_EQ(sim().command_log().size(), 1u);
    EXPECT_EQ(sim().command_log().front().tick, 100);
    // One of three builders stays spent, while the stock of two bombers is whole again because its
    // command was undone.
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
    // With the default settings this only opens the question; the nuke starts with
    // decide_nuke(true). The pair is the quick way to a result throughout these tests.
    game().request_nuke();
    game().decide_nuke(true);
    while (!game().result_shown()) game().update(TICK);
    const int finished_at = tick();
    game().rewind();
    EXPECT_EQ(tick(), finished_at);
}

TEST_F(GameTest, SnapshotsEveryEightyFiveTicksKeepTheNewestTwelve) {
    // Snapshots fall on ticks 0, 85 and so on up to 85 * 14 = 1190, fifteen in all. The oldest
    // three (0, 85 and 170) have been pushed out, leaving 255 to 1190. A rewind target is always
    // covered, since twelve snapshots span far more than 85 ticks.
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
    // "ohrada" is the mission id of the pen, the key under which progress files its entries. The
    // attempt has to be suspended while the old scene still lives, because start() replaces the
    // simulation being stored.
    progress.suspend("ohrada", sim());
    const int plays = progress.entry("ohrada").plays;
    start(true);
    EXPECT_EQ(tick(), 500);
    EXPECT_TRUE(game().paused());
    EXPECT_EQ(progress.entry("ohrada").plays, plays) << "a resumed attempt is no new play";
    EXPECT_EQ(scene->hud().pause_menu().title_text(), PauseMenu::RESUMED_TITLE);
    game().menu_action("resume");
    // The resumed controller never ran ticks 0 to 500 frame by frame, so it has no snapshot from
    // that stretch to go back to. The target 520 - 85 = 435 lies before the resume point and is
    // reached by replaying the log from the start, which includes the builder given at tick 100.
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
    // Only the digest is altered; the tick and commands stay as stored. The controller must
    // therefore compare the replayed state and not just check that the log can be read. On a
    // mismatch it loads the mission normally, which counts as a new play and does not pause.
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
    game().decide_nuke(true);
    while (!sim().finished()) game().update(TICK);
    // The loop above stops as soon as the simulation has finished. One more frame makes sure the
    // controller has noticed it and shown the result.
    game().update(TICK);
    EXPECT_TRUE(game().result_shown());
    EXPECT_EQ(heard.back(), "lose");
    EXPECT_EQ(progress.entry("ohrada").fails, 1);
    EXPECT_EQ(game().result_info()["fails"], 1);
    EXPECT_TRUE(game().result_info().contains("best_saved"));
    EXPECT_FALSE(game().result_info().contains("thresholds")) << "the pen is not a campaign mission";
    // Read back through a separate Progress object, so it is the file that is checked and not the
    // copy in memory.
    EXPECT_TRUE(Progress::load_from(folder / "progress.json").entry("ohrada").fails == 1) << "and saved";
    EXPECT_TRUE(scene->hud().result_open());
    game().update(TICK);
    EXPECT_EQ(progress.entry("ohrada").fails, 1) << "recorded once";

    const int finished_at = tick();
    // Each of these would do something during play: pause, restart, open the pause menu or pick
    // the second skill. The checks below cover those effects one by one; the bomber still being
    // selected shows that the 2 key did nothing.
    for (Key ignored : {Key::SPACE, Key::KEY_R, Key::ESCAPE, Key::DIGIT_2}) game().handle_input(key(ignored));
    EXPECT_FALSE(game().paused());
    EXPECT_EQ(tick(), finished_at) << "keys are ignored while the result shows";
    EXPECT_EQ(game().selected_skill(), static_cast<int>(Skill::BOMBER));
}

// The digits count positions on the HUD and are not skill numbers. In the pen 1, 2 and 3 mean
// bomber, builder and digger, and a digit past the last shown skill changes nothing and makes no
// sound.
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

// The pen starts at release rate 50, which is also as low as it goes: plus gives 51 with a tick
// sound, while minus changes nothing and stays silent. The new rate is visible at once, without a
// tick in between.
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
        // A frame of zero length lets the controller run once without a tick, ahead of the mark,
        // so whatever it plays there is not blamed on the key.
        game().update(0.0);
        const std::size_t mark = heard.size();
        game().handle_input(key(c.key));
        EXPECT_EQ(game().paused(), c.paused) << "case " << KeyNames::name(c.key);
        EXPECT_EQ(sim().release_rate(), c.release_rate) << "case " << KeyNames::name(c.key);
        EXPECT_EQ(sounds_since(mark), c.sound.empty() ? Names{} : Names{c.sound})
            << "case " << KeyNames::name(c.key);
    }
    // The last case leaves the game unpaused, so a repeat that was wrongly accepted would show up
    // as a pause.
    InputEvent repeat = key(Key::SPACE);
    repeat.repeat = true;
    game().handle_input(repeat);
    EXPECT_FALSE(game().paused()) << "auto-repeat does not count";
}

TEST_F(GameTest, RestartAndNukeKeys) {
    run_to(60);
    game().handle_input(key(Key::KEY_R));
    EXPECT_EQ(tick(), 0);
    // The first play was counted by the start in SetUp and the second by the restart.
    EXPECT_EQ(progress.entry("ohrada").plays, 2);
    // With the confirmation off the N key starts the nuke directly. The log holds one command, and
    // pressing again must not add another.
    settings->set_value("confirm_nuke", false);
    run_to(60);
    game().handle_input(key(Key::KEY_N));
    EXPECT_TRUE(sim().nuking());
    EXPECT_EQ(sim().command_log().size(), 1u);
    EXPECT_FALSE(game().paused()) << "no question, no pause";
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

// Both ways of muting have to reach the mixer through the settings without waiting for a frame; no
// update() is called between the toggle and the check. The fixture has no mixer, so this test
// builds its own scene, declared after everything it points to so that it is destroyed first.
TEST(GameSoundTest, TheSoundKeyAndButtonMuteTheMixerAtOnce) {
    const std::function<void(Game&, GameScene&)> toggles[] = {
        [](Game& game, GameScene&) { game.handle_input(key(Key::KEY_T)); },
        [](Game&, GameScene& scene) { scene.hud().sound_pressed.emit(); },
    };
    for (const auto& toggle : toggles) {
        test::TempFolder folder;
        test::RecordingLog log;
        AudioMixer mixer(false);
        MixerBuses buses(mixer);
        const auto settings = GameSettings::load_from(folder / "settings.json");
        GameScene scene(log);
        Game& game = scene.game();
        game.level_scene = PEN;
        game.settings = settings.get();
        game.mixer = &mixer;
        game.audio_buses = &buses;
        ASSERT_TRUE(game.start());
        EXPECT_FALSE(game.audio().voices("assign").empty()) << "the sounds play through the mixer";
        ASSERT_NE(mixer.bus("Master"), nullptr);
        EXPECT_FALSE(mixer.bus("Master")->is_muted());
        toggle(game, scene);
        EXPECT_TRUE(mixer.bus("Master")->is_muted());
        toggle(game, scene);
        EXPECT_FALSE(mixer.bus("Master")->is_muted());
        // The message after an expectation is evaluated only on failure, and then the list has an
        // entry, so front() is never called on an empty one.
        EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    }
}

TEST_F(GameTest, AClickAssignsTheSelectedSkillToTheMimbleUnderIt) {
    // By tick 200 the mimbles stand about 28 pixels apart, so the click can mean only one of them.
    run_to(200);
    game().select_skill(static_cast<int>(Skill::DIGGER));
    click_mimble(2);
    EXPECT_EQ(sim().mimbles()[2].state, State::DIGGER);
    ASSERT_EQ(sim().command_log().size(), 1u);
    EXPECT_EQ(sim().command_log()[0].tick, 200);
    EXPECT_EQ(sim().command_log()[0].target, 2);
}

// Each case isolates one reason. The second bomb goes to the same mimble while one of the two
// bombers is still in stock, so the refusal is about the mimble. The single digger is spent on
// mimble 0 and the next click hits another mimble, so the refusal is about the stock.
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
    // The pen still has three builders here. The signal alone makes the controller deny and
    // explain, without a look at the stock.
    scene->hud().skill_unavailable.emit(static_cast<int>(Skill::BUILDER));
    EXPECT_EQ(heard.back(), "deny");
    EXPECT_EQ(scene->hud().info().notice_text(), "Stavitel: už nezbývá žádný.");
}

TEST_F(GameTest, TheHudButtonsReachTheController) {
    // The pause has to come first, since a step does nothing while the game runs. The release
    // rate, by contrast, can be changed during a pause.
    scene->hud().pause_pressed.emit();
    EXPECT_TRUE(game().paused());
    scene->hud().step_pressed.emit();
    EXPECT_EQ(tick(), 1);
    scene->hud().release_rate_step.emit(+1);
    EXPECT_EQ(sim().release_rate(), 51);
    scene->hud().menu_pressed.emit();
    EXPECT_TRUE(scene->hud().pause_menu_open());
}

TEST_F(GameTest, ChangedSettingsReachTheHudAndTheCamera) {
    settings->set_value("ui_scale", 1.3);
    settings->set_value("show_fps", true);
    EXPECT_FLOAT_EQ(scene->hud().ui_scale(), 1.3f);
    EXPECT_TRUE(scene->hud().fps_visible());
    // The camera's paddings follow the scaled height of the HUD bars, so a larger interface does
    // not cover more of the level. Both change as soon as the setting does, without a frame.
    EXPECT_FLOAT_EQ(scene->plain_world()->camera.top_padding, Hud::TOP_BAR_HEIGHT * 1.3f);
    EXPECT_FLOAT_EQ(scene->plain_world()->camera.bottom_padding, Hud::BOTTOM_BAR_HEIGHT * 1.3f);
}

// Both events write the attempt to the progress file, but only going to the background also
// pauses, as the game may come back from there. At tick 0 there is no attempt worth storing, and a
// close then leaves nothing suspended.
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

// The states a mission can be in when Escape or the system's back action comes, and how to get there.
struct FlowState {
    const char* name;
    // A plain function pointer, so the lambdas in the table may not capture. They get the
    // controller and HUD as arguments and use TICK, which is a namespace constant.
    void (*enter)(Game& game, Hud& hud);
};

const FlowState FLOW_STATES[] = {
    {"playing", [](Game&, Hud&) {}},
    {"nuke question", [](Game& game, Hud&) { game.request_nuke(); }},
    {"briefing",
     [](Game&, Hud& hud) {
         // Opened directly on the HUD, because the controller itself shows a briefing on the first
         // load only and these tests reach the state after a restart.
         hud.briefing().open({{"title", "Ohrada"}});
     }},
    {"pause menu", [](Game& game, Hud&) { game.open_pause_menu(); }},
    {"settings over the pause menu",
     [](Game& game, Hud& hud) {
         game.open_pause_menu();
         hud.open_settings();
     }},
    {"result",
     [](Game& game, Hud&) {
         game.request_nuke();
         game.decide_nuke(true);
         while (!game.result_shown()) game.update(TICK);
     }},
};

// Escape and back do the same in every state except the result, where Escape is ignored and back
// asks to leave for "levels". With settings over the pause menu one press closes only the upper
// layer, so the overlay is "pause" again and the game stays paused.
TEST_F(GameTest, EscapeAndTheBackActionAnswerWhatIsOnTop) {
    struct Case {
        const char* state;
        InputEvent event;
        std::string overlay;
        bool paused;
        bool leaves;
    };
    const InputEvent escape = key(Key::ESCAPE);
    const InputEvent back = test::event_of(InputEvent::Type::BACK);
    const Case cases[] = {
        {"playing", escape, "pause", true, false},
        {"playing", back, "pause", true, false},
        {"nuke question", escape, "", false, false},
        {"nuke question", back, "", false, false},
        {"briefing", escape, "", false, false},
        {"briefing", back, "", false, false},
        {"pause menu", escape, "", false, false},
        {"pause menu", back, "", false, false},
        {"settings over the pause menu", escape, "pause", true, false},
        {"settings over the pause menu", back, "pause", true, false},
        {"result", escape, "result", false, false},
        {"result", back, "result", false, true},
    };
    std::vector<std::string> left;
    game().leave_requested.connect([&left](const std::string& target) { left.push_back(target); });
    for (const Case& c : cases) {
        // Names are compared as strings, not as pointers. Every case has to name an entry of
        // FLOW_STATES exactly: the iterator is used without a check, so a misspelt name would read
        // past the table.
        const auto state = std::find_if(std::begin(FLOW_STATES), std::end(FLOW_STATES),
                                        [&c](const FlowState& s) { return c.state == std::string(s.name); });
        game().restart();
        run_to(30);
        state->enter(game(), scene->hud());
        // Cleared after the state is entered, so only a leave request caused by the event itself
        // counts.
        left.clear();
        game().handle_input(c.event);
        const std::string name =
            std::string(c.state) + (c.event.type == InputEvent::Type::BACK ? ", back" : ", Escape");
        EXPECT_EQ(game().overlay(), c.overlay) << name;
        EXPECT_EQ(game().paused(), c.paused) << name;
        EXPECT_EQ(left, c.leaves ? std::vector<std::string>{"levels"} : std::vector<std::string>{}) << name;
    }
}

TEST_F(GameTest, AnOpenOverlayKeepsKeysAndClicksFromTheMission) {
    for (const FlowState& state : FLOW_STATES) {
        if (std::string(state.name) == "playing") continue;
        game().restart();
        // The first mimble is out by then, so the click has someone to hit.
        run_to(230);
        state.enter(game(), scene->hud());
        const int at = tick();
        const bool paused = game().paused();
        // Compared with the count from before and not with zero, because reaching the result has
        // already logged a nuke.
        const std::size_t commands = sim().command_log().size();
        // Space, Enter and Escape have their own meaning on some overlays.
        for (Key ignored : {Key::KEY_P, Key::KEY_R, Key::KEY_N, Key::PERIOD, Key::BACKSPACE, Key::DIGIT_2})
            game().handle_input(key(ignored));
        click_mimble(0);
        EXPECT_EQ(tick(), at) << state.name;
        EXPECT_EQ(game().paused(), paused) << state.name;
        EXPECT_EQ(game().selected_skill(), static_cast<int>(Skill::BOMBER)) << state.name;
        EXPECT_EQ(sim().command_log().size(), commands) << state.name;
    }
}

// Opening the question pauses the game, and either answer puts back the pause that was there
// before. An unpaused game runs on after both yes and no; a paused one stays paused even though
// the nuke has been ordered.
TEST_F(GameTest, TheNukeQuestionRestoresThePauseFromBeforeIt) {
    struct Case {
        bool paused_before;
        bool confirmed;
        bool nuking;
    };
    for (const Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, true},
                         Case{true, false, false}}) {
        game().restart();
        run_to(30);
        if (c.paused_before) game().toggle_pause();
        game().request_nuke();
        EXPECT_EQ(game().overlay(), "nuke");
        EXPECT_TRUE(game().paused());
        // A second request while the question is open must be ignored. If it remembered the pause
        // afresh it would store the question's own pause, and the two cases that began unpaused
        // would end paused.
        game().request_nuke();
        game().decide_nuke(c.confirmed);
        EXPECT_EQ(sim().nuking(), c.nuking);
        EXPECT_EQ(game().paused(), c.paused_before);
    }
}

TEST_F(GameTest, ABriefingOpensOnlyTheFirstLoadAndItsCloseStartsPlay) {
    start(false, true);
    EXPECT_EQ(game().overlay(), "briefing");
    EXPECT_TRUE(game().paused());
    game().update(TICK);
    EXPECT_EQ(tick(), 0) << "the card holds the mission";
    const std::size_t mark = heard.size();
    game().handle_input(key(Key::SPACE));
    EXPECT_EQ(game().overlay(), "");
    EXPECT_FALSE(game().paused());
    EXPECT_EQ(sounds_since(mark), Names{"resume"}) << "the plain look has no flight";
    game().restart();
    EXPECT_EQ(game().overlay(), "") << "no briefing after a restart";
}

TEST_F(GameTest, TheBriefingTellsTheGoalTheSkillsAndForCampaignMissionsTheChapterAndStars) {
    start(false, true);
    const nlohmann::ordered_json pen = scene->hud().briefing().data();
    EXPECT_EQ(pen["goal"], "Cíl: zachraň 1 z 5 mimblů · čas 5:00");
    // Pairs of skill number and stock in HUD order: 2 bombers, 3 builders and 1 digger, with the
    // skills numbered 2, 4 and 7.
    EXPECT_EQ(pen["skills"], nlohmann::ordered_json::parse("[[2, 2], [4, 3], [7, 1]]"));
    for (const char* key : {"chapter", "tier", "thresholds", "stars"}) {
        EXPECT_FALSE(pen.contains(key)) << key << ": the pen is no campaign mission";
    }
    start(false, true, "levels/level_01.json");
    const nlohmann::ordered_json mission = scene->hud().briefing().data();
    const int index = Campaign::index_of(game().mission_id());
    EXPECT_EQ(mission["title"], Campaign::display_title(game().mission_id()));
    EXPECT_EQ(mission["chapter"], "Kapitola " + Campaign::chapter_title(Campaign::chapter_of(index)));
    EXPECT_EQ(mission["thresholds"],
              nlohmann::ordered_json(Campaign::star_thresholds(Campaign::mission(index))));
    // No earlier attempt at this mission is in the fresh progress file, so no stars have been
    // earned yet.
    EXPECT_EQ(mission["stars"], 0);
    EXPECT_GE(mission["tier"].get<int>(), 1);
}

TEST_F(GameTest, TheDemoPlaysTheSolutionAndRecordsNothing) {
    start(false, false, "levels/level_01.json");
    const std::string id = game().mission_id();
    const int plays = progress.entry(id).plays;
    game().open_pause_menu();
    game().menu_action("demo");
    ASSERT_TRUE(game().demo_running());
    EXPECT_EQ(game().overlay(), "");
    // rfind with position 0 can match only at the very start, so this asks whether the title
    // begins with the prefix.
    EXPECT_EQ(scene->hud().title_text().rfind("Ukázka · ", 0), 0u);
    EXPECT_EQ(progress.entry(id).plays, plays) << "a demo is no play";
    while (tick() < 400) game().update(TICK);
    const std::size_t commands = sim().command_log().size();
    EXPECT_GT(commands, 0u);
    // All three player actions are tried against a demo that has already issued commands. The
    // count must not grow through the release rate or the nuke, nor shrink through the rewind.
    game().change_release_rate(+1);
    game().request_nuke();
    game().rewind();
    EXPECT_EQ(sim().command_log().size(), commands) << "the player cannot act in a demo";
    EXPECT_EQ(game().snapshot_ticks(), std::vector<int>{0}) << "no snapshots";
    game().handle_input(test::event_of(InputEvent::Type::CLOSE_REQUEST));
    EXPECT_FALSE(progress.has_suspended()) << "a demo is never suspended";
    while (!game().result_shown()) game().update(TICK);
    EXPECT_TRUE(sim().is_won());
    // Compared as a whole: the result of a demo carries this one entry and none of the saved
    // counts a real attempt reports.
    EXPECT_EQ(game().result_info(), nlohmann::ordered_json({{"demo", true}}));
    EXPECT_EQ(progress.entry(id).best_saved, 0);

    // Restarting leaves the demo and starts a real attempt of the same mission. Its result still
    // carries demo_seen, so that flag has to survive the restart while the demo state itself does
    // not.
    game().restart();
    EXPECT_FALSE(game().demo_running()) << "again means the player's own play";
    game().request_nuke();
    game().decide_nuke(true);
    while (!game().result_shown()) game().update(TICK);
    EXPECT_EQ(game().result_info()["demo_seen"], true) << "remembered until another mission loads";
}

TEST_F(GameTest, NextLoadsTheFollowingCampaignMissionOnly) {
    game().open_pause_menu();
    game().menu_action("next");
    EXPECT_EQ(game().mission_id(), "ohrada") << "the pen is no campaign mission";
    start(false, false, "levels/level_01.json");
    const int index = Campaign::index_of(game().mission_id());
    game().menu_action("next");
    EXPECT_EQ(Campaign::index_of(game().mission_id()), index + 1);
}

// A presentation that draws nothing and shows the logic plane shifted by `offset`; it keeps what the
// controller tells it.
class FakePresentation : public MissionPresentation {
public:
    void setup(const LevelDefinition&, const LevelSim&) override {}
    void rebind(const LevelSim&) override {}
    void update_frame(std::span<const SimEvent>, float) override {}
    void highlight(const Mimble* mimble) override { highlighted = mimble; }
    Vec2 screen_to_logic(Vec2 screen) const override { return screen - offset; }
    Vec2 logic_to_screen(Vec2 logic) const override { return logic + offset; }
    bool handle_camera_input(const InputEvent&) override { return false; }
    void set_paddings(float, float) override {}
    void set_viewport(Vec2) override {}
    std::string_view kind() const override { return "fake"; }
    Vec2 camera_focus() const override { return {}; }
    float camera_zoom() const override { return 1.0f; }
    void set_scrolling(bool edge, float speed) override {
        edge_scroll = edge;
        speed_scale = speed;
    }
    bool tags_targets() const override { return tags; }
    bool start_flyover() override { return flight_frames > 0; }
    // Counts calls and ignores the time, so frames of zero length advance the flight. With 5
    // frames the first four calls return true and the fifth returns false, which ends it.
    bool advance_flyover(float) override { return --flight_frames > 0; }
    void finish_flyover() override { ++finishes; }
    void set_debug_mask(bool enabled) override { debug_mask = enabled; }

    Vec2 offset{0.0f, 300.0f};
    // Points into the simulation's own list of mimbles, so tests compare addresses right after a
    // frame without ticks.
    const Mimble* highlighted = nullptr;
    // Frames the opening flight lasts; none starts at 0.
    int flight_frames = 0;
    int finishes = 0;
    bool debug_mask = false;
    bool tags = true;
    bool edge_scroll = true;
    float speed_scale = 1.0f;
};

// The controller over the fake presentation in a 1280 x 720 viewport, with the pen's mimbles spread out.
struct FakeRig {
    explicit FakeRig(bool touch_mode = false) : settings(touch_mode) {
        // The stores and options are set before the start, as in the fixture, but there is no
        // progress store here. The check is an EXPECT because a fatal assertion cannot be used in
        // a constructor.
        game.level_scene = PEN;
        game.settings = &settings;
        EXPECT_TRUE(game.start());
        // There is no scene to set the viewport, so the size arrives as a resize event. The height
        // of 720 is what the bottom bar case of the tag test counts from.
        InputEvent resized;
        resized.type = InputEvent::Type::RESIZED;
        resized.width = 1280;
        resized.height = 720;
        game.handle_input(resized);
        run_ticks(200);
    }

    void run_ticks(int count) {
        const int target = game.sim()->tick_count() + count;
        while (game.sim()->tick_count() < target && !game.sim()->finished()) game.update(Game::TICK_SECONDS);
    }

    void run_to_end() {
        while (!game.sim()->finished()) game.update(Game::MAX_TICKS_PER_FRAME * Game::TICK_SECONDS);
    }

    const Mimble& mimble(int id) { return game.sim()->mimbles().at(static_cast<std::size_t>(id)); }

    // Moves the pointer to a screen point and runs a frame without ticks.
    void point_at(Vec2 screen) {
        InputEvent moved;
        moved.type = InputEvent::Type::MOUSE_MOTION;
        moved.x = screen.x;
        moved.y = screen.y;
        game.handle_input(moved);
        // The hovered mimble and its tag are worked out during a frame, not when the event
        // arrives. With zero time the mimble does not walk away from the point just aimed at.
        game.update(0.0);
    }

    // The screen point that picks mimble `id`.
    Vec2 pick_point(int id) { return game.screen_position({mimble(id).x + 0.5f, mimble(id).y - 5.0f}); }

    test::RecordingLog log;
    GameSettings settings;
    Hud hud;
    FakePresentation presentation;
    // Declared last because it is built from the HUD, the presentation and the log, and so must be
    // created after them and destroyed before them.
    Game game{hud, presentation, log};
};

TEST(GameTargetTagTest, TheTagFollowsAHoveredMimbleOnlyOnThePlayFieldOfATaggingPresentation) {
    struct Case {
        const char* name;
        bool tags;
        bool touch_mode;
        bool finished;
        bool on_mimble;
        // Where the pick point lands on the screen's height.
        float screen_y;
        bool shown;
    };
    const Case cases[] = {
        {"hovered on the play field", true, false, false, true, 360.0f, true},
        {"a presentation that does not tag", false, false, false, true, 360.0f, false},
        {"nothing hovered", true, false, false, false, 360.0f, false},
        {"the simulation finished", true, false, true, true, 360.0f, false},
        {"the pointer over the top bar", true, false, false, true, Hud::TOP_BAR_HEIGHT - 10.0f, false},
        {"the pointer over the bottom bar", true, false, false, true, 720.0f - Hud::BOTTOM_BAR_HEIGHT + 10.0f,
         false},
        {"touch mode with no finger resting", true, true, false, true, 360.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRig rig(c.touch_mode);
        rig.presentation.tags = c.tags;
        if (c.finished) rig.run_to_end();
        ASSERT_EQ(rig.game.sim()->finished(), c.finished);
        // Shifts the level so that the pick point of mimble 0 lands exactly at the wanted height:
        // with the point at 500 and 360 wanted, the offset shrinks by 140. This has to follow
        // run_to_end(), since the mimble walks on until then.
        rig.presentation.offset.y += c.screen_y - rig.pick_point(0).y;
        // 14 pixels to the side is half the usual distance between two mimbles, so the pointer
        // falls in the gap and hits neither.
        const Vec2 pointer = rig.pick_point(0) + Vec2{c.on_mimble ? 0.0f : 14.0f, 0.0f};
        rig.point_at(pointer);
        EXPECT_EQ(rig.hud.info().target_visible(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(rig.hud.info().target_title().rfind("Chodec ", 0), 0u) << rig.hud.info().target_title();
        EXPECT_EQ(rig.hud.info().target_reason(), "") << "a walker takes the selected bomber";
        // The head is 13 above the mimble's y. The tag's rectangle is in interface units and the
        // head in screen pixels, hence the division by the scale; the tag's bottom edge rests on
        // that point.
        const Vec2 head = rig.game.screen_position({rig.mimble(0).x + 0.5f, rig.mimble(0).y - 13.0f});
        const FloatRect tag = rig.hud.info().target_rect();
        EXPECT_FLOAT_EQ(tag.x + tag.w / 2, head.x / rig.hud.ui_scale()) << "centred over the head";
        EXPECT_FLOAT_EQ(tag.y + tag.h, head.y / rig.hud.ui_scale()) << "standing on it";
    }
}

TEST(GameTargetTagTest, UnderAnOverlayNoMimbleIsHighlightedAndTheCursorStaysAnArrow) {
    FakeRig rig;
    std::vector<Game::Cursor> cursors;
    rig.game.cursor_changed.connect([&](Game::Cursor cursor) { cursors.push_back(cursor); });
    rig.game.open_pause_menu();
    rig.point_at(rig.pick_point(0));
    EXPECT_EQ(rig.presentation.highlighted, nullptr);
    // The signal comes only when the cursor changes, and it starts as an arrow, so an empty list
    // means it never became a cross.
    EXPECT_TRUE(cursors.empty());
    rig.game.menu_action("resume");
    rig.point_at(rig.pick_point(0));
    EXPECT_EQ(rig.presentation.highlighted, &rig.mimble(0));
    EXPECT_EQ(cursors, std::vector<Game::Cursor>{Game::Cursor::CROSS});
}

TEST(GameTargetTagTest, TheTagSaysWhyTheSelectedSkillCannotBeGiven) {
    FakeRig rig;
    // Gives mimble 0 the selected bomber. The bomber stays selected with one left in stock, so the
    // reason shown next can only be the bomb the mimble already carries. It is the same text a
    // refused click puts in the notice.
    rig.game.assign_at(rig.pick_point(0));
    rig.point_at(rig.pick_point(0));
    EXPECT_TRUE(rig.hud.info().target_title().ends_with(" · bomba")) << rig.hud.info().target_title();
    EXPECT_EQ(rig.hud.info().target_reason(), "Tenhle mimbl už má bombu.");
    rig.game.select_skill(-1);
    rig.point_at(rig.pick_point(0));
    EXPECT_EQ(rig.hud.info().target_reason(), "") << "no skill, no reason";
}

TEST(GameDebugMaskTest, F3FlipsThePresentationToTheRawTerrainAndBack) {
    FakeRig rig;
    rig.game.handle_input(key(Key::F3));
    EXPECT_TRUE(rig.presentation.debug_mask);
    rig.game.handle_input(key(Key::F3));
    EXPECT_FALSE(rig.presentation.debug_mask);
}

TEST(GameTargetTagTest, ThePresentationTakesTheScrollSettings) {
    FakeRig rig;
    // Set after the start, so this checks that a change reaches the running presentation and not
    // just that the values are read at load.
    rig.settings.set_value("edge_scroll", false);
    rig.settings.set_value("scroll_speed", 1.6);
    EXPECT_FALSE(rig.presentation.edge_scroll);
    EXPECT_FLOAT_EQ(rig.presentation.speed_scale, 1.6f);
}

TEST(GameFlyoverTest, TheFlightFollowsTheBriefingAndEndsByItselfOrByThePlayer) {
    struct Case {
        const char* name;
        int flight_frames;
        bool setting;
        void (*during)(Game& game, Hud& hud);
        std::string flyover;
        bool paused;
    };
    // Flights of 50 frames outlast the 10 frames run below, so only the action in `during` can end
    // them, while the one of 5 runs out by itself. The background is the one ending that leaves
    // the game paused. The last two cases never fly: one level offers no flight and one setting
    // forbids it.
    const Case cases[] = {
        {"over by itself", 5, true, [](Game&, Hud&) {}, "finished", false},
        {"a key", 50, true, [](Game& game, Hud&) { game.handle_input(key(Key::KEY_A)); }, "skipped", false},
        {"a press on the caption", 50, true, [](Game&, Hud& hud) { hud.flyover().skipped.emit(); }, "skipped",
         false},
        {"the back action", 50, true,
         [](Game& game, Hud&) { game.handle_input(test::event_of(InputEvent::Type::BACK)); }, "skipped",
         false},
        {"the background", 50, true,
         [](Game& game, Hud&) { game.handle_input(test::event_of(InputEvent::Type::BACKGROUND)); }, "skipped",
         true},
        {"a level without a flight", 0, true, [](Game&, Hud&) {}, "none", false},
        {"the setting off", 50, false, [](Game&, Hud&) {}, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingLog log;
        GameSettings settings;
        settings.set_value("flyover", c.setting);
        Hud hud;
        FakePresentation presentation;
        presentation.flight_frames = c.flight_frames;
        Game game(hud, presentation, log);
        game.level_scene = PEN;
        game.settings = &settings;
        game.show_briefing = true;
        ASSERT_TRUE(game.start());
        // Closing the briefing is what starts the flight, or play itself where there is none.
        hud.briefing().close();
        const bool flies = c.setting && c.flight_frames > 0;
        EXPECT_EQ(game.flyover_running(), flies);
        EXPECT_EQ(hud.flyover().is_visible(), flies);
        if (flies) game.open_pause_menu();
        EXPECT_FALSE(hud.pause_menu_open()) << "no pause menu during the flight";
        c.during(game, hud);
        for (int frame = 0; frame < 10; ++frame) game.update(0.0);
        EXPECT_EQ(game.flow_report()["flyover"], c.flyover);
        EXPECT_EQ(game.paused(), c.paused);
        EXPECT_FALSE(hud.flyover().is_visible());
        // The presentation is told to finish exactly once however the flight ends, and not at all
        // when none began.
        EXPECT_EQ(presentation.finishes, flies ? 1 : 0);
    }
}

}  // namespace
}  // namespace foldwick
