#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace foldwick::test {

// What a test WAVE file holds; the defaults make a plain 16-bit mono file.
struct WavSpec {
    std::vector<std::int16_t> frames;
    std::uint32_t rate = 48000;
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
    std::uint16_t format_tag = 1;
    // A forward loop as the sampler chunk stores it: first and last frame, both inclusive.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> sampler_loop;
    // An odd-sized chunk before the format, to check the padding byte.
    bool odd_chunk = false;
};

// Writes `spec` as the bytes of a RIFF WAVE file.
class WavBytes {
public:
    static std::vector<std::uint8_t> make(const WavSpec& spec) {
        WavBytes out;
        out.text("RIFF");
        out.u32(0);
        out.text("WAVE");
        if (spec.odd_chunk) {
            out.chunk("note", {'a', 'b', 'c'});
        }
        out.chunk("fmt ", format(spec));
        if (spec.sampler_loop) out.chunk("smpl", sampler(*spec.sampler_loop));
        std::vector<std::uint8_t> data;
        for (std::int16_t frame : spec.frames) put(data, static_cast<std::uint16_t>(frame), 2);
        out.chunk("data", data);
        const std::uint32_t size = static_cast<std::uint32_t>(out._bytes.size() - 8);
        for (int index = 0; index < 4; ++index)
            out._bytes[4 + index] = static_cast<std::uint8_t>(size >> (8 * index));
        return out._bytes;
    }

private:
    static void put(std::vector<std::uint8_t>& bytes, std::uint32_t value, int count) {
        for (int index = 0; index < count; ++index)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * index)));
    }

    static std::vector<std::uint8_t> format(const WavSpec& spec) {
        std::vector<std::uint8_t> bytes;
        put(bytes, spec.format_tag, 2);
        put(bytes, spec.channels, 2);
        put(bytes, spec.rate, 4);
        put(bytes, spec.rate * spec.channels * spec.bits / 8, 4);
        put(bytes, spec.channels * spec.bits / 8, 2);
        put(bytes, spec.bits, 2);
        return bytes;
    }

    static std::vector<std::uint8_t> sampler(std::pair<std::uint32_t, std::uint32_t> loop) {
        std::vector<std::uint8_t> bytes;
        for (int field = 0; field < 7; ++field) put(bytes, 0, 4);
        put(bytes, 1, 4);  // one loop
        put(bytes, 0, 4);  // no sampler data
        put(bytes, 0, 4);  // cue point id
        put(bytes, 0, 4);  // forward
        put(bytes, loop.first, 4);
        put(bytes, loop.second, 4);
        put(bytes, 0, 4);  // fraction
        put(bytes, 0, 4);  // play count: endless
        return bytes;
    }

    void text(const std::string& value) { _bytes.insert(_bytes.end(), value.begin(), value.end()); }
    void u32(std::uint32_t value) { put(_bytes, value, 4); }

    void chunk(const std::string& id, const std::vector<std::uint8_t>& body) {
        text(id);
        u32(static_cast<std::uint32_t>(body.size()));
        _bytes.insert(_bytes.end(), body.begin(), body.end());
        if (body.size() % 2 == 1) _bytes.push_back(0);
    }

    std::vector<std::uint8_t> _bytes;
};

}  // namespace foldwick::test
