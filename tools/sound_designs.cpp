/*
 * Composes the effects and ambient loops from synth primitives. Small helpers each make one kind
 * of sound, and the table's recipes layer them and carry the playback settings. `effects()`
 * renders the table with a new seed for each variant, while `loops()` gives each loop a synth of
 * its own. Helpers that draw noise advance the synth they are given, so the order of calls within
 * a recipe is part of its sound.
 */
#include "tools/sound_designs.h"

#include <functional>

namespace foldwick {
namespace {

using Samples = SoundSynth::Samples;
using Recipe = std::function<Samples(SoundSynth&)>;

// A short paper rustle: grainy band-limited noise.
Samples rustle(SoundSynth& synth, double seconds, double hz, double grain) {
    // The band slides down to 0.7 of its start, for example from 1400 to 980 Hz. The grains are
    // added after the filter and so keep their full brightness, while the swell and envelope shape
    // both layers together.
    Samples sound = synth.noise(seconds);
    SoundSynth::bandpass(sound, hz, hz * 0.7, 1.2);
    SoundSynth::add(sound, synth.crackle(seconds, grain), 0.0, 0.6);
    synth.swell(sound, 40.0, 0.2);
    SoundSynth::envelope(sound, 0.004, seconds / 3.0);
    return sound;
}

// A wooden knock: a small block's modes and the tap's own click.
Samples knock(SoundSynth& synth, double hz, double seconds) {
    // The higher modes fade sooner, so the knock starts bright and ends dull: at 110 Hz they lie
    // at 110, 253 and 451 Hz with decays of 30, 15 and 8 ms.
    Samples sound =
        SoundSynth::struck(seconds, hz, {{1.0, 1.0, 0.03}, {2.3, 0.5, 0.015}, {4.1, 0.25, 0.008}});
    Samples tap = synth.noise(0.004);
    SoundSynth::highpass(tap, 2000.0);
    SoundSynth::add(sound, tap, 0.0, 0.5);
    SoundSynth::envelope(sound, 0.0008, seconds / 4.0);
    return sound;
}

// A card snapping flat: a sharp crack and a short papery body.
Samples card_snap(SoundSynth& synth, double hz) {
    // The body is shaped before the crack goes in, so the crack keeps its full, unfaded onset.
    Samples sound = synth.noise(0.12);
    SoundSynth::bandpass(sound, hz, hz * 0.6, 2.0);
    SoundSynth::envelope(sound, 0.001, 0.018);
    Samples crack = synth.noise(0.006);
    SoundSynth::highpass(crack, 3000.0);
    SoundSynth::add(sound, crack, 0.0, 0.8);
    return sound;
}

// A card folding over: a swept rustle ending in a soft tap.
Samples card_fold(SoundSynth& synth, double from_hz, double to_hz) {
    Samples sound = synth.noise(0.22);
    SoundSynth::bandpass(sound, from_hz, to_hz, 1.5);
    SoundSynth::envelope(sound, 0.06, 0.05);
    // The tap starts at 0.14 s and lasts 0.08 s, ending exactly with the 0.22 s rustle. Its pitch
    // follows the end of the sweep: a fold ending at 900 Hz taps at 360 Hz, one ending at 2600 Hz
    // at 1040 Hz.
    SoundSynth::add(sound, knock(synth, to_hz * 0.4, 0.08), 0.14, 0.6);
    return sound;
}

// A mimble's voiced blip: a buzzy glide through a vowel-like band.
Samples blip(SoundSynth& synth, double from_hz, double to_hz, double seconds) {
    Samples sound = synth.glide(seconds, from_hz, to_hz, 0.6, 0.02);
    // The filter works in place, so it needs a copy; mixing that copy back boosts the vowel band
    // while the plain voice stays underneath.
    Samples vowel = sound;
    SoundSynth::bandpass(vowel, 900.0, 1300.0, 2.0);
    SoundSynth::add(sound, vowel, 0.0, 1.5);
    SoundSynth::envelope(sound, 0.012, seconds / 3.0);
    return sound;
}

// A bell of paper-thin metal: a struck body with bell-like modes.
Samples chime(double hz, double seconds) {
    // Uses no random draws, so equal arguments give equal samples. The envelope multiplies the
    // modes' own decays and shortens the ring further.
    Samples sound = SoundSynth::struck(
        seconds, hz, {{1.0, 1.0, 0.5}, {2.0, 0.45, 0.3}, {2.76, 0.3, 0.2}, {5.4, 0.12, 0.08}});
    SoundSynth::envelope(sound, 0.002, seconds);
    return sound;
}

// A splash: a burst of watery noise with rising bubbles.
Samples splash(SoundSynth& synth, double seconds, int bubbles) {
    Samples sound = synth.noise(seconds);
    SoundSynth::bandpass(sound, 2500.0, 700.0, 0.8);
    SoundSynth::envelope(sound, 0.006, seconds / 5.0);
    // Each bubble starts 0.07 s after the one before and glides from a higher pitch. Three bubbles
    // start at 0.04, 0.11 and 0.18 s, the first rising from 500 to 1100 Hz and the third from 780
    // to 1420 Hz.
    for (int bubble = 0; bubble < bubbles; ++bubble) {
        Samples rise = synth.glide(0.05, 500.0 + 140.0 * bubble, 1100.0 + 160.0 * bubble);
        SoundSynth::envelope(rise, 0.004, 0.02);
        SoundSynth::add(sound, rise, 0.04 + 0.07 * bubble, 0.5);
    }
    return sound;
}

// A sizzle: bright crackling hiss that dies away.
Samples sizzle(SoundSynth& synth, double seconds) {
    Samples sound = synth.noise(seconds);
    SoundSynth::highpass(sound, 3500.0);
    // Crackles join after the high-pass, so they keep the low end that the hiss has lost. At 300 a
    // second, a 0.5 s sizzle gets about 150 of them.
    SoundSynth::add(sound, synth.crackle(seconds, 300.0), 0.0, 0.9);
    synth.swell(sound, 25.0, 0.3);
    SoundSynth::envelope(sound, 0.01, seconds / 3.0);
    return sound;
}

// A papery burst: a torn-paper crack, a falling whoosh and scraps crackling after it.
Samples paper_burst(SoundSynth& synth) {
    Samples sound = synth.noise(0.7);
    SoundSynth::bandpass(sound, 3000.0, 250.0, 0.7);
    SoundSynth::envelope(sound, 0.003, 0.12);
    SoundSynth::add(sound, knock(synth, 90.0, 0.3), 0.0, 0.9);
    // The scraps have a slower attack and a longer decay than the main burst, so they are still
    // heard once it has faded. Starting at 0.05 s and lasting 0.6 s, they fit inside its 0.7 s.
    Samples scraps = synth.crackle(0.6, 120.0);
    SoundSynth::bandpass(scraps, 2500.0, 1500.0, 1.0);
    SoundSynth::envelope(scraps, 0.05, 0.2);
    SoundSynth::add(sound, scraps, 0.05, 2.0);
    return sound;
}

// A little run of notes, each a plucked reed.
Samples notes(SoundSynth& synth, std::initializer_list<double> hz, double spacing, double last_seconds) {
    // The buffer starts empty and `add` lengthens it for each note. Every note, not just the final
    // one, lasts `last_seconds`, so notes overlap when the spacing is shorter. The total is the
    // spacing times one less than the note count, plus `last_seconds`.
    Samples sound;
    double at = 0.0;
    for (const double note : hz) {
        Samples tone = synth.pluck(last_seconds, note, 0.4);
        SoundSynth::envelope(tone, 0.002, last_seconds / 3.0);
        SoundSynth::add(sound, tone, at, 1.0);
        at += spacing;
    }
    return sound;
}

// The hatch's creak: a hinge slipping through the wood's resonances.
Samples creak(SoundSynth& synth) {
    // Both resonances filter copies of the same pulses, so they ring at the same instants and
    // sound like one piece of wood.
    Samples pulses = synth.stick_slip(0.7, 35.0, 90.0);
    Samples sound = pulses;
    SoundSynth::bandpass(sound, 620.0, 620.0, 6.0);
    Samples upper = pulses;
    SoundSynth::bandpass(upper, 1450.0, 1300.0, 8.0);
    SoundSynth::add(sound, upper, 0.0, 0.6);
    SoundSynth::envelope(sound, 0.05, 0.35);
    // By 0.7 s the envelope has only fallen to about 16 percent; without this fade the creak would
    // be cut off audibly.
    SoundSynth::fade_out(sound, 0.1);
    return sound;
}

// One table row. Rows are filled by position, so the order of these fields must match every row.
// `variants` is how many times the recipe is rendered, each time with another seed.
struct Entry {
    const char* name;
    Recipe recipe;
    int variants;
    int voices;
    bool positional;
    double volume_db;
    const char* bus;
    double pitch_spread;
    double min_interval;
};

// The table is built on the first call and kept. Row order is both the order of the effects and
// what decides their seeds.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        {"assign", [](SoundSynth& s) { return blip(s, 420.0, 660.0, 0.13); }, 1, 3, true, 0.0, "SFX", 0.04,
         0.03},
        {"spawn", [](SoundSynth& s) { return blip(s, 700.0, 980.0, 0.09); }, 1, 3, true, -4.0, "SFX", 0.06,
         0.05},
        {"dig", [](SoundSynth& s) { return rustle(s, 0.18, 1400.0, 500.0); }, 2, 4, true, -5.0, "SFX", 0.08,
         0.12},
        {"bash",
         [](SoundSynth& s) {
             // Separate statements fix the order of the random draws; as arguments of one call,
             // the knock and the rustle could be evaluated in either order.
             Samples thump = knock(s, 110.0, 0.2);
             SoundSynth::add(thump, rustle(s, 0.15, 800.0, 200.0), 0.0, 0.7);
             return thump;
         },
         2, 4, true, -4.0, "SFX", 0.08, 0.12},
        {"mine",
         [](SoundSynth& s) {
             Samples scrape = rustle(s, 0.22, 2200.0, 900.0);
             SoundSynth::add(scrape, knock(s, 300.0, 0.1), 0.0, 0.8);
             return scrape;
         },
         2, 4, true, -5.0, "SFX", 0.08, 0.12},
        {"brick", [](SoundSynth& s) { return card_snap(s, 1700.0); }, 2, 4, true, -5.0, "SFX", 0.1, 0.05},
        {"brick_warning",
         [](SoundSynth& s) {
             // The second knock starts at 0.11 s, after the first ends at 0.08 s. `add` fills the
             // 0.03 s gap with silence and stretches the sound to 0.19 s.
             Samples ticks = knock(s, 1250.0, 0.08);
             SoundSynth::add(ticks, knock(s, 1250.0, 0.08), 0.11, 0.9);
             return ticks;
         },
         1, 2, true, -3.0, "SFX", 0.0, 0.2},
        {"steel",
         [](SoundSynth&) {
             // Struck modes need no noise, so the synth parameter is left unnamed and is there
             // only to fit `Recipe`.
             Samples ting =
                 SoundSynth::struck(0.45, 1180.0, {{1.0, 1.0, 0.12}, {2.76, 0.6, 0.07}, {5.4, 0.3, 0.04}});
             SoundSynth::envelope(ting, 0.001, 0.45);
             return ting;
         },
         1, 2, true, -4.0, "SFX", 0.05, 0.15},
        {"splat",
         [](SoundSynth& s) {
             Samples crumple = rustle(s, 0.25, 700.0, 600.0);
             SoundSynth::add(crumple, knock(s, 80.0, 0.2), 0.0, 1.0);
             return crumple;
         },
         1, 3, true, 0.0, "SFX", 0.08, 0.05},
        {"exit",
         [](SoundSynth&) {
             // The second bell enters 0.07 s later at 1.5 times the pitch, a fifth above the
             // first.
             Samples bell = chime(1320.0, 0.8);
             SoundSynth::add(bell, chime(1980.0, 0.6), 0.07, 0.6);
             return bell;
         },
         1, 3, true, -2.0, "SFX", 0.03, 0.06},
        {"explode", paper_burst, 1, 4, true, 0.0, "SFX", 0.1, 0.04},
        {"fell_out",
         [](SoundSynth& s) {
             Samples whistle = s.glide(0.5, 900.0, 260.0, 0.2);
             SoundSynth::envelope(whistle, 0.03, 0.2);
             return whistle;
         },
         1, 2, true, -6.0, "SFX", 0.05, 0.1},
        {"drown", [](SoundSynth& s) { return splash(s, 0.45, 3); }, 1, 3, true, 0.0, "SFX", 0.08, 0.05},
        {"drowned",
         [](SoundSynth& s) {
             // Silence sets the length before the bubbles are mixed in. They start at 0.03, 0.15,
             // 0.27 and 0.39 s with gains of 1.0, 0.8, 0.6 and 0.4, so they thin out, and the last
             // ends at 0.45 s of 0.6.
             Samples bubbles = SoundSynth::silence(0.6);
             for (int bubble = 0; bubble < 4; ++bubble) {
                 Samples rise = s.glide(0.06, 380.0 + 90.0 * bubble, 900.0 + 120.0 * bubble);
                 SoundSynth::envelope(rise, 0.004, 0.025);
                 SoundSynth::add(bubbles, rise, 0.03 + 0.12 * bubble, 1.0 - 0.2 * bubble);
             }
             return bubbles;
         },
         1, 3, true, -4.0, "SFX", 0.08, 0.05},
        {"burn", [](SoundSynth& s) { return sizzle(s, 0.5); }, 1, 3, true, -2.0, "SFX", 0.08, 0.05},
        {"burned",
         [](SoundSynth& s) {
             Samples puff = sizzle(s, 0.6);
             Samples smoke = s.noise(0.4);
             SoundSynth::lowpass(smoke, 500.0);
             SoundSynth::envelope(smoke, 0.08, 0.1);
             // The low-pass strips most of the noise's energy, hence the gain of 3 for the smoke
             // to be heard beside the sizzle.
             SoundSynth::add(puff, smoke, 0.1, 3.0);
             return puff;
         },
         1, 3, true, -4.0, "SFX", 0.08, 0.05},
        {"trap",
         [](SoundSynth& s) {
             Samples clack = knock(s, 520.0, 0.15);
             SoundSynth::add(clack, card_snap(s, 2600.0), 0.0, 0.8);
             // This knock runs from 0.09 to 0.21 s and so lengthens the 0.15 s clack.
             SoundSynth::add(clack, knock(s, 380.0, 0.12), 0.09, 0.7);
             return clack;
         },
         1, 2, true, 0.0, "SFX", 0.05, 0.1},
        {"hatch", creak, 1, 1, true, 0.0, "SFX", 0.03, 0.5},
        {"nuke",
         [](SoundSynth& s) {
             Samples whoosh = s.noise(1.0);
             SoundSynth::bandpass(whoosh, 300.0, 3200.0, 2.0);
             // A 0.6 s attack makes the whoosh build for more than half its length while the band
             // climbs from 300 to 3200 Hz.
             SoundSynth::envelope(whoosh, 0.6, 0.25);
             SoundSynth::add(whoosh, blip(s, 500.0, 900.0, 0.25), 0.0, 0.5);
             SoundSynth::add(whoosh, blip(s, 500.0, 900.0, 0.25), 0.35, 0.5);
             return whoosh;
         },
         1, 1, false, 0.0, "SFX", 0.0, 0.5},
        {"click", [](SoundSynth& s) { return knock(s, 1800.0, 0.05); }, 1, 2, false, -2.0, "UI", 0.04, 0.03},
        {"deny",
         [](SoundSynth& s) {
             // The lower second knock begins just as the first one ends, at 0.09 s.
             Samples knocks = knock(s, 230.0, 0.09);
             SoundSynth::add(knocks, knock(s, 200.0, 0.1), 0.09, 0.9);
             return knocks;
         },
         1, 2, false, -1.0, "UI", 0.0, 0.08},
        {"select",
         [](SoundSynth& s) {
             Samples pick = knock(s, 2400.0, 0.05);
             SoundSynth::add(pick, rustle(s, 0.05, 3000.0, 400.0), 0.0, 0.4);
             return pick;
         },
         1, 2, false, -2.0, "UI", 0.03, 0.03},
        {"tick", [](SoundSynth& s) { return knock(s, 3000.0, 0.03); }, 1, 2, false, -6.0, "UI", 0.02, 0.03},
        {"pause", [](SoundSynth& s) { return card_fold(s, 2600.0, 900.0); }, 1, 1, false, -2.0, "UI", 0.0,
         0.05},
        {"resume", [](SoundSynth& s) { return card_fold(s, 900.0, 2600.0); }, 1, 1, false, -2.0, "UI", 0.0,
         0.05},
        {"win",
         [](SoundSynth& s) {
             // Climbs to twice its first frequency, an octave up. Four notes 0.13 s apart and 0.7
             // s long make 1.09 s.
             return notes(s, {523.25, 659.25, 783.99, 1046.5}, 0.13, 0.7);
         },
         1, 1, false, 0.0, "UI", 0.0, 0.5},
        {"lose",
         [](SoundSynth& s) {
             // Falls instead, with wider spacing: two gaps of 0.2 s and a 0.8 s note make 1.2 s.
             return notes(s, {392.0, 329.63, 261.63}, 0.2, 0.8);
         },
         1, 1, false, 0.0, "UI", 0.0, 0.5},
    };
    return table;
}

// Wind: low, slowly swelling noise.
Samples wind(SoundSynth& synth) {
    // The crossfade uses up 0.5 s, so 8.5 s of noise leave a loop of 8 s. It also blends the
    // sweep's 300 Hz end into its 420 Hz start.
    Samples sound = synth.noise(8.5);
    SoundSynth::bandpass(sound, 420.0, 300.0, 0.7);
    synth.swell(sound, 0.6, 0.3);
    return SoundSynth::seamless_loop(sound, 0.5);
}

// Water: a gentle lapping with now and then a bubble.
Samples water(SoundSynth& synth) {
    Samples sound = synth.noise(6.5);
    SoundSynth::bandpass(sound, 900.0, 900.0, 1.0);
    synth.swell(sound, 3.0, 0.2);
    // The last bubble starts at 5.79 s and ends at 5.84 s, before the final 0.5 s that is folded
    // into the loop's start, so no bubble is doubled there. Base pitches run from 300 to 522 Hz
    // and repeat after seven bubbles.
    for (int bubble = 0; bubble < 14; ++bubble) {
        const double base = 300.0 + 37.0 * (bubble % 7);
        Samples rise = synth.glide(0.05, base, base * 2.1);
        SoundSynth::envelope(rise, 0.004, 0.02);
        SoundSynth::add(sound, rise, 0.2 + 0.43 * bubble, 0.25);
    }
    return SoundSynth::seamless_loop(sound, 0.5);
}

// Lava: a deep rumble with slow pops.
Samples lava(SoundSynth& synth) {
    Samples sound = synth.noise(6.5);
    SoundSynth::lowpass(sound, 120.0);
    synth.swell(sound, 1.5, 0.4);
    // Pops start 0.85 s apart and rise from 95 to 149 Hz. The last ends at 5.6 s, clear of the
    // tail that is crossfaded from 6 s on.
    for (int pop = 0; pop < 7; ++pop) {
        Samples blob = SoundSynth::struck(0.15, 95.0 + 9.0 * pop, {{1.0, 1.0, 0.04}, {2.2, 0.3, 0.02}});
        SoundSynth::add(sound, blob, 0.35 + 0.85 * pop, 0.25);
    }
    return SoundSynth::seamless_loop(sound, 0.5);
}

}  // namespace

std::vector<SoundDesigns::Effect> SoundDesigns::effects() {
    std::vector<Effect> effects;
    // One counter runs through all effects: "assign" gets seed 1, "spawn" 2, and the two "dig"
    // variants 3 and 4. Inserting a row or changing a variant count therefore alters the sound of
    // the noise-based effects after it; new rows at the end leave the others as they were.
    std::uint64_t seed = 1;
    for (const Entry& entry : entries()) {
        Effect effect{entry.name,      {},        entry.voices,       entry.positional,
                      entry.volume_db, entry.bus, entry.pitch_spread, entry.min_interval};
        for (int variant = 0; variant < entry.variants; ++variant) {
            SoundSynth synth(seed++);
            effect.variants.push_back(entry.recipe(synth));
        }
        effects.push_back(std::move(effect));
    }
    return effects;
}

std::vector<SoundDesigns::Loop> SoundDesigns::loops() {
    // A fixed seed for each loop lets one recipe change without altering the others.
    SoundSynth wind_synth(101);
    SoundSynth water_synth(102);
    SoundSynth lava_synth(103);
    return {
        {"wind", wind(wind_synth), -10.0, "Ambient"},
        {"water", water(water_synth), -4.0, "Ambient"},
        {"lava", lava(lava_synth), -2.0, "Ambient"},
    };
}

}  // namespace foldwick
