/*
 * Swaps the vendor text inside a real Ogg Vorbis track and decodes both versions, which must give
 * the same samples. Bytes that are no Ogg stream must yield no result.
 */
#include "tools/ogg_vendor.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/vorbis_decoder.h"
#include "platform/core/build_info.h"
#include "support/temp_folder.h"
#include "tools/music_tracks.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<float> decode(const fs::path& path) {
    std::string error;
    const std::unique_ptr<VorbisDecoder> decoder = VorbisDecoder::open(path, error);
    // A file that cannot be opened turns into an empty list. Two of those would compare equal,
    // which is why the test also asks for samples to be present.
    return decoder != nullptr ? MusicTracks::decode(*decoder) : std::vector<float>{};
}

TEST(OggVendorTest, NewVendorLeavesTheSoundAsItWas) {
    const fs::path track = fs::path(BuildInfo::source_dir()) / "assets/music/track_02.ogg";
    // Longer than 255, so neither the low byte of the vendor's length nor a single Ogg segment can
    // hold it.
    const std::string vendor(300, 'v');
    const std::optional<std::string> renamed = OggVendor::replace(read_bytes(track), vendor);
    ASSERT_TRUE(renamed);
    EXPECT_NE(renamed->find(vendor), std::string::npos);
    test::TempFolder folder;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is decoded.
    std::ofstream(folder / "renamed.ogg", std::ios::binary) << *renamed;
    const std::vector<float> samples = decode(folder / "renamed.ogg");
    EXPECT_FALSE(samples.empty());
    // Compared inside EXPECT_TRUE so that a failure does not print sample values.
    EXPECT_TRUE(samples == decode(track));
}

TEST(OggVendorTest, OtherBytesAreRefused) {
    // "OggS" is the mark that opens a page; without the rest of the page header it is refused too.
    const std::string cases[] = {"", "OggS", "not an ogg stream at all, just some words"};
    for (const std::string& bytes : cases) EXPECT_FALSE(OggVendor::replace(bytes, "x")) << bytes;
}

}  // namespace
}  // namespace foldwick
