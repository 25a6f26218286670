/*
 * Reads a RIFF WAVE file into 16-bit mono frames and an optional loop. Loading only brings the
 * bytes into memory; parsing first locates the chunks, then checks the format, copies the frames
 * and last reads the loop, which needs the frame count. Because the chunks are all located before
 * any is interpreted, their order in the file does not matter. The first failure ends the reading
 * with its reason.
 */
#include "platform/audio/wav_sample.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <system_error>

namespace foldwick {
namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr std::uint32_t LOOP_FORWARD = 0;
constexpr std::uint32_t MIN_RATE = 1000;
constexpr std::uint32_t MAX_RATE = 200000;

using Bytes = std::span<const std::uint8_t>;

std::uint16_t read_u16(Bytes bytes, std::size_t at) {
    // Little-endian, so 0x34 0x12 reads as 0x1234. There is no bounds check here; callers make
    // sure the bytes exist.
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t read_u32(Bytes bytes, std::size_t at) {
    return std::uint32_t{read_u16(bytes, at)} | std::uint32_t{read_u16(bytes, at + 2)} << 16;
}

bool has_tag(Bytes bytes, std::size_t at, std::string_view tag) {
    return bytes.size() >= at + 4 && std::equal(tag.begin(), tag.end(), bytes.begin() + at);
}

struct Chunks {
    std::optional<Bytes> format;
    std::optional<Bytes> data;
    std::optional<Bytes> sampler;
};

// Walks the chunks after the RIFF header; a data chunk cut short keeps what
// is there, as writers that never went back to fix its size leave it.
bool find_chunks(Bytes bytes, Chunks& chunks, std::string& error) {
    // Skips the RIFF tag, the file size, which is not used, and the WAVE tag.
    std::size_t at = 12;
    // A chunk header takes 8 bytes, a tag and a size; fewer left over end the walk quietly.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = read_u32(bytes, at + 4);
        const std::size_t start = at + 8;
        const std::size_t available = bytes.size() - start;
        const bool is_data = has_tag(bytes, at, "data");
        if (size > available && !is_data) {
            error = "poškozený blok souboru WAVE";
            return false;
        }
        const Bytes body = bytes.subspan(start, std::min<std::size_t>(size, available));
        // A repeated chunk replaces the earlier one of its kind.
        if (has_tag(bytes, at, "fmt ")) chunks.format = body;
        if (is_data) chunks.data = body;
        if (has_tag(bytes, at, "smpl")) chunks.sampler = body;
        // RIFF pads odd bodies to an even length, so a chunk of 5 bytes is stepped over as 6.
        at = start + std::size_t{size} + (size & 1u);
    }
    return true;
}

std::uint16_t format_tag(Bytes format) {
    const std::uint16_t tag = read_u16(format, 0);
    // The extensible header names the real format in its sub-format's first bytes.
    if (tag == FORMAT_EXTENSIBLE && format.size() >= 26) return read_u16(format, 24);
    // An extensible header too short to hold a sub-format keeps its own tag, which `check_format`
    // then rejects.
    return tag;
}

bool check_format(Bytes format, std::uint32_t& rate, std::string& error) {
    // The fields read below end at byte 16, the last being the bits per sample at 14.
    if (format.size() < 16) {
        error = "poškozený popis formátu WAVE";
        return false;
    }
    if (format_tag(format) != FORMAT_PCM || read_u16(format, 2) != 1 || read_u16(format, 14) != 16) {
        error = "zvuk není 16bitové mono PCM";
        return false;
    }
    rate = read_u32(format, 4);
    if (rate < MIN_RATE || rate > MAX_RATE) {
        error = "nepodporovaná vzorkovací frekvence";
        return false;
    }
    return true;
}

// The sampler chunk stores loop ends inclusively; ours are exclusive.
std::optional<LoopRegion> first_forward_loop(Bytes sampler, std::uint32_t frame_count) {
    // The fixed fields take 36 bytes, with the loop count at 28; records of 24 bytes follow.
    if (sampler.size() < 36) return std::nullopt;
    const std::uint32_t loop_count = read_u32(sampler, 28);
    // The declared count is not enough, as a record must also lie wholly inside the chunk: 60
    // bytes hold one record, whatever the count says.
    for (std::size_t index = 0; index < loop_count && 36 + (index + 1) * 24 <= sampler.size(); ++index) {
        const std::size_t at = 36 + index * 24;
        if (read_u32(sampler, at + 4) != LOOP_FORWARD) continue;
        const std::uint32_t begin = read_u32(sampler, at + 8);
        // Added in 64 bits so that a stored end of 0xFFFFFFFF does not wrap to 0. With 1000
        // frames, a stored 499 becomes 500 and 5000 becomes 1000.
        const std::uint32_t end = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(std::uint64_t{read_u32(sampler, at + 12)} + 1, frame_count));
        if (begin < end) return LoopRegion{begin, end};
        // The first forward loop decides: if it is empty the sound has no loop, and later records
        // are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::int16_t> read_frames(Bytes data) {
    // An odd last byte is dropped, so 7 bytes give 3 frames.
    std::vector<std::int16_t> frames(data.size() / 2);
    for (std::size_t index = 0; index < frames.size(); ++index) {
        frames[index] = static_cast<std::int16_t>(read_u16(data, index * 2));
    }
    return frames;
}

}  // namespace

std::shared_ptr<const WavSample> WavSample::load(const std::filesystem::path& path, std::string& error) {
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
        error = "soubor nelze přečíst";
        return nullptr;
    }
    if (size > MAX_FILE_BYTES) {
        error = "soubor je příliš velký";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream file(path, std::ios::binary);
    // A read that comes up short fails too, for instance when the file shrank after its size was
    // taken.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "soubor nelze přečíst";
        return nullptr;
    }
    return parse(bytes, error);
}

std::shared_ptr<const WavSample> WavSample::parse(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!has_tag(bytes, 0, "RIFF") || !has_tag(bytes, 8, "WAVE")) {
        error = "není to soubor RIFF WAVE";
        return nullptr;
    }
    Chunks chunks;
    if (!find_chunks(bytes, chunks, error)) return nullptr;
    if (!chunks.format || !chunks.data) {
        error = chunks.format ? "chybí zvuková data" : "chybí popis formátu WAVE";
        return nullptr;
    }
    std::uint32_t rate = 0;
    if (!check_format(*chunks.format, rate, error)) return nullptr;
    std::vector<std::int16_t> frames = read_frames(*chunks.data);
    std::optional<LoopRegion> loop;
    if (chunks.sampler) loop = first_forward_loop(*chunks.sampler, static_cast<std::uint32_t>(frames.size()));
    return std::make_shared<const WavSample>(std::move(frames), rate, loop);
}

WavSample::WavSample(std::vector<std::int16_t> frames, std::uint32_t sample_rate,
                     std::optional<LoopRegion> loop)
    : _frames(std::move(frames)), _sample_rate(sample_rate), _loop(loop) {}

double WavSample::length_seconds() const {
    // Parsing refuses a zero rate, but a sample made in memory may have one.
    return _sample_rate == 0 ? 0.0 : static_cast<double>(_frames.size()) / _sample_rate;
}

}  // namespace foldwick
