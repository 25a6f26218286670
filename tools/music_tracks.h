#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace foldwick {

class VorbisDecoder;

// Where the music's tracks and scores are and how they are cut, shared by the generator and its checks.
class MusicTracks {
public:
    // Frames a second of every track.
    static constexpr unsigned SAMPLE_RATE = 48000;
    // The generator's measurements of every track, relative to the source folder.
    static constexpr std::string_view MANIFEST = "assets/music/tracks.json";
    // The vendor text of every track's comment header.
    static constexpr std::string_view VENDOR = "Foldwick";

    // Frames a track runs on past its loop: the next loop's start, for the cross-fade into itself.
    static std::uint64_t overlap_frames();
    // The score of the track at `track`: scores/NAME.score beside it.
    static std::filesystem::path score_path(const std::filesystem::path& track);
    // A short fingerprint of a score's text, to tell when a track is older than its score.
    static std::string score_hash(std::string_view score_text);
    // The whole track from its start as interleaved samples from −1 to 1.
    static std::vector<float> decode(VorbisDecoder& decoder);
};

}  // namespace foldwick
