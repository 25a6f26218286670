#include "view/game_music.h"

#include <vector>

#include <gtest/gtest.h>

#include "main/campaign.h"

namespace foldwick {
namespace {

// A music player recording every track it announces.
class GameMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Campaign::count(), 24)
            << "the campaign's levels did not load (run from the project folder)";
        music.track_started.connect([this](int slot) { started.push_back(slot); });
    }

    // The id of campaign mission `number`, counted from 1.
    static std::string mission(int number) { return Campaign::mission(number - 1).id; }

    GameMusic music;
    std::vector<int> started;
};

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

TEST_F(GameMusicTest, NewSlotStartsOnceAndTheSameSlotKeepsPlaying) {
    music.play_mission(mission(4));
    music.play_mission(mission(4));
    EXPECT_EQ(started, (std::vector<int>{3}));
    music.play_mission(mission(5));
    music.play_mission(mission(1));
    EXPECT_EQ(started, (std::vector<int>{3, 0})) << "missions 5 and 1 share slot 0";
    EXPECT_EQ(music.current_slot, 0);
}

TEST_F(GameMusicTest, StopLetsTheSameSlotStartAgain) {
    music.play_mission(mission(2));
    music.stop_music();
    EXPECT_EQ(music.current_slot, GameMusic::NO_SLOT);
    music.play_mission(mission(2));
    EXPECT_EQ(started, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace foldwick
