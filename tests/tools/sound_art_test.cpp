/*
 * Checks the committed sounds under assets/audio against the generator, the game's own lists of
 * names and a set of loudness limits. The file names come from sfx.json, read by table(), and
 * sample() loads each one for SoundMeter to measure. One-shot effects must have no loop region,
 * while loops must run over their whole length and join without a jump. The last test tries the
 * seam measure itself on small made-up ramps.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/wav_sample.h"
#include "platform/core/build_info.h"
#include "sim/sim_event.h"
#include "support/art_files.h"
#include "support/temp_folder.h"
#include "tools/sound_meter.h"
#include "view/game_audio.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

const fs::path AUDIO = fs::path(BuildInfo::source_dir()) / "assets/audio";

// Effects peak near this, loops no higher, and nothing reaches the limiter's ceiling alone.
constexpr double PEAK_DB = -6.0;
// Sustained sounds are held down to the clicks' loudness, so they peak lower, but not much.
constexpr double QUIETEST_PEAK_DB = -12.5;
// No sound sounds much louder than the others.
constexpr double LOUDNESS_SPREAD_DB = 10.0;

using test::ArtFiles;

// Reads the file anew on each call; unreadable JSON comes back as a discarded value instead of an
// exception.
nlohmann::json table() {
    return nlohmann::json::parse(ArtFiles::read_bytes(AUDIO / "sfx.json"), nullptr, false);
}

// A failed load is recorded as a test failure and returns null, so callers skip that file and go
// on with the rest.
std::shared_ptr<const WavSample> sample(const std::string& file) {
    std::string error;
    auto loaded = WavSample::load(AUDIO / file, error);
    EXPECT_NE(loaded, nullptr) << file << ": " << error;
    return loaded;
}

TEST(SoundArtTest, CommittedSoundsAreWhatTheGeneratorMakes) {
    test::TempFolder folder;
    ASSERT_TRUE(ArtFiles::generate(FOLDWICK_MAKE_SOUNDS, folder.path()));
    // Comparing the name sets first catches files present on one side only.
    EXPECT_EQ(ArtFiles::files_below(folder.path()), ArtFiles::files_below(AUDIO));
    EXPECT_EQ(ArtFiles::differing_files(folder.path(), AUDIO), std::vector<std::string>{})
        << "stale: run `make sounds` and commit assets/audio";
}

TEST(SoundArtTest, TableDeclaresEverySoundAndLoopTheGamePlays) {
    const nlohmann::json sounds = table()["sounds"];
    // The game's fixed sound names and the event type names are merged, so a name in both lists is
    // checked once.
    std::set<std::string> wanted;
    for (std::string_view name : GameAudio::OTHER_SOUNDS) wanted.emplace(name);
    for (std::string_view name : EVENT_TYPE_NAMES) wanted.emplace(name);
    for (const std::string& name : wanted) EXPECT_TRUE(sounds.contains(name)) << "sound " << name;
    for (const char* loop : {"wind", "water", "lava"}) EXPECT_TRUE(table()["loops"].contains(loop)) << loop;
}

TEST(SoundArtTest, EffectsPeakNearOneLevelAndSoundAlike) {
    // The extremes start at opposite ends, 0 dB for the quietest and silence for the loudest, so
    // the first measured sound normally replaces both.
    double quietest = 0.0;
    double loudest = SoundMeter::SILENCE_DB;
    // Kept in a named variable because items() only refers to the object it walks over and must
    // not outlive it.
    const nlohmann::json sounds = table()["sounds"];
    for (const auto& [name, entry] : sounds.items()) {
        for (const std::string file : entry["files"]) {
            const auto wav = sample(file);
            if (wav == nullptr) continue;
            EXPECT_FALSE(wav->loop().has_value()) << file << " is a one-shot sound";
            EXPECT_GE(SoundMeter::peak_db(wav->frames()), QUIETEST_PEAK_DB) << file;
            // The tenth of a decibel allows for rounding in the samples, so the real ceiling is
            // -5.9 dB.
            EXPECT_LE(SoundMeter::peak_db(wav->frames()), PEAK_DB + 0.1) << file;
            const double loudness = SoundMeter::loudness_db(wav->frames(), wav->sample_rate());
            quietest = std::min(quietest, loudness);
            loudest = std::max(loudest, loudness);
        }
    }
    // The spread is taken over all effects together: sounds at -28 dB and -19 dB lie 9 dB apart
    // and pass.
    EXPECT_LE(loudest - quietest, LOUDNESS_SPREAD_DB) << "from " << quietest << " to " << loudest << " dB";
}

TEST(SoundArtTest, LoopsRunOverTheWholeSampleWithoutAClick) {
    const nlohmann::json loops = table()["loops"];
    for (const auto& [name, entry] : loops.items()) {
        const auto wav = sample(entry["file"]);
        if (wav == nullptr) continue;
        ASSERT_TRUE(wav->loop().has_value()) << name;
        // The loop has to start at frame 0 and end at the frame count, with no lead-in or tail
        // outside it.
        EXPECT_EQ(*wav->loop(), (LoopRegion{0, wav->frame_count()})) << name;
        const SoundMeter::Seam seam = SoundMeter::seam(wav->frames(), wav->loop()->begin, wav->loop()->end);
        EXPECT_TRUE(seam.is_smooth())
            << name << ": jump " << seam.jump << " beside steps up to " << seam.largest_neighbour_step;
        EXPECT_LE(SoundMeter::peak_db(wav->frames()), PEAK_DB + 0.1) << name;
    }
}

TEST(SoundMeterTest, SeamComparesTheJumpWithTheStepsBesideIt) {
    struct Case {
        const char* name;
        int turn;
        bool smooth;
    };
    // A ramp that turns at `turn` and runs back down: at the end of the frames it meets its start again
    // only when it turned half way.
    const Case cases[] = {{"back where it began", 50, true}, {"cut off high", 100, false}};
    for (const Case& entry : cases) {
        std::vector<std::int16_t> frames;
        for (int index = 0; index < 100; ++index) {
            // With turn 50 the last frame, index 99, is 10 * min(99, 1) = 10, one ordinary step
            // from the 0 at the start. With turn 100 it is 10 * min(99, 101) = 990, a jump far
            // above the steps of 10 beside it.
            frames.push_back(static_cast<std::int16_t>(10 * std::min(index, 2 * entry.turn - index)));
        }
        EXPECT_EQ(SoundMeter::seam(frames, 0, 100).is_smooth(), entry.smooth) << entry.name;
    }
}

}  // namespace
}  // namespace foldwick
