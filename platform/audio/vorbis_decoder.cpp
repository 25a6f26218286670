/*
 * Loads a whole compressed file into memory and lets stb_vorbis decode from there on demand.
 * Opening reads the bytes, opens the decoder on them, and checks the channels and rate only once
 * the object owns both. Decoding moves a position kept inside stb_vorbis, so each call continues
 * where the last one stopped until a rewind.
 */
#include "platform/audio/vorbis_decoder.h"

#include <fstream>
#include <system_error>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace foldwick {
namespace {

constexpr unsigned MIN_RATE = 1000;
constexpr unsigned MAX_RATE = 200000;

bool read_file(const std::filesystem::path& path, std::vector<unsigned char>& bytes, std::string& error) {
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
        error = "soubor nelze přečíst";
        return false;
    }
    // Checked before anything is allocated; the limit also keeps the size within the `int` that
    // stb_vorbis takes.
    if (size > VorbisDecoder::MAX_FILE_BYTES) {
        error = "soubor je příliš velký";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "soubor nelze přečíst";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<VorbisDecoder> VorbisDecoder::open(const std::filesystem::path& path, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!read_file(path, bytes, error)) return nullptr;
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
    if (vorbis == nullptr) {
        error = "není to zvuk Ogg Vorbis";
        return nullptr;
    }
    // The decoder reads from the bytes, which move along with the vector's buffer.
    std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder(std::move(bytes), vorbis));
    // From here on an early return destroys the object, which closes the decoder too.
    if (decoder->_channels < 1 || decoder->_channels > 2 || decoder->_sample_rate < MIN_RATE ||
        decoder->_sample_rate > MAX_RATE) {
        error = "nepodporovaný počet kanálů nebo vzorkovací frekvence";
        return nullptr;
    }
    return decoder;
}

VorbisDecoder::VorbisDecoder(std::vector<unsigned char> bytes, stb_vorbis* vorbis)
    : _bytes(std::move(bytes)), _vorbis(vorbis) {
    const stb_vorbis_info info = stb_vorbis_get_info(_vorbis);
    _channels = static_cast<unsigned>(info.channels);
    _sample_rate = info.sample_rate;
    _length_frames = stb_vorbis_stream_length_in_samples(_vorbis);
}

// The destructor's body runs before the members go, so the bytes still exist while the decoder
// closes.
VorbisDecoder::~VorbisDecoder() { stb_vorbis_close(_vorbis); }

std::uint32_t VorbisDecoder::decode(std::int16_t* out, std::uint32_t frames) {
    // stb_vorbis takes the room in single samples but returns frames: 8192 stereo frames ask for
    // 16384 samples and yield at most 8192.
    const int samples = static_cast<int>(frames * _channels);
    const int decoded =
        stb_vorbis_get_samples_short_interleaved(_vorbis, static_cast<int>(_channels), out, samples);
    return decoded > 0 ? static_cast<std::uint32_t>(decoded) : 0u;
}

void VorbisDecoder::rewind() { stb_vorbis_seek_start(_vorbis); }

}  // namespace foldwick
