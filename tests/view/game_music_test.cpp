/*
 * Checks which track a mission gets and how tracks start, fade, loop, pause and stop. One fixture
 * has no mixer and covers the choice of slot alone; the other steps music and a mixer without a
 * device frame by frame and watches the two voices. A start puts the new track on the voice that
 * becomes active, while the other fades out and then drops its track. Starts are counted through
 * the track_started signal, so a track that merely keeps playing adds nothing to the list.
 */
#include "view/game_music.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "main/campaign.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/stream_voice.h"
#include "platform/core/build_info.h"
#include "support/recording_log.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// The id of campaign mission `number`, counted from 1.
std::string mission(int number) { return Campaign::mission(number - 1).id; }

// Music recording every track it announces; silent unless a test gives it a mixer.
class GameMusicTest : public ::testing::Test {
protected:
    // The count comes first because the tests look missions up by place, up to the 24th; a failed
    // ASSERT here also keeps the test body from running.
    void SetUp() override {
        ASSERT_EQ(Campaign::count(), 24)
            << "the campaign's levels did not load (run from the project folder)";
        music.track_started.connect([this](int slot) { started.push_back(slot); });
    }

    GameMusic music;
    std::vector<int> started;
};

// The slot is (number - 1) % 4: mission 5 gives 4 % 4 = 0 and mission 24 gives 23 % 4 = 3. The
// playground and unknown ids fall back to slot 0.
TEST_F(GameMusicTest, SlotFollowsTheCampaignPlaceModuloFour) {
    struct Case {
        int number;
        int slot;
    };
    const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 0}, {6, 1}, {24, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameMusic::slot_for_mission(mission(c.number)), c.slot) << "mission " << c.number;
    }
    EXPECT_EQ(GameMusic::slot_for_mission(Campaign::playground().id), 0) << "the playground";
    EXPECT_EQ(GameMusic::slot_for_mission("no-such-mission"), 0);
}

TEST_F(GameMusicTest, SilentMusicAnnouncesEachNewSlotOnce) {
    music.play_mission(mission(4));
    music.play_mission(mission(4));
    EXPECT_EQ(started, (std::vector<int>{3}));
    music.play_mission(mission(5));
    music.play_mission(mission(1));
    EXPECT_EQ(started, (std::vector<int>{3, 0})) << "missions 5 and 1 share slot 0";
    // The track name follows the slot even without a mixer, so it doesn't depend on a voice
    // playing.
    EXPECT_EQ(music.playing_track(), GameMusic::TRACKS[0]);
    // Stopping has to forget the slot, or the next mission on slot 0 would look like a repeat and
    // stay silent.
    music.stop_music();
    EXPECT_EQ(music.playing_track(), "");
    music.play_mission(mission(1));
    EXPECT_EQ(started, (std::vector<int>{3, 0, 0})) << "after a stop the slot starts again";
}

// Music on a mixer without a device, whose voices play by the time they are given.
class PlayingMusicTest : public ::testing::Test {
protected:
    // Music is built from the mixer and the log, so both are declared above it: members are
    // initialised in the order of their declaration, not of this list.
    PlayingMusicTest() : mixer(false), music(mixer, log, BuildInfo::source_dir()) {
        music.track_started.connect([this](int slot) { started.push_back(slot); });
    }

    // Runs frames for `seconds`, as the game does: the music, then the mixer.
    void run(double seconds, double frame = FRAME) {
        // The small margin keeps rounding in the summed time from adding a frame: 0.35 s is to be
        // 21 frames, not 22. A time that is no whole number of frames is rounded up.
        for (double time = 0.0; time < seconds - 1e-9; time += frame) {
            music.update(frame);
            mixer.update(frame);
        }
    }

    const StreamVoice& active() const { return *music.voice(music.active_voice()); }
    // There are two voices, 0 and 1, so one minus the active index gives the other.
    const StreamVoice& other() const { return *music.voice(1 - music.active_voice()); }

    AudioMixer mixer;
    test::RecordingLog log;
    GameMusic music;
    std::vector<int> started;
};

TEST_F(PlayingMusicTest, TrackFadesInOnTheMusicBus) {
    ASSERT_NE(mixer.bus(GameMusic::BUS), nullptr);
    music.play_mission(mission(2));
    EXPECT_EQ(started, (std::vector<int>{1}));
    EXPECT_EQ(music.playing_track(), GameMusic::TRACKS[1]);
    EXPECT_EQ(active().bus(), GameMusic::BUS);
    struct Step {
        double seconds;
        double weight;
    };
    // The fade eases in and out: half way in time is half way in weight.
    const Step steps[] = {{0.35, 0.5}, {0.35, 1.0}, {1.0, 1.0}};
    // The steps add up on the same music, so the weights are read at 0.35, 0.7 and 1.7 s.
    for (const Step& step : steps) {
        run(step.seconds);
        EXPECT_NEAR(music.weight(music.active_voice()), step.weight, 0.03) << "after " << step.seconds;
    }
    // At full weight the fade adds nothing, which leaves exactly the music's own gain.
    EXPECT_DOUBLE_EQ(active().volume_db(), GameMusic::GAIN_DB);
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(PlayingMusicTest, ChangingTheSlotCrossFadesAndTheSameSlotKeepsPlaying) {
    music.play_mission(mission(4));
    // Two seconds finish the fade-in, so a restart by the next call would show as a weight below
    // 1.
    run(2.0);
    music.play_mission(mission(4));
    EXPECT_EQ(started, (std::vector<int>{3})) << "a restart keeps the track";
    EXPECT_DOUBLE_EQ(music.weight(music.active_voice()), 1.0);

    music.play_mission(mission(5));
    EXPECT_EQ(started, (std::vector<int>{3, 0}));
    run(GameMusic::CHANGE_FADE / 2);
    EXPECT_TRUE(active().is_playing());
    EXPECT_TRUE(other().is_playing()) << "both play during the cross-fade";
    // The extra frame carries the fade past its end, where rounding could otherwise leave it just
    // short.
    run(GameMusic::CHANGE_FADE / 2 + FRAME);
    EXPECT_FALSE(other().has_track()) << "the old track is dropped after the fade";
    EXPECT_EQ(music.playing_track(), GameMusic::TRACKS[0]);

    music.play_mission(mission(1));
    EXPECT_EQ(started, (std::vector<int>{3, 0})) << "missions 1 and 5 share the track";
}

// The track name goes empty at once, but the voices keep their tracks until the fade is over. A
// start after that is announced again although the slot is the same.
TEST_F(PlayingMusicTest, StopFadesBothOutAndAStartAfterItBeginsAgain) {
    music.play_mission(mission(3));
    run(1.0);
    music.stop_music();
    EXPECT_EQ(music.playing_track(), "");
    run(GameMusic::CHANGE_FADE - 0.1);
    EXPECT_TRUE(active().is_playing()) << "still fading out";
    run(0.1 + FRAME);
    EXPECT_FALSE(music.voice(0)->has_track());
    EXPECT_FALSE(music.voice(1)->has_track());
    music.play_mission(mission(3));
    EXPECT_EQ(started, (std::vector<int>{2, 2}));
}

TEST_F(PlayingMusicTest, TrackCrossFadesIntoItselfBeforeItsEnd) {
    music.play_mission(mission(1));
    // The length is read from the loaded track, so the test holds for a track of another length.
    const double length = active().length_seconds();
    const double loop_start = length - GameMusic::LOOP_FADE;
    run(loop_start - 0.1);
    EXPECT_EQ(started, (std::vector<int>{0}));
    // Two frames past the loop point are enough for the swap: active() is now the fresh copy near
    // 0 s, and other() is the old one, still running on near the loop point.
    run(0.1 + 2 * FRAME);
    EXPECT_EQ(started, (std::vector<int>{0, 0})) << "the fresh start at " << loop_start << " s";
    EXPECT_LT(active().position_seconds(), 2 * FRAME);
    EXPECT_NEAR(other().position_seconds(), loop_start + 2 * FRAME, 2 * FRAME);
    run(GameMusic::LOOP_FADE);
    EXPECT_FALSE(other().has_track()) << "the ending copy is dropped once the fade is over";
    EXPECT_DOUBLE_EQ(music.weight(music.active_voice()), 1.0);
}

TEST_F(PlayingMusicTest, ALongFrameThatMissesTheLoopStartsTheTrackAgain) {
    music.play_mission(mission(1));
    run(1.0);
    const double length = active().length_seconds();
    // Only the mixer runs here, in one step that passes the end of the track, so music.update
    // never sees the loop point. The restart has to come out of this call, and the new copy begins
    // near zero without the surplus time.
    mixer.update(length);
    EXPECT_EQ(started, (std::vector<int>{0, 0}));
    EXPECT_TRUE(active().is_playing());
    EXPECT_LT(active().position_seconds(), FRAME);
}

TEST_F(PlayingMusicTest, SuspendedMusicHoldsItsVoicesAndItsFade) {
    music.play_mission(mission(1));
    // Stops in the middle of the fade-in, so that a fade still running during the suspension would
    // show. Five seconds would be enough to finish it.
    run(0.35);
    const double weight = music.weight(music.active_voice());
    const double position = active().position_seconds();
    music.set_suspended(true);
    run(5.0);
    EXPECT_DOUBLE_EQ(music.weight(music.active_voice()), weight);
    EXPECT_DOUBLE_EQ(active().position_seconds(), position);
    EXPECT_TRUE(active().is_paused());
    music.set_suspended(false);
    // With the 0.35 s from before, this makes 0.85 s of fading, enough to reach full weight; the
    // suspended time doesn't count.
    run(0.5);
    EXPECT_DOUBLE_EQ(music.weight(music.active_voice()), 1.0);
    EXPECT_GT(active().position_seconds(), position);
}

TEST(GameMusicLoadTest, MissingTrackIsReportedAndLeavesTheSlotToTryAgain) {
    AudioMixer mixer(false);
    test::RecordingLog log;
    test::TempFolder empty;
    GameMusic music(mixer, log, empty.path());
    int started = 0;
    music.track_started.connect([&started](int) { ++started; });
    music.play_mission(mission(2));
    EXPECT_EQ(started, 0);
    // The slot is kept though loading failed, so the slot alone can't decide whether a repeated
    // call may be skipped; whether something plays has to count too.
    EXPECT_EQ(music.current_slot, 1);
    EXPECT_EQ(log.warnings, (std::vector<std::string>{"Nelze načíst hudbu: " +
                                                      (empty.path() / GameMusic::TRACKS[1]).string()}));
    music.play_mission(mission(2));
    EXPECT_EQ(log.warnings.size(), 2u) << "nothing plays, so the same slot is tried again";
}

}  // namespace
}  // namespace foldwick
