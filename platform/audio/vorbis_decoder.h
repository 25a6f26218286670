#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace foldwick {

// An Ogg Vorbis track kept compressed in memory and decoded piece by piece
// into 16-bit interleaved frames, so a long track never sits decoded whole.
class VorbisDecoder {
public:
    // Largest file the decoder accepts.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 256u << 20;

    // Opens a track; null with a Czech reason in `error` when it cannot be read or decoded.
    static std::unique_ptr<VorbisDecoder> open(const std::filesystem::path& path, std::string& error);
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    // Channels per frame (1 or 2).
    unsigned channels() const { return _channels; }
    // Frames a second.
    unsigned sample_rate() const { return _sample_rate; }
    // The whole track's length in frames.
    std::uint64_t length_frames() const { return _length_frames; }
    // Decodes up to `frames` frames into `out` (frames × channels samples); 0 at the end.
    std::uint32_t decode(std::int16_t* out, std::uint32_t frames);
    // Goes back to the first frame.
    void rewind();

private:
    VorbisDecoder(std::vector<unsigned char> bytes, stb_vorbis* vorbis);

    std::vector<unsigned char> _bytes;
    stb_vorbis* _vorbis;
    unsigned _channels;
    unsigned _sample_rate;
    std::uint64_t _length_frames;
};

}  // namespace foldwick
