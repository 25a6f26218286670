#pragma once

#include <string>

#include "tools/music_score.h"

namespace foldwick {

// Standard MIDI files of our scores: a tempo track, then one track a part with its instrument,
// volume, pan and reverb, chorus off, and its notes.
class MidiFile {
public:
    // The bytes of a type 1 file playing `score`'s loop `loops` times in a row.
    static std::string write(const MusicScore& score, int loops);
};

}  // namespace foldwick
