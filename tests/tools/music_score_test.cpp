/*
 * Parses small scores written as text and checks what comes out: pitch, start, length, velocity,
 * channel and loop length, or the exact message for a mistake. Most scores come from one_bar,
 * which puts a fixed header before the notes, so the cases need to spell out no more than what
 * they test.
 */
#include "tools/music_score.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

constexpr int SIXTEENTH = MusicScore::TICKS_PER_QUARTER / 4;

// A score of one bar of 4/4 in eighths whose one part plays `notes`.
std::string one_bar(const std::string& part_options, const std::string& notes) {
    return "tempo 120\nmeter 4\nbars 1\nunit 8\npart p velocity=80 octave=4 " + part_options + "\n" + notes +
           "\n";
}

// Counted in sixteenths to keep the table readable. With `unit 8` a plain letter lasts an eighth,
// which is 2 here.
struct Heard {
    int pitch;
    int start_sixteenths;
    int length_sixteenths;
};

struct NotesCase {
    const char* name;
    std::string options;
    std::string notes;
    std::vector<Heard> heard;
};

TEST(MusicScoreTest, NotesSoundAtTheirPitchTimeAndLength) {
    // Lengths multiply the eighth: G3/2 is 1.5 eighths or 3 sixteenths, and A/2 is 1. The tie
    // joins A4 and A2 into one note of 8 + 4 = 12, so the last A starts at 12. Each row adds up to
    // a full bar of eight eighths, with rests where needed, because a part shorter than the loop
    // is refused.
    const NotesCase cases[] = {
        {"letters by octave", "", "| C c C, c' z4 |", {{60, 0, 2}, {72, 2, 2}, {48, 4, 2}, {84, 6, 2}}},
        {"sharps and flats", "", "^F2 _B2 ^^C2 z2", {{66, 0, 4}, {70, 4, 4}, {62, 8, 4}}},
        {"lengths", "", "G3/2 A/2 B4 z2", {{67, 0, 3}, {69, 3, 1}, {71, 4, 8}}},
        {"a chord", "", "[CEG]8", {{60, 0, 16}, {64, 0, 16}, {67, 0, 16}}},
        {"a tie", "", "A4- A2 A2", {{69, 0, 12}, {69, 12, 4}}},
        {"a repeat", "", "{D2}3 z2", {{62, 0, 4}, {62, 4, 4}, {62, 8, 4}}},
        {"drums", "drums", "k2 s2 [kh]4", {{36, 0, 4}, {38, 4, 4}, {36, 8, 8}, {42, 8, 8}}},
    };
    for (const NotesCase& c : cases) {
        std::string error;
        const std::optional<MusicScore> score = MusicScore::parse(one_bar(c.options, c.notes), error);
        ASSERT_TRUE(score) << c.name << ": " << error;
        const std::vector<ScoreNote>& notes = score->parts.at(0).notes;
        // Stops at a wrong count, so the loop below cannot index past the end of either list.
        ASSERT_EQ(notes.size(), c.heard.size()) << c.name;
        for (std::size_t index = 0; index < notes.size(); ++index) {
            EXPECT_EQ(notes[index].pitch, c.heard[index].pitch) << c.name << ", note " << index;
            EXPECT_EQ(notes[index].start, c.heard[index].start_sixteenths * SIXTEENTH)
                << c.name << ", note " << index;
            EXPECT_EQ(notes[index].length, c.heard[index].length_sixteenths * SIXTEENTH)
                << c.name << ", note " << index;
        }
    }
}

TEST(MusicScoreTest, DownbeatsAndMarkedNotesSoundLouder) {
    std::string error;
    const std::optional<MusicScore> score = MusicScore::parse(one_bar("", "C2 C2 >C2 C2"), error);
    ASSERT_TRUE(score) << error;
    std::vector<int> velocities;
    for (const ScoreNote& note : score->parts[0].notes) velocities.push_back(note.velocity);
    // From the part's velocity of 80, the first note gains 8 for the downbeat and the one marked
    // with > gains 16. The marked note falls on the third beat, so the two additions do not mix.
    EXPECT_EQ(velocities, (std::vector<int>{88, 80, 96, 80}));
}

struct BadCase {
    const char* name;
    std::string score;
    std::string error;
};

TEST(MusicScoreTest, MistakesAreReportedWithTheirLine) {
    // An eighth is 240 ticks and the bar 1920. C4 alone gives 4 * 240 = 960, and C4 C2 C4 gives 10
    // * 240 = 2400. C/32 would be 7.5 ticks, which cannot be stored. Mistakes that concern a whole
    // part or score carry no line number.
    const BadCase cases[] = {
        {"short part", one_bar("", "C4"), "part p lasts 960 ticks, the loop 1920"},
        {"long bar", one_bar("", "C4 C2 C4 |"), "line 6: a bar of 2400 ticks, not 1920"},
        {"unknown note", one_bar("", "C4 H4"), "line 6: not a note: H"},
        {"unknown drum", one_bar("drums", "k4 q4"), "line 6: not a note: q"},
        {"open repeat", one_bar("", "{C4 C4"), "line 6: { without }"},
        {"odd length", one_bar("", "C/32 C8"), "line 6: a length that is no whole number of ticks"},
        {"bad option", one_bar("loud=3", "C8"), "line 5: not a part setting: loud=3"},
        {"no bars", "tempo 90\npart p\nC8\n", "a score needs bars and at least one part"},
    };
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(MusicScore::parse(c.score, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(MusicScoreTest, PartsTakeTheirOwnChannelsAndDrumsTheDrumChannel) {
    // Leaves out tempo, meter and unit, so this also relies on the defaults letting z8 fill one
    // bar.
    std::string score = "bars 1\n";
    for (int part = 0; part < 11; ++part)
        score += "part p" + std::to_string(part) + (part == 3 ? " drums" : "") + "\nz8\n";
    std::string error;
    const std::optional<MusicScore> parsed = MusicScore::parse(score, error);
    ASSERT_TRUE(parsed) << error;
    std::vector<int> channels;
    for (const ScorePart& part : parsed->parts) channels.push_back(part.channel);
    // The drum part, at index 3, gets channel 9, which General MIDI keeps for percussion. The
    // others count upwards and step over it: the part at index 9 has channel 8 and the one at
    // index 10 has channel 10.
    EXPECT_EQ(channels, (std::vector<int>{0, 1, 2, 9, 3, 4, 5, 6, 7, 8, 10}));
}

TEST(MusicScoreTest, LoopLengthFollowsTempoMeterAndBars) {
    std::string error;
    const std::optional<MusicScore> score =
        MusicScore::parse("tempo 96\nmeter 3\nbars 32\npart p\n{z6 |}32\n", error);
    ASSERT_TRUE(score) << error;
    // 32 bars of 3 quarters are 96 quarters, which last 60 seconds at 96 a minute; 60 * 48000
    // gives the frames below.
    EXPECT_DOUBLE_EQ(score->loop_seconds(), 60.0);
    EXPECT_EQ(score->loop_frames(48000), 2'880'000u);
}

}  // namespace
}  // namespace foldwick
