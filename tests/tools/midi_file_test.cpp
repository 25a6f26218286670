/*
 * Writes a one-note score as a MIDI file of two loops and looks for the expected byte sequences in
 * it, so the timing and loudness are checked in the form a player reads.
 */
#include "tools/midi_file.h"

#include <string>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (const int value : values) text += static_cast<char>(value);
    return text;
}

TEST(MidiFileTest, EachLoopPlaysThePartsNotesAfterTheLast) {
    std::string error;
    const std::optional<MusicScore> score = MusicScore::parse(
        "tempo 120\nmeter 1\nbars 1\nunit 4\npart p program=73 velocity=60 gate=50\nC\n", error);
    ASSERT_TRUE(score) << error;
    const std::string file = MidiFile::write(*score, 2);
    // The header's data is 6 bytes long: format 1, two tracks, and 0x01E0 = 480 ticks per quarter.
    EXPECT_EQ(file.substr(0, 14), bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0}));
    // Tempo is stored as microseconds per quarter: 0x07A120 = 500000, or 120 quarters a minute.
    EXPECT_NE(file.find(bytes({0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20})), std::string::npos) << "120 a minute";
    EXPECT_NE(file.find(bytes({0, 0xC0, 73})), std::string::npos) << "the instrument";
    // A downbeat's note, held half its length, then the same a loop later.
    const std::string notes =
        bytes({0, 0x90, 60, 68, 0x81, 0x70, 0x80, 60, 0, 0x81, 0x70, 0x90, 60, 68, 0x81, 0x70, 0x80, 60, 0});
    // The delta 0x81 0x70 is 1 * 128 + 112 = 240 ticks, half a quarter, for gate=50. Another 240
    // of rest reaches the next loop. Velocity 68 is the part's 60 plus 8 for the downbeat.
    EXPECT_NE(file.find(notes), std::string::npos);
}

}  // namespace
}  // namespace foldwick
