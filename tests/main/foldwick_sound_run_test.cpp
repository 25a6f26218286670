// The game executable played in real time into SDL's file-writing audio driver, the mix read back.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "level_tools/whole_file.h"
#include "main/game_settings.h"
#include "support/display.h"
#include "support/temp_folder.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double RATE = 48000.0;
constexpr double TICKS_PER_SECOND = 17.0;
// The hatch creaks at this tick.
constexpr int HATCH_TICK = 20;
constexpr int ASSIGN_TICK = 90;
constexpr int MUTE_TICK = 130;
constexpr int QUIT_TICK = 160;
// Frames of the mix per measuring window: 10 ms.
constexpr std::size_t WINDOW = 480;
// A window this loud sounds; the quiet between sounds stays far below it.
constexpr double SOUNDING_RMS = 1e-3;
// The limiter's ceiling, -0.5 dBFS.
const double CEILING = std::pow(10.0, -0.5 / 20.0);

struct StereoFrame {
    float left;
    float right;
};

// The pen with one mimble and builders, played in real time.
class FoldwickSoundRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game opens its audio device only with a window.
        if (!test::require_game_display_or_skip()) return;
        json level =
            json::parse(WholeFile::read("tests/fixtures/levels/pen.json").value_or(""), nullptr, false);
        ASSERT_TRUE(level.is_object());
        level["root"]["properties"]["mimble_count"] = 1;
        std::ofstream(folder.path() / "level.json") << level.dump();
        fs::create_directories(folder.path() / "data");
    }

    // Silences the named volumes ("volume_ui", ...) and writes the script.
    void prepare(std::initializer_list<const char*> silenced, const json& script) const {
        const auto settings = GameSettings::load_from(folder.path() / "data" / GameSettings::PATH);
        for (const char* volume : silenced) settings->set_value(volume, 0.0);
        ASSERT_EQ(settings->save(), SaveFile::Error::OK);
        std::ofstream(folder.path() / "script.json") << script.dump();
    }

    // Runs the game in real time with the disk driver writing the mix; its exit code.
    int play() const {
        const fs::path& at = folder.path();
        // The drivers' code made or loaded at run time allocates in the game, and the leak checker of a
        // sanitizer build cannot tell it by name: it is off for the game, as in the other windowed runs.
        const std::string command =
            "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
            "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
            (at / "mix.raw").string() +
            "' SDL_AUDIO_FREQUENCY=48000 SDL_AUDIO_CHANNELS=2 '" FOLDWICK_EXECUTABLE
            "' --plain --window 640x360 --level '" +
            (at / "level.json").string() + "' --data-dir '" + (at / "data").string() + "' --script '" +
            (at / "script.json").string() + "' --report '" + (at / "report.json").string() + "' > '" +
            (at / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<StereoFrame> mix() const {
        std::ifstream file(folder.path() / "mix.raw", std::ios::binary);
        std::vector<StereoFrame> frames;
        StereoFrame frame{};
        while (file.read(reinterpret_cast<char*>(&frame), sizeof frame)) frames.push_back(frame);
        return frames;
    }

    json report() const {
        return json::parse(WholeFile::read(folder.path() / "report.json").value_or(""), nullptr, false);
    }

    test::TempFolder folder;
};

// The loudness of each 10 ms window, both speakers together.
std::vector<double> window_levels(const std::vector<StereoFrame>& frames) {
    std::vector<double> levels;
    for (std::size_t start = 0; start + WINDOW <= frames.size(); start += WINDOW) {
        double power = 0.0;
        for (std::size_t index = start; index < start + WINDOW; ++index) {
            power += double{frames[index].left} * frames[index].left +
                     double{frames[index].right} * frames[index].right;
        }
        levels.push_back(std::sqrt(power / (2.0 * WINDOW)));
    }
    return levels;
}

// Seconds into the mix of the first sounding window at or after `from` seconds.
std::optional<double> onset_after(const std::vector<double>& levels, double from) {
    for (auto index = static_cast<std::size_t>(std::max(0.0, from) * RATE / WINDOW); index < levels.size();
         ++index) {
        if (levels[index] > SOUNDING_RMS) return index * WINDOW / RATE;
    }
    return std::nullopt;
}

double seconds_between_ticks(int from, int to) { return (to - from) / TICKS_PER_SECOND; }

TEST_F(FoldwickSoundRunTest, AssignmentSoundsOnTimeUnderTheCeilingAndMutingSilencesTheMix) {
    // The sound effects stand alone in the mix.
    prepare({"volume_ui", "volume_ambient", "volume_music"},
            json::array({{{"frame", 0}, {"key", "Digit2"}},
                         {{"tick", ASSIGN_TICK}, {"click_mimble", 0}},
                         {{"tick", MUTE_TICK}, {"key", "KeyT"}},
                         {{"tick", QUIT_TICK}, {"quit", true}}}));
    ASSERT_EQ(play(), 0) << WholeFile::read(folder.path() / "out.txt").value_or("");
    ASSERT_EQ(report()["audio"], "device") << "the disk driver should open";
    ASSERT_EQ(report()["commands"].size(), 1u) << report().dump();
    const int assigned = report()["commands"][0]["tick"];
    const std::vector<StereoFrame> frames = mix();
    const std::vector<double> levels = window_levels(frames);

    const std::optional<double> hatch = onset_after(levels, 0.0);
    ASSERT_TRUE(hatch.has_value()) << "nothing sounded";
    // The spawn ends well before the assignment; what sounds next is the assignment.
    const double expected = *hatch + seconds_between_ticks(HATCH_TICK, assigned);
    const std::optional<double> assignment = onset_after(levels, expected - 1.0);
    ASSERT_TRUE(assignment.has_value()) << "no sound after the assignment";
    EXPECT_NEAR(*assignment, expected, 0.25)
        << "hatch at " << *hatch << " s, assignment at tick " << assigned;

    float loudest = 0.0f;
    for (const StereoFrame& frame : frames)
        loudest = std::max({loudest, std::fabs(frame.left), std::fabs(frame.right)});
    EXPECT_LE(loudest, CEILING);

    // Muting reaches the mix within a few buffers, allowing for a slow frame or two.
    const double muted = *hatch + seconds_between_ticks(HATCH_TICK, MUTE_TICK) + 0.3;
    const std::optional<double> after_mute = onset_after(levels, muted);
    EXPECT_FALSE(after_mute.has_value())
        << "sound at " << *after_mute << " s, muted from about " << muted << " s";
    EXPECT_GT(frames.size() / RATE, muted + 0.5) << "the run should go on muted for a while";
}

TEST_F(FoldwickSoundRunTest, MusicPlaysOnWhileTheGameIsPaused) {
    constexpr int PAUSE_TICK = 30;
    // Pausing at tick 30 (under two seconds in), the run then stands still for a few seconds more.
    prepare({"volume_sfx", "volume_ui", "volume_ambient"},
            json::array({{{"tick", PAUSE_TICK}, {"key", "KeyP"}}, {{"frame", 360}, {"quit", true}}}));
    ASSERT_EQ(play(), 0) << WholeFile::read(folder.path() / "out.txt").value_or("");
    ASSERT_EQ(report()["music"], "assets/music/track_01.ogg");
    // A slow frame may run a few ticks before the pause lands.
    const int paused_at = report()["tick"];
    ASSERT_GE(paused_at, PAUSE_TICK);
    ASSERT_LE(paused_at, PAUSE_TICK + 8) << "the mission should have stood still";
    const std::vector<double> levels = window_levels(mix());
    const double paused_from = seconds_between_ticks(0, paused_at) + 0.5;
    ASSERT_GT(levels.size() * WINDOW / RATE, paused_from + 1.0) << "the run should stay paused for a while";
    // Every 100 ms of the pause, leaving the last buffers as the game closes, has music in it.
    for (std::size_t window = static_cast<std::size_t>(paused_from * RATE / WINDOW);
         window + 20 < levels.size(); window += 10) {
        const double loudest = *std::max_element(levels.begin() + static_cast<long>(window),
                                                 levels.begin() + static_cast<long>(window + 10));
        EXPECT_GT(loudest, SOUNDING_RMS) << "silent at " << window * WINDOW / RATE << " s";
    }
}

}  // namespace
}  // namespace foldwick
