/*
 * Renders the designed sounds to 16-bit WAV files, with a JSON table that describes them and a
 * text sheet of their measured levels. run() drives the work: effect_entries() and loop_entries()
 * level each design's float samples and hand the frames to one shared Output, which writes the
 * file and adds a line to the sheet. Both return their part of the table, so sfx.json can only be
 * written after the sounds. A failed sound does not stop the rest; Output::ok remembers it and
 * decides the exit code.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/build_info.h"
#include "tools/sound_designs.h"
#include "tools/sound_meter.h"
#include "tools/wav_writer.h"

namespace foldwick {
namespace {

namespace fs = std::filesystem;
using Frames = std::vector<std::int16_t>;

// Effects peak here, so that the master's limiter only catches rare pile-ups.
constexpr double EFFECT_PEAK_DB = -6.0;
// No effect sounds louder than this, so that sustained noises do not jump out of the clicks.
constexpr double EFFECT_LOUDNESS_DB = -21.0;
// The ambient loops sit under everything; their volume in sfx.json balances them further.
constexpr double LOOP_LOUDNESS_DB = -20.0;

double gain_to(double level_db, double measured) {
    return measured <= 0.0 ? 1.0 : std::pow(10.0, level_db / 20.0) / measured;
}

double peak_of(const SoundSynth::Samples& samples) {
    double peak = 0.0;
    for (const float sample : samples) peak = std::max(peak, std::fabs(double{sample}));
    return peak;
}

// The meter reads 16-bit frames: the sound is measured at half scale and the result scaled back.
double loudness_of(const SoundSynth::Samples& samples) {
    Frames probe(samples.size());
    const double peak = peak_of(samples);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        // Dividing by the peak lets a quiet sound use the whole half scale, so rounding costs it
        // little; the floor of 1e-9 keeps silence from dividing zero by zero.
        probe[index] =
            static_cast<std::int16_t>(std::lround(samples[index] / std::max(peak, 1e-9) * 16384.0));
    }
    // The factor 2 undoes the half scale, and the peak in the next line undoes the normalising: a
    // reading of -26 dB at a peak of 0.5 gives about 0.05 * 2 * 0.5 = 0.05.
    const double relative = std::pow(10.0, SoundMeter::loudness_db(probe, SoundSynth::RATE) / 20.0) * 2.0;
    return relative * peak;
}

// Scales to the quieter of the peak and the loudness targets and rounds to 16 bits.
Frames levelled(const SoundSynth::Samples& samples, double loudness_db) {
    // The loops come through here too, so the effects' peak limit also holds for them.
    const double gain =
        std::min(gain_to(EFFECT_PEAK_DB, peak_of(samples)), gain_to(loudness_db, loudness_of(samples)));
    Frames frames(samples.size());
    for (std::size_t index = 0; index < samples.size(); ++index) {
        // Clamped before the cast, because +1.0 would become 32768, one more than 16 bits can
        // hold.
        const double value = std::clamp(samples[index] * gain * 32768.0, -32768.0, 32767.0);
        frames[index] = static_cast<std::int16_t>(std::lround(value));
    }
    return frames;
}

std::string sheet_line(const std::string& file, const Frames& frames, bool loops) {
    std::ostringstream line;
    line << std::left << std::setw(24) << file << std::right << std::fixed << std::setprecision(1)
         << std::setw(8) << SoundMeter::peak_db(frames) << std::setw(10)
         << SoundMeter::loudness_db(frames, SoundSynth::RATE) << std::setprecision(3) << std::setw(9)
         << static_cast<double>(frames.size()) / SoundSynth::RATE;
    if (loops) {
        // The seam is measured from the last frame back to frame 0, the same whole-file range that
        // Output::write() marks as the loop.
        const SoundMeter::Seam seam = SoundMeter::seam(frames, 0, static_cast<std::uint32_t>(frames.size()));
        line << "   seam " << seam.jump << " <= " << seam.largest_neighbour_step
             << (seam.is_smooth() ? " smooth" : " CLICK");
    }
    return line.str();
}

struct Output {
    fs::path folder;
    std::vector<std::string> sheet;
    bool ok = true;

    void write(const std::string& file, const Frames& frames, bool loops) {
        std::optional<WavWriter::Loop> loop;
        if (loops) loop = WavWriter::Loop{0, static_cast<std::uint32_t>(frames.size())};
        // The write stands before `&& ok` so that it still runs after an earlier failure; the
        // other way round, the first error would skip every later file.
        ok = WavWriter::write(folder / file, frames, SoundSynth::RATE, loop) && ok;
        sheet.push_back(sheet_line(file, frames, loops));
    }
};

nlohmann::ordered_json effect_entries(Output& output) {
    nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
    for (const SoundDesigns::Effect& effect : SoundDesigns::effects()) {
        nlohmann::ordered_json files = nlohmann::ordered_json::array();
        for (std::size_t variant = 0; variant < effect.variants.size(); ++variant) {
            std::ostringstream file_name;
            file_name << effect.name;
            // Variants count from 1 and a lone one gets no number: "tap" with two variants gives
            // tap_1.wav and tap_2.wav, with one just tap.wav.
            if (effect.variants.size() > 1) file_name << "_" << variant + 1;
            file_name << ".wav";
            const std::string file = file_name.str();
            output.write(file, levelled(effect.variants[variant], EFFECT_LOUDNESS_DB), false);
            files.push_back(file);
        }
        sounds[effect.name] = {{"files", files},
                               {"voices", effect.voices},
                               {"positional", effect.positional},
                               {"volume_db", effect.volume_db},
                               {"bus", effect.bus},
                               {"pitch_spread", effect.pitch_spread},
                               {"min_interval", effect.min_interval}};
    }
    return sounds;
}

nlohmann::ordered_json loop_entries(Output& output) {
    nlohmann::ordered_json loops = nlohmann::ordered_json::object();
    for (const SoundDesigns::Loop& loop : SoundDesigns::loops()) {
        const std::string file = "loop_" + loop.name + ".wav";
        output.write(file, levelled(loop.samples, LOOP_LOUDNESS_DB), true);
        loops[loop.name] = {{"file", file}, {"volume_db", loop.volume_db}, {"bus", loop.bus}};
    }
    return loops;
}

bool write_text(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so the check below also sees errors that only show up then, such
    // as a full disk.
    file.close();
    return !file.fail();
}

int run(const fs::path& folder) {
    std::error_code error;
    // The error is not looked at here: if the folder is missing, the writes into it fail and clear
    // `ok`.
    fs::create_directories(folder, error);
    Output output{folder, {"file                       peak dB  loud. dB  length s"}};
    nlohmann::ordered_json table;
    table["sounds"] = effect_entries(output);
    table["loops"] = loop_entries(output);
    output.ok = write_text(folder / "sfx.json", table.dump(2) + "\n") && output.ok;
    std::ostringstream sheet;
    for (const std::string& line : output.sheet) sheet << line << "\n";
    // A sheet that cannot be written is reported but leaves the exit code alone, unlike the sounds
    // and sfx.json.
    if (!write_text(FOLDWICK_SOUND_SHEET, sheet.str()))
        std::cerr << "cannot write " FOLDWICK_SOUND_SHEET "\n";
    if (!output.ok) std::cerr << "cannot write the sounds into " << folder << "\n";
    return output.ok ? 0 : 1;
}

}  // namespace
}  // namespace foldwick

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: foldwick-make-sounds [FOLDER]\n";
        return 2;
    }
    return foldwick::run(argc == 2
                             ? std::filesystem::path(argv[1])
                             : std::filesystem::path(foldwick::BuildInfo::source_dir()) / "assets/audio");
}
