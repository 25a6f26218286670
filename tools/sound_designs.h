#pragma once

#include <string>
#include <vector>

#include "tools/sound_synth.h"

namespace foldwick {

// The game's sound effects and ambient loops as recipes on the synth, with
// how the game plays each (voices, bus, volume, pitch spread, interval). The
// sounds follow the paper world: card snaps and folds, paper rustles and
// tears, wooden clicks for the interface, small voiced blips for the mimbles.
// No instances.
class SoundDesigns {
public:
    // One sound effect: its variants (each start picks one) and how it plays.
    struct Effect {
        std::string name;
        std::vector<SoundSynth::Samples> variants;
        int voices = 1;
        bool positional = false;
        double volume_db = 0.0;
        std::string bus;
        double pitch_spread = 0.0;
        double min_interval = 0.0;
    };
    // One ambient loop, looping over the whole sample.
    struct Loop {
        std::string name;
        SoundSynth::Samples samples;
        double volume_db = 0.0;
        std::string bus;
    };

    // Every sound effect, in a fixed order, made afresh.
    static std::vector<Effect> effects();
    // Every ambient loop, made afresh.
    static std::vector<Loop> loops();
};

}  // namespace foldwick
