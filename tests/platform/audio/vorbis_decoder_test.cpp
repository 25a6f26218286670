/*
 * Decodes a known track in chunks to the end, rewinds and decodes it again, then checks that files
 * without a Vorbis track are refused with an error text.
 */
#include "platform/audio/vorbis_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

const char* const TRACK = "tests/fixtures/audio/tone_stereo.ogg";

// Sums frames until decode returns zero, which marks the end. The buffer holds interleaved
// samples, hence 1000 frames times the channel count.
std::uint64_t decode_all(VorbisDecoder& decoder, std::vector<std::int16_t>& first_chunk) {
    std::vector<std::int16_t> chunk(1000 * decoder.channels());
    std::uint64_t total = 0;
    while (const std::uint32_t frames = decoder.decode(chunk.data(), 1000)) {
        // The buffer is reused, so the first chunk is copied before the next decode overwrites it.
        if (total == 0) first_chunk = chunk;
        total += frames;
    }
    return total;
}

TEST(VorbisDecoderTest, DecodesTheWholeTrackAndStartsOverOnRewind) {
    std::string error;
    const std::unique_ptr<VorbisDecoder> decoder = VorbisDecoder::open(TRACK, error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->channels(), 2u);
    EXPECT_EQ(decoder->sample_rate(), 48000u);
    EXPECT_EQ(decoder->length_frames(), 36000u);
    std::vector<std::int16_t> first;
    std::vector<std::int16_t> again;
    EXPECT_EQ(decode_all(*decoder, first), 36000u);
    decoder->rewind();
    EXPECT_EQ(decode_all(*decoder, again), 36000u);
    // Equal counts alone would not show that the same samples come back.
    EXPECT_EQ(first, again);
}

TEST(VorbisDecoderTest, RefusesWhatIsNoVorbisTrack) {
    for (const char* path : {"tests/fixtures/audio/missing.ogg", "tests/fixtures/audio/make_fixtures.sh"}) {
        std::string error;
        EXPECT_EQ(VorbisDecoder::open(path, error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

}  // namespace
}  // namespace foldwick
