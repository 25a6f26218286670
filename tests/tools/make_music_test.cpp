/*
 * Holds the shipped music to its scores. Each slot's track is decoded and its length, seam and
 * loudness are measured against the parsed score; its raw bytes are searched for the vendor text;
 * and the manifest's hash is compared with the score's present text. The three checks are separate
 * tests that run once per music slot.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/vorbis_decoder.h"
#include "platform/core/build_info.h"
#include "tools/loop_seam.h"
#include "tools/loudness_meter.h"
#include "tools/music_score.h"
#include "tools/music_tracks.h"
#include "view/game_music.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

const fs::path ROOT(BuildInfo::source_dir());

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each shipped track as the game finds it, checked against its score; rendering them needs the
// soundfont, so `make music` does that and this only reads what it wrote.
class MakeMusicTest : public ::testing::TestWithParam<int> {
protected:
    fs::path track() const { return ROOT / GameMusic::TRACKS[GetParam()]; }
};

TEST_P(MakeMusicTest, TrackLoopsWithoutAClickAndLastsAsItsScoreSays) {
    const std::string score_text = read_text(MusicTracks::score_path(track()));
    std::string error;
    const std::optional<MusicScore> score = MusicScore::parse(score_text, error);
    // Stops here if the score does not parse, as the expected length is taken from it below.
    ASSERT_TRUE(score) << error;
    const std::unique_ptr<VorbisDecoder> decoder = VorbisDecoder::open(track(), error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->sample_rate(), MusicTracks::SAMPLE_RATE);
    EXPECT_EQ(decoder->channels(), 2u);
    const std::uint64_t loop_frames = score->loop_frames(MusicTracks::SAMPLE_RATE);
    EXPECT_EQ(decoder->length_frames(), loop_frames + MusicTracks::overlap_frames())
        << "one loop and the next loop's start";
    EXPECT_GE(score->loop_seconds(), 60.0);
    EXPECT_LE(score->loop_seconds(), 180.0);

    const std::vector<float> samples = MusicTracks::decode(*decoder);
    EXPECT_LE(LoopSeam::jump_ratio(samples, 2, loop_frames), 1.0) << "a click at the loop point";
    // Only the loop itself, two floats per frame, is measured for loudness. The overlap repeats
    // the loop's start and would count it twice; the peak below takes in the overlap as well.
    const std::vector<float> loop(samples.begin(),
                                  samples.begin() + static_cast<std::ptrdiff_t>(loop_frames * 2));
    EXPECT_NEAR(LoudnessMeter::integrated_lufs(loop, 2, MusicTracks::SAMPLE_RATE), -16.0, 1.0);
    EXPECT_LE(LoudnessMeter::peak_dbfs(samples), -0.5);
}

TEST_P(MakeMusicTest, TrackNamesOnlyTheGame) {
    const std::string bytes = read_text(track());
    // Spells out the start of a Vorbis comment header: packet type 3, "vorbis", the vendor's
    // length as four little-endian bytes, the text, then a comment count of zero in four bytes.
    // Writing the length as one byte and three zeros holds for a vendor text shorter than 256
    // bytes.
    const std::string vendor = std::string("\x03vorbis") + static_cast<char>(MusicTracks::VENDOR.size()) +
                               std::string(3, '\0') + std::string(MusicTracks::VENDOR) + std::string(4, '\0');
    EXPECT_NE(bytes.find(vendor), std::string::npos)
        << "the comment header carries our vendor text and no comments";
}

TEST_P(MakeMusicTest, TrackIsNewerThanItsScore) {
    // With exceptions turned off, a missing or broken manifest parses to a discarded value, which
    // is no array and so fails the assertion below with the file's name.
    const nlohmann::json manifest =
        nlohmann::json::parse(read_text(ROOT / MusicTracks::MANIFEST), nullptr, false);
    ASSERT_TRUE(manifest.is_array()) << MusicTracks::MANIFEST;
    // Entries stand in slot order, one index for both the manifest and the track list.
    const nlohmann::json& entry = manifest.at(static_cast<std::size_t>(GetParam()));
    EXPECT_EQ(entry.value("file", ""), track().filename().string());
    // Compares content rather than file times, which a fresh checkout would not preserve.
    EXPECT_EQ(entry.value("score_hash", ""),
              MusicTracks::score_hash(read_text(MusicTracks::score_path(track()))))
        << "the score changed since the track was made: run make music";
}

// The end of the range is excluded, so the slots run from 0 to SLOT_COUNT - 1.
INSTANTIATE_TEST_SUITE_P(Tracks, MakeMusicTest, ::testing::Range(0, GameMusic::SLOT_COUNT));

}  // namespace
}  // namespace foldwick
