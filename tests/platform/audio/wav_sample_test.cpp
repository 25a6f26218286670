/*
 * Feeds WAV files built in memory to WavSample::parse() and checks the frames, rate and loop it
 * returns, or the null result and message it gives on refusal. The tests start from plain(), a
 * ten-frame spec at 22050 Hz, and alter either the spec or the finished bytes. Byte edits depend
 * on the layout WavBytes::make() writes: RIFF header, format chunk, samples at the end. The last
 * test takes the same bytes through a real file and WavSample::load().
 */
#include "platform/audio/wav_sample.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "wav_bytes.h"

namespace foldwick {
namespace {

// Frame values climb in steps of 100 from -300, so ten frames run from -300 to 600 and cover both
// signs. A swapped byte order or a lost sign would change them.
test::WavSpec plain(std::size_t frames = 10) {
    test::WavSpec spec;
    for (std::size_t index = 0; index < frames; ++index)
        spec.frames.push_back(static_cast<std::int16_t>(index * 100 - 300));
    spec.rate = 22050;
    return spec;
}

TEST(WavSampleTest, ReadsFramesRateAndTheSamplerLoop) {
    test::WavSpec spec = plain();
    spec.sampler_loop = {{2, 7}};
    spec.odd_chunk = true;
    std::string error;
    const auto sample = WavSample::parse(test::WavBytes::make(spec), error);
    ASSERT_NE(sample, nullptr) << error;
    EXPECT_EQ(sample->frames(), spec.frames);
    EXPECT_EQ(sample->sample_rate(), 22050u);
    // A sampler chunk stores the last frame played, while LoopRegion ends one past it: stored 2 to
    // 7 becomes {2, 8}.
    EXPECT_EQ(sample->loop(), (LoopRegion{2, 8})) << "the stored last frame is part of the loop";
    EXPECT_DOUBLE_EQ(sample->length_seconds(), 10.0 / 22050.0);
}

struct LoopCase {
    const char* name;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> stored;
    std::optional<LoopRegion> expected;
};

// With ten frames, a stored end of 500 is cut to 10. A begin past the data or an end before the
// begin drops the loop, yet the sample itself still loads.
TEST(WavSampleTest, LoopIsHeldInsideTheFrames) {
    const LoopCase cases[] = {
        {"no sampler chunk", std::nullopt, std::nullopt},
        {"whole sample", {{0, 9}}, LoopRegion{0, 10}},
        {"end past the data", {{4, 500}}, LoopRegion{4, 10}},
        {"begin past the data", {{20, 30}}, std::nullopt},
        {"end before begin", {{6, 3}}, std::nullopt},
    };
    for (const LoopCase& entry : cases) {
        test::WavSpec spec = plain();
        spec.sampler_loop = entry.stored;
        std::string error;
        const auto sample = WavSample::parse(test::WavBytes::make(spec), error);
        ASSERT_NE(sample, nullptr) << "case " << entry.name << ": " << error;
        EXPECT_EQ(sample->loop(), entry.expected) << "case " << entry.name;
    }
}

TEST(WavSampleTest, ExtensibleHeaderNamingPcmIsRead) {
    std::vector<std::uint8_t> bytes = test::WavBytes::make(plain());
    // Rewrite the format chunk in place as the extensible kind with a PCM sub-format.
    const std::vector<std::uint8_t> extensible_tail = {22, 0, 16, 0, 4,    0, 0, 0,    1, 0,    0,    0,
                                                       0,  0, 16, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    // The format chunk's size field sits at offset 16, after 12 bytes of RIFF header and the
    // 4-byte chunk name. It grows from 16 to 40 for the 24 tail bytes.
    bytes[16] = 40;
    // Bytes 20 and 21 hold the format tag in little-endian order, so these two make 0xFFFE, the
    // extensible tag.
    bytes[20] = 0xFE;
    bytes[21] = 0xFF;
    // The plain format body fills offsets 20 to 35, so the tail goes in at 36, ahead of the next
    // chunk.
    bytes.insert(bytes.begin() + 36, extensible_tail.begin(), extensible_tail.end());
    // The RIFF size leaves out the first 8 bytes. Writing its low byte is enough while the file
    // stays this short; more frames would need the higher bytes too.
    bytes[4] = static_cast<std::uint8_t>(bytes.size() - 8);
    std::string error;
    const auto sample = WavSample::parse(bytes, error);
    ASSERT_NE(sample, nullptr) << error;
    EXPECT_EQ(sample->frame_count(), 10u);
}

struct BadCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// Takes a plain function pointer, so the lambdas passed here must not capture.
std::vector<std::uint8_t> with(void (*change)(test::WavSpec&)) {
    test::WavSpec spec = plain();
    change(spec);
    return test::WavBytes::make(spec);
}

TEST(WavSampleTest, RefusesWhatIsNotSixteenBitMonoPcm) {
    std::vector<std::uint8_t> not_wave = test::WavBytes::make(plain());
    not_wave[8] = 'X';
    std::vector<std::uint8_t> cut_format = test::WavBytes::make(plain());
    // Thirty bytes leave 10 of the format chunk's 16, since its body starts at offset 20.
    cut_format.resize(30);
    const BadCase cases[] = {
        {"empty", {}},
        {"not WAVE", not_wave},
        {"stereo", with([](test::WavSpec& spec) { spec.channels = 2; })},
        {"8-bit", with([](test::WavSpec& spec) { spec.bits = 8; })},
        {"float", with([](test::WavSpec& spec) { spec.format_tag = 3; })},
        {"rate 0", with([](test::WavSpec& spec) { spec.rate = 0; })},
        {"format chunk cut short", cut_format},
    };
    for (const BadCase& entry : cases) {
        // A new string for each case, so a message left by an earlier case cannot satisfy the
        // check.
        std::string error;
        EXPECT_EQ(WavSample::parse(entry.bytes, error), nullptr) << "case " << entry.name;
        EXPECT_FALSE(error.empty()) << "case " << entry.name << " should say why";
    }
}

TEST(WavSampleTest, DataChunkCutShortKeepsTheWholeFramesThere) {
    std::vector<std::uint8_t> bytes = test::WavBytes::make(plain());
    // Ten frames take 20 bytes. Cutting 5 leaves 15, which is 7 whole frames and one stray byte to
    // drop.
    bytes.resize(bytes.size() - 5);
    std::string error;
    const auto sample = WavSample::parse(bytes, error);
    ASSERT_NE(sample, nullptr) << error;
    EXPECT_EQ(sample->frame_count(), 7u);
}

TEST(WavSampleTest, LoadsFromAFile) {
    test::TempFolder folder;
    const std::vector<std::uint8_t> bytes = test::WavBytes::make(plain());
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // load() reads them.
    std::ofstream(folder / "sound.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string error;
    const auto sample = WavSample::load(folder / "sound.wav", error);
    ASSERT_NE(sample, nullptr) << error;
    EXPECT_EQ(sample->frame_count(), 10u);
    EXPECT_EQ(WavSample::load(folder / "missing.wav", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace foldwick
