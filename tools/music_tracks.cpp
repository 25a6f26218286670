/*
 * Holds four stateless helpers for music tracks: a fade time turned into frames, a track's path
 * into its score's, a score's text into a hash, and a decoder's output into floats.
 */
#include "tools/music_tracks.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "platform/audio/vorbis_decoder.h"
#include "view/game_music.h"

namespace foldwick {

std::uint64_t MusicTracks::overlap_frames() {
    return static_cast<std::uint64_t>(std::llround(GameMusic::LOOP_FADE * SAMPLE_RATE));
}

std::filesystem::path MusicTracks::score_path(const std::filesystem::path& track) {
    return track.parent_path() / "scores" / (track.stem().string() + ".score");
}

std::string MusicTracks::score_hash(std::string_view score_text) {
    // FNV-1a in 64 bits. The cast to unsigned keeps bytes above 127 from spreading their sign into
    // the high bits.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : score_text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    std::ostringstream text;
    // Padding to 16 digits gives hashes with leading zeros the same length as the rest.
    text << std::hex << std::setw(16) << std::setfill('0') << hash;
    return text.str();
}

std::vector<float> MusicTracks::decode(VorbisDecoder& decoder) {
    decoder.rewind();
    std::vector<std::int16_t> chunk(std::size_t{8192} * decoder.channels());
    std::vector<float> samples;
    samples.reserve(decoder.length_frames() * decoder.channels());
    for (std::uint32_t frames; (frames = decoder.decode(chunk.data(), 8192)) > 0;) {
        for (std::size_t index = 0; index < std::size_t{frames} * decoder.channels(); ++index) {
            // Maps -32768 to -1 and 32767 to just under 1.
            samples.push_back(static_cast<float>(chunk[index]) / 32768.0f);
        }
    }
    return samples;
}

}  // namespace foldwick
