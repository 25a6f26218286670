/*
 * Builds a WAV file in memory as one string, then saves it with a single write. The body is the
 * format chunk, the samples and an optional sampler chunk; the RIFF header is made last and put in
 * front, because its size field needs the finished body. Numbers go through two helpers that
 * append the low byte first, as RIFF requires.
 */
#include "tools/wav_writer.h"

#include <fstream>

namespace foldwick {
namespace {

void put_u16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void put_u32(std::string& out, std::uint32_t value) {
    put_u16(out, value & 0xffff);
    put_u16(out, value >> 16);
}

std::string format_chunk(std::uint32_t rate) {
    std::string chunk = "fmt ";
    put_u32(chunk, 16);
    put_u16(chunk, 1);  // PCM
    put_u16(chunk, 1);  // mono
    put_u32(chunk, rate);
    // Bytes per second: one channel of two-byte frames, so 44100 gives 88200.
    put_u32(chunk, rate * 2);
    put_u16(chunk, 2);
    put_u16(chunk, 16);
    return chunk;
}

// The sampler chunk counts loop ends inclusively.
std::string sampler_chunk(std::uint32_t rate, WavWriter::Loop loop) {
    std::string chunk = "smpl";
    // Nine fixed fields of four bytes make 36, and the six fields of the one loop record make 24.
    put_u32(chunk, 36 + 24);
    put_u32(chunk, 0);  // manufacturer
    put_u32(chunk, 0);  // product
    // Nanoseconds per frame, rounded down: 44100 gives 22675.
    put_u32(chunk, 1000000000u / rate);
    put_u32(chunk, 60);  // unity note
    put_u32(chunk, 0);   // pitch fraction
    put_u32(chunk, 0);   // time code format
    put_u32(chunk, 0);   // time code offset
    put_u32(chunk, 1);   // loops
    put_u32(chunk, 0);   // sampler data
    put_u32(chunk, 0);   // cue point
    put_u32(chunk, 0);   // forward
    put_u32(chunk, loop.begin);
    put_u32(chunk, loop.end - 1);
    put_u32(chunk, 0);  // fraction
    put_u32(chunk, 0);  // endless
    return chunk;
}

}  // namespace

std::string WavWriter::bytes(const std::vector<std::int16_t>& frames, std::uint32_t rate,
                             std::optional<Loop> loop) {
    std::string body = "WAVE" + format_chunk(rate) + "data";
    put_u32(body, static_cast<std::uint32_t>(frames.size() * 2));
    for (const std::int16_t frame : frames) put_u16(body, static_cast<std::uint16_t>(frame));
    if (loop) body += sampler_chunk(rate, *loop);
    std::string file = "RIFF";
    // Counts "WAVE" and the chunks, but not the eight bytes of "RIFF" and this size itself.
    put_u32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

bool WavWriter::write(const std::filesystem::path& path, const std::vector<std::int16_t>& frames,
                      std::uint32_t rate, std::optional<Loop> loop) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes(frames, rate, loop);
    // Closing flushes the buffer, so an error on the last bytes still shows in the state read
    // below.
    file.close();
    return !file.fail();
}

}  // namespace foldwick
