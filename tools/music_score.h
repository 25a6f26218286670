#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foldwick {

// One sounding note of a part, in MIDI ticks from the loop's start.
struct ScoreNote {
    std::int64_t start = 0;
    std::int64_t length = 0;
    int pitch = 60;
    int velocity = 80;
};

// One instrument's line of a score and how it is set up on its MIDI channel.
struct ScorePart {
    std::string name;
    int program = 0;
    int channel = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    // Percent of its written length a note sounds.
    int gate = 90;
    bool is_drums = false;
    std::vector<ScoreNote> notes;
};

// A loop of music written in our own text notation, one loop long:
//
//   tempo 96        quarter notes a minute
//   meter 4         quarter notes a bar
//   bars 16         the loop's length; every part must fill it exactly
//   unit 8          a bare note lasts an eighth (4: a quarter, 16: a sixteenth)
//   part NAME program=73 velocity=90 pan=64 volume=100 reverb=40 octave=5 gate=90 [drums]
//   | G2 A B c2 B A | {d e f}3 z3 | [CEG]4- [CEG]4 |
//
// A note is a letter, C to B in the part's octave and c to b an octave higher, with ^ (sharp) or
// _ (flat) before it and ' (up) or , (down) octave marks after it, then a length in units (2, 3/2,
// /2); z is a rest, [..] a chord, a trailing - ties into the next note of the same pitch, and a
// leading > accents. {..}N repeats. Bar lines are checked. A drum part plays k (kick), s (snare),
// h (closed hat), o (open hat), t (low tom), m (middle tom), c (crash), r (ride), b (tambourine),
// w (wood block) and x (claves). Notes on a bar's first beat sound a little louder. # starts a comment.
class MusicScore {
public:
    // MIDI ticks a quarter note.
    static constexpr int TICKS_PER_QUARTER = 480;

    // The score written in `text`; none with a reason naming the line in `error`.
    static std::optional<MusicScore> parse(std::string_view text, std::string& error);

    double tempo = 100.0;
    int meter = 4;
    int bars = 0;
    std::vector<ScorePart> parts;

    // The loop's length in ticks.
    std::int64_t loop_ticks() const { return std::int64_t{bars} * meter * TICKS_PER_QUARTER; }
    // The loop's length in seconds.
    double loop_seconds() const { return bars * meter * 60.0 / tempo; }
    // The loop's length in frames at `sample_rate`, rounded to the nearest frame.
    std::uint64_t loop_frames(unsigned sample_rate) const;
};

}  // namespace foldwick
