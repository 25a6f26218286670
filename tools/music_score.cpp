/*
 * Parses the text form of a score into parts with notes timed in ticks. MusicScore::parse() first
 * goes through the lines: settings come before the first "part" line, and what follows such a line
 * is that part's text until the next one. Then a PartReader walks each text, moving a running tick
 * forward and adding notes to the part's setup, and parse() gives the part its MIDI channel. Every
 * part must last exactly as long as the loop. The first error ends the parsing with a message in
 * `error` and no score.
 */
#include "tools/music_score.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

namespace foldwick {

namespace {

// Channels count from 0 here, so this is the one General MIDI calls channel 10 and keeps for
// percussion.
constexpr int DRUM_CHANNEL = 9;
constexpr int MIDI_CHANNELS = 16;
// The accents add up: a marked note on a downbeat at velocity 80 sounds at 80 + 8 + 16 = 104.
constexpr int DOWNBEAT_ACCENT = 8;
constexpr int MARKED_ACCENT = 16;

// Maps a letter in a drum part to the key that becomes the note's pitch. A new letter must not be
// one the reader uses itself, such as 'z' for a rest.
struct DrumSound {
    char letter;
    int key;
};
constexpr std::array<DrumSound, 11> DRUM_SOUNDS{{{'k', 36},
                                                 {'s', 38},
                                                 {'h', 42},
                                                 {'o', 46},
                                                 {'t', 45},
                                                 {'m', 48},
                                                 {'c', 49},
                                                 {'r', 51},
                                                 {'b', 54},
                                                 {'w', 76},
                                                 {'x', 75}}};

// Semitones above C of the natural notes C to B.
int natural_semitone(char upper_letter) {
    // Indexed from A, so the octave's start at C falls in the middle. The caller must have checked
    // that the letter is between A and G.
    constexpr std::array<int, 7> FROM_A{9, 11, 0, 2, 4, 5, 7};
    return FROM_A[static_cast<std::size_t>(upper_letter - 'A')];
}

std::string strip_comment(std::string_view line) {
    // Without a '#', find() returns npos and min() turns that into the length of the line, which
    // keeps it whole.
    return std::string(line.substr(0, std::min(line.find('#'), line.size())));
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::optional<int> to_int(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x", an empty text and a value too large for int all
    // give nullopt.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The settings a part line gives, with the octave, loudness and note length that its notes start from.
struct PartSetup {
    ScorePart part;
    int octave = 4;
    int velocity = 80;
};

// Reads the notes of one part: a small cursor over its text, which knows the line each position is on.
class PartReader {
public:
    // Keeps references to `score` and `setup`, which must outlive the reader; the notes go
    // straight into `setup`. A unit is a fraction of a whole note, which is four quarters, so unit
    // 8 makes a plain note half a quarter long.
    PartReader(const MusicScore& score, int unit, PartSetup& setup, std::string text, int first_line)
        : _score(score),
          _unit_ticks(MusicScore::TICKS_PER_QUARTER * 4 / unit),
          _setup(setup),
          _text(std::move(text)),
          _first_line(first_line) {}

    bool read(std::string& error) {
        if (!read_sequence(0, _text.size(), error)) return false;
        // Catches missing or extra bars, and also a last bar that no '|' closes, which close_bar()
        // never sees.
        if (_tick != _score.loop_ticks()) {
            error = "part " + _setup.part.name + " lasts " + std::to_string(_tick) + " ticks, the loop " +
                    std::to_string(_score.loop_ticks());
            return false;
        }
        return true;
    }

private:
    bool fail(std::size_t at, const std::string& reason, std::string& error) const {
        // Works because parse() keeps one newline for each source line, even for blank ones and
        // comments, so newlines before `at` count the lines passed.
        const auto newlines =
            std::count(_text.begin(), _text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        error = "line " + std::to_string(_first_line + newlines) + ": " + reason;
        return false;
    }

    // Reads the text from `at` up to but not including `end`. read_repeat() calls it again on the
    // same stretch, while the tick, the bar start and the ties run on from one round to the next.
    bool read_sequence(std::size_t at, std::size_t end, std::string& error) {
        while (at < end) {
            const char c = _text[at];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++at;
            } else if (c == '|') {
                if (!close_bar(at, error)) return false;
                ++at;
            } else if (c == '{') {
                if (!read_repeat(at, end, error)) return false;
            } else if (!read_event(at, error)) {
                return false;
            }
        }
        return true;
    }

    // Leaves `at` after the repeat count.
    bool read_repeat(std::size_t& at, std::size_t end, std::string& error) {
        // Takes the first '}', so repeats cannot nest: in "{ {c}2 d }2" the outer one ends at the
        // inner '}', and the inner one then finds no '}' before its end and fails.
        const std::size_t close = _text.find('}', at);
        if (close == std::string::npos || close >= end) return fail(at, "{ without }", error);
        std::size_t count_end = close + 1;
        while (count_end < end && std::isdigit(static_cast<unsigned char>(_text[count_end]))) ++count_end;
        const std::optional<int> count =
            to_int(std::string_view(_text).substr(close + 1, count_end - close - 1));
        if (!count || *count < 1) return fail(close, "} needs a repeat count", error);
        // The text is read anew each round instead of copying notes, so bar checks, downbeat
        // accents and ties come out right for each round's own position.
        for (int round = 0; round < *count; ++round) {
            if (!read_sequence(at + 1, close, error)) return false;
        }
        at = count_end;
        return true;
    }

    bool close_bar(std::size_t at, std::string& error) {
        // The meter counts quarters: meter 3 is a bar of three quarter notes.
        const std::int64_t bar_ticks = std::int64_t{_score.meter} * MusicScore::TICKS_PER_QUARTER;
        // No time has passed since the last bar line, so a '|' at the very start or a doubled one
        // is accepted.
        if (_tick == _bar_start) return true;
        if (_tick - _bar_start != bar_ticks) {
            return fail(
                at,
                "a bar of " + std::to_string(_tick - _bar_start) + " ticks, not " + std::to_string(bar_ticks),
                error);
        }
        // sound() gives the downbeat accent only at this tick, so a bar whose preceding '|' is
        // left out loses its accent.
        _bar_start = _tick;
        return true;
    }

    // Reads one event in fixed order: an optional '>', then a chord, a rest or a note, then a
    // length, then an optional '-' for a tie. In ">[ceg]2-" the accent, length and tie hold for
    // all three pitches. `at` ends up after the event.
    bool read_event(std::size_t& at, std::string& error) {
        const std::size_t start = at;
        const bool is_accented = _text[at] == '>';
        if (is_accented) ++at;
        std::vector<int> pitches;
        if (at < _text.size() && _text[at] == '[') {
            ++at;
            while (at < _text.size() && _text[at] != ']') {
                if (std::isspace(static_cast<unsigned char>(_text[at]))) {
                    ++at;
                    continue;
                }
                const std::optional<int> pitch = read_pitch(at);
                if (!pitch) return fail(at, "not a note in a chord", error);
                pitches.push_back(*pitch);
            }
            if (at >= _text.size()) return fail(start, "[ without ]", error);
            ++at;
        } else if (at < _text.size() && _text[at] == 'z') {
            ++at;
        } else {
            const std::optional<int> pitch = read_pitch(at);
            if (!pitch) return fail(start, std::string("not a note: ") + _text[start], error);
            pitches.push_back(*pitch);
        }
        const std::optional<std::int64_t> ticks = read_length(at);
        if (!ticks) return fail(start, "a length that is no whole number of ticks", error);
        const bool is_tied = at < _text.size() && _text[at] == '-';
        if (is_tied) ++at;
        // All pitches start at the current tick, so the tick may move on only after this loop. A
        // rest has no pitches and just moves it.
        for (const int pitch : pitches) sound(pitch, *ticks, is_accented, is_tied);
        _tick += *ticks;
        return true;
    }

    std::optional<int> read_pitch(std::size_t& at) {
        // Drum letters must match exactly and take no accidentals or octave marks.
        if (_setup.part.is_drums) {
            for (const DrumSound& drum : DRUM_SOUNDS) {
                if (at < _text.size() && _text[at] == drum.letter) {
                    ++at;
                    return drum.key;
                }
            }
            return std::nullopt;
        }
        // '^' raises and '_' lowers by a semitone, and they add up: "^^f" is two semitones above
        // f.
        int accidental = 0;
        while (at < _text.size() && (_text[at] == '^' || _text[at] == '_'))
            accidental += _text[at++] == '^' ? 1 : -1;
        if (at >= _text.size()) return std::nullopt;
        const char letter = _text[at];
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        if (upper < 'A' || upper > 'G') return std::nullopt;
        ++at;
        // A capital is in the part's octave and a small letter one higher; each ' or , then moves
        // it one further up or down.
        int octave = _setup.octave + (letter == upper ? 0 : 1);
        for (; at < _text.size() && (_text[at] == '\'' || _text[at] == ','); ++at)
            octave += _text[at] == '\'' ? 1 : -1;
        // At octave 4, C is 12 * 5 = 60, while "^c'" is in octave 6 and gives 12 * 7 + 0 + 1 = 85.
        const int pitch = 12 * (octave + 1) + natural_semitone(upper) + accidental;
        if (pitch < 0 || pitch > 127) return std::nullopt;
        return pitch;
    }

    std::optional<std::int64_t> read_length(std::size_t& at) {
        const auto read_number = [this, &at]() {
            const std::size_t start = at;
            while (at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[at]))) ++at;
            return to_int(std::string_view(_text).substr(start, at - start));
        };
        // A missing numerator is 1 and a bare '/' halves: with units of 240 ticks, "c3/2" lasts
        // 360 and "c/" 120.
        const std::int64_t numerator = read_number().value_or(1);
        std::int64_t denominator = 1;
        if (at < _text.size() && _text[at] == '/') {
            ++at;
            denominator = read_number().value_or(2);
        }
        const std::int64_t scaled = _unit_ticks * numerator;
        // Refuses zero lengths, division by zero and anything that leaves a remainder; rounding
        // instead would let the part drift from its bars.
        if (denominator <= 0 || scaled % denominator != 0 || scaled == 0) return std::nullopt;
        return scaled / denominator;
    }

    // Starts a note, or lengthens the one tied to it. With 240 ticks each, "c-c-c" becomes a
    // single note of 720 that keeps the velocity of its first.
    void sound(int pitch, std::int64_t ticks, bool is_accented, bool is_tied) {
        std::vector<ScoreNote>& notes = _setup.part.notes;
        const auto held = _tied.find(pitch);
        // The held note must end exactly here. After a rest the tie no longer reaches, and the
        // pitch starts anew.
        if (held != _tied.end() && notes[held->second].start + notes[held->second].length == _tick) {
            notes[held->second].length += ticks;
            if (!is_tied) _tied.erase(held);
            return;
        }
        const bool is_downbeat = _tick == _bar_start;
        const int velocity =
            _setup.velocity + (is_downbeat ? DOWNBEAT_ACCENT : 0) + (is_accented ? MARKED_ACCENT : 0);
        notes.push_back({_tick, ticks, pitch, std::clamp(velocity, 1, 127)});
        if (is_tied) {
            // Replaces an outdated tie of this pitch, if there is one; the branch below drops it
            // for the same reason.
            _tied[pitch] = notes.size() - 1;
        } else {
            _tied.erase(pitch);
        }
    }

    const MusicScore& _score;
    const std::int64_t _unit_ticks;
    PartSetup& _setup;
    const std::string _text;
    const int _first_line;
    std::int64_t _tick = 0;
    std::int64_t _bar_start = 0;
    // Open ties, from pitch to index in the part's notes. Indices stay valid when the vector
    // grows, where pointers would not.
    std::map<int, std::size_t> _tied;
};

bool read_part_option(const std::string& word, PartSetup& setup, std::string& error) {
    if (word == "drums") {
        setup.part.is_drums = true;
        return true;
    }
    const std::size_t equals = word.find('=');
    // -1 stands for a missing '=' or a bad number, so one range check below refuses both.
    const int value =
        equals == std::string::npos ? -1 : to_int(std::string_view(word).substr(equals + 1)).value_or(-1);
    const std::string key = word.substr(0, equals);
    // Pointers into `setup` let all numeric settings share one lookup and the range 0 to 127. The
    // channel is not among them, as parse() assigns it.
    const std::map<std::string, int*> targets{
        {"program", &setup.part.program}, {"volume", &setup.part.volume}, {"pan", &setup.part.pan},
        {"reverb", &setup.part.reverb},   {"gate", &setup.part.gate},     {"octave", &setup.octave},
        {"velocity", &setup.velocity}};
    const auto target = targets.find(key);
    if (target == targets.end() || value < 0 || value > 127) {
        error = "not a part setting: " + word;
        return false;
    }
    *target->second = value;
    return true;
}

bool read_header_line(const std::vector<std::string>& words, MusicScore& score, int& unit,
                      std::string& error) {
    // Set in advance so that each early return carries it; success clears it at the end.
    error = "not a score setting: " + words[0];
    if (words.size() != 2) return false;
    const int value = to_int(words[1]).value_or(0);
    const std::string& key = words[0];
    if (value <= 0) return false;
    if (key == "tempo") {
        score.tempo = value;
    } else if (key == "meter") {
        score.meter = value;
    } else if (key == "bars") {
        score.bars = value;
    } else if (key == "unit" && 16 % value == 0) {
        // Reached only by values that divide 16, which are 1, 2, 4, 8 and 16; others fall through
        // to the error.
        unit = value;
    } else {
        return false;
    }
    error.clear();
    return true;
}

}  // namespace

std::uint64_t MusicScore::loop_frames(unsigned sample_rate) const {
    // Rounds to the nearest whole frame, so the result is at most half a frame off.
    return static_cast<std::uint64_t>(std::llround(loop_seconds() * sample_rate));
}

std::optional<MusicScore> MusicScore::parse(std::string_view text, std::string& error) {
    MusicScore score;
    int unit = 8;
    // Each setup is paired with the number of the line after its "part" line, where its text
    // begins.
    std::vector<std::pair<PartSetup, int>> setups;
    std::vector<std::string> bodies;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string content = strip_comment(line);
        const std::vector<std::string> words = words_of(content);
        if (!words.empty() && words[0] == "part") {
            if (words.size() < 2)
                return error = "line " + std::to_string(number) + ": a part needs a name", std::nullopt;
            PartSetup setup;
            setup.part.name = words[1];
            for (std::size_t index = 2; index < words.size(); ++index) {
                if (!read_part_option(words[index], setup, error)) {
                    error = "line " + std::to_string(number) + ": " + error;
                    return std::nullopt;
                }
            }
            setups.emplace_back(setup, number + 1);
            bodies.emplace_back();
        } else if (!setups.empty()) {
            // The newline is added even when the content is empty, since PartReader finds line
            // numbers by counting newlines.
            bodies.back() += content + "\n";
        } else if (!words.empty() && !read_header_line(words, score, unit, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
    }
    // Header lines refuse 0, so zero bars means that no "bars" line was given.
    if (score.bars == 0 || setups.empty())
        return error = "a score needs bars and at least one part", std::nullopt;
    int next_channel = 0;
    for (std::size_t index = 0; index < setups.size(); ++index) {
        PartSetup& setup = setups[index].first;
        if (!PartReader(score, unit, setup, bodies[index], setups[index].second).read(error))
            return std::nullopt;
        if (setup.part.is_drums) {
            // Drum parts all share this channel and use up none of the others.
            setup.part.channel = DRUM_CHANNEL;
        } else {
            // Skips the drum channel: the first nine melodic parts get 0 to 8 and the tenth gets
            // 10. That leaves room for 15, and a sixteenth is an error.
            if (next_channel == DRUM_CHANNEL) ++next_channel;
            if (next_channel >= MIDI_CHANNELS)
                return error = "too many parts for the MIDI channels", std::nullopt;
            setup.part.channel = next_channel++;
        }
        score.parts.push_back(std::move(setup.part));
    }
    return score;
}

}  // namespace foldwick
