/*
 * Turns a parsed score into the bytes of a Standard MIDI File. MidiFile::write() joins a header, a
 * tempo track and one track for each part. part_track() collects messages with absolute ticks in
 * whatever order is handy; track() then sorts them, turns the ticks into the distances the format
 * wants and wraps the result in a chunk.
 */
#include "tools/midi_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

namespace foldwick {

namespace {

constexpr int CONTROL_VOLUME = 7;
constexpr int CONTROL_PAN = 10;
constexpr int CONTROL_REVERB = 91;
constexpr int CONTROL_CHORUS = 93;

// One channel message at a tick; at the same tick note ends go before note starts.
struct TimedMessage {
    std::int64_t tick;
    // Rank within one tick: 0 for the name or tempo, 1 for controllers, 2 for the instrument, 3
    // for note ends, 4 for note starts.
    int order;
    std::string bytes;

    bool operator<(const TimedMessage& other) const {
        return std::tie(tick, order) < std::tie(other.tick, other.order);
    }
};

// Writes the lowest `byte_count` bytes, highest first: 500000 in 3 bytes is 07 A1 20.
std::string big_endian(std::uint32_t value, int byte_count) {
    std::string bytes;
    for (int shift = 8 * (byte_count - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
    return bytes;
}

// Seven bits a byte, highest group first, with the top bit set on all but the last byte: 200
// becomes 81 48, and 0 is the single byte 00.
std::string variable_length(std::uint32_t value) {
    std::string bytes(1, static_cast<char>(value & 0x7F));
    for (value >>= 7; value > 0; value >>= 7)
        bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    return bytes;
}

std::string message(int status, int first, int second) {
    return {static_cast<char>(status), static_cast<char>(first), static_cast<char>(second)};
}

std::string chunk(const std::string& type, const std::string& body) {
    return type + big_endian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

std::string track(std::vector<TimedMessage> messages) {
    // Stable, so messages with equal tick and order keep the order in which they were added.
    std::stable_sort(messages.begin(), messages.end());
    std::string body;
    std::int64_t last = 0;
    for (const TimedMessage& timed : messages) {
        body += variable_length(static_cast<std::uint32_t>(timed.tick - last)) + timed.bytes;
        last = timed.tick;
    }
    // The end-of-track event contains a zero byte, so its length of 3 is given; otherwise the
    // string would stop before it.
    body += variable_length(0) + std::string("\xFF\x2F\x00", 3);
    return chunk("MTrk", body);
}

std::string tempo_track(const MusicScore& score) {
    // MIDI stores the tempo as microseconds a quarter note: 120 beats a minute become 500000.
    const auto microseconds = static_cast<std::uint32_t>(std::llround(60'000'000.0 / score.tempo));
    return track({{0, 0, std::string("\xFF\x51\x03", 3) + big_endian(microseconds, 3)}});
}

std::string part_track(const ScorePart& part, std::int64_t loop_ticks, int loops) {
    const int channel = part.channel;
    std::vector<TimedMessage> messages{
        {0, 0,
         std::string("\xFF\x03", 2) + variable_length(static_cast<std::uint32_t>(part.name.size())) +
             part.name},
        {0, 1, message(0xB0 | channel, CONTROL_VOLUME, part.volume)},
        {0, 1, message(0xB0 | channel, CONTROL_PAN, part.pan)},
        {0, 1, message(0xB0 | channel, CONTROL_REVERB, part.reverb)},
        {0, 1, message(0xB0 | channel, CONTROL_CHORUS, 0)},
        {0, 2, std::string{static_cast<char>(0xC0 | channel), static_cast<char>(part.program)}},
    };
    // Part settings allow gates from 0 to 127; the clamp makes them a percentage that neither
    // silences a note nor stretches it.
    const int gate = std::clamp(part.gate, 1, 100);
    for (int loop = 0; loop < loops; ++loop) {
        for (const ScoreNote& note : part.notes) {
            const std::int64_t start = loop * loop_ticks + note.start;
            // A drum rings out by itself; most kits ignore the end of its note anyway.
            const std::int64_t sounding =
                part.is_drums ? note.length / 2 : std::max<std::int64_t>(1, note.length * gate / 100);
            // At gate 100 a note ends on the tick where the next may start. Rank 3 before 4 lets
            // the old note end first; otherwise its end would cut off a new note of the same
            // pitch.
            messages.push_back({start + sounding, 3, message(0x80 | channel, note.pitch, 0)});
            messages.push_back({start, 4, message(0x90 | channel, note.pitch, note.velocity)});
        }
    }
    return track(std::move(messages));
}

}  // namespace

std::string MidiFile::write(const MusicScore& score, int loops) {
    // One more than the parts, for the tempo track.
    const std::uint32_t track_count = static_cast<std::uint32_t>(score.parts.size()) + 1;
    std::string file = chunk(
        "MThd", big_endian(1, 2) + big_endian(track_count, 2) + big_endian(MusicScore::TICKS_PER_QUARTER, 2));
    file += tempo_track(score);
    for (const ScorePart& part : score.parts) file += part_track(part, score.loop_ticks(), loops);
    return file;
}

}  // namespace foldwick
