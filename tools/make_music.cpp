// Renders the four music tracks from their scores into assets/music: each score becomes a MIDI
// file of three loops, FluidSynth plays it with the General MIDI soundfont, and the middle loop
// is cut out with the next loop's first LOOP_FADE seconds after it, so that the game's
// cross-fade into a fresh start joins the same music and the loop point flows into the start.
// The loop is levelled to the target loudness, encoded as Ogg Vorbis, decoded again and measured;
// tracks.json keeps the measurements and each score's hash, and the contact sheet shows them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/vorbis_decoder.h"
#include "platform/core/build_info.h"
#include "tools/loop_seam.h"
#include "tools/loudness_meter.h"
#include "tools/midi_file.h"
#include "tools/music_score.h"
#include "tools/music_tracks.h"
#include "tools/ogg_vendor.h"
#include "view/game_music.h"

namespace fs = std::filesystem;
using namespace foldwick;

namespace {

constexpr const char* SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr unsigned CHANNELS = 2;
constexpr double TARGET_LUFS = -16.0;
constexpr double PEAK_CEILING_DB = -1.0;
constexpr int RENDERED_LOOPS = 3;
constexpr int OGG_QUALITY = 1;
// FluidSynth renders a loop the same each time round only when the loop lasts whole seconds and
// the tempo is a whole number of microseconds a beat (measured: a loop of 76.8 s differed, even
// for one instrument alone), so the cut loop joins the next one exactly.
constexpr std::uint64_t RENDER_GRID_FRAMES = MusicTracks::SAMPLE_RATE;
constexpr double MICROSECONDS_A_MINUTE = 60'000'000.0;
// Largest difference between the starts of two rendered loops that still counts as the same sound.
constexpr float SAME_SOUND = 1e-4f;

struct Track {
    MusicScore score;
    std::string score_text;
    fs::path ogg;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool run(const std::string& command) {
    if (std::system(command.c_str()) == 0) return true;
    std::cerr << "failed: " << command << "\n";
    return false;
}

std::string quoted(const fs::path& path) {
    std::string text(1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

std::vector<float> read_floats(const fs::path& path) {
    const std::string bytes = read_text(path);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// Whether the overlap after the loop sounds as the loop's own start does, so the loop point joins seamlessly.
bool repeats_exactly(const std::vector<float>& cut, std::uint64_t loop_frames) {
    for (std::uint64_t index = loop_frames * CHANNELS; index < cut.size(); ++index) {
        if (std::abs(cut[index] - cut[index - loop_frames * CHANNELS]) > SAME_SOUND) return false;
    }
    return true;
}

// The middle loop with the overlap after it, levelled; empty when the render is too short or
// the loops do not repeat exactly.
std::vector<float> cut_loop(const std::vector<float>& render, std::uint64_t loop_frames,
                            std::uint64_t overlap) {
    const std::uint64_t start = loop_frames * CHANNELS;
    const std::uint64_t count = (loop_frames + overlap) * CHANNELS;
    if (render.size() < start + count) return {};
    std::vector<float> cut(render.begin() + static_cast<std::ptrdiff_t>(start),
                           render.begin() + static_cast<std::ptrdiff_t>(start + count));
    if (!repeats_exactly(cut, loop_frames)) return {};
    const std::vector<float> loop(cut.begin(),
                                  cut.begin() + static_cast<std::ptrdiff_t>(loop_frames * CHANNELS));
    double gain_db = TARGET_LUFS - LoudnessMeter::integrated_lufs(loop, CHANNELS, MusicTracks::SAMPLE_RATE);
    gain_db = std::min(gain_db, PEAK_CEILING_DB - LoudnessMeter::peak_dbfs(cut));
    const auto gain = static_cast<float>(std::pow(10.0, gain_db / 20.0));
    for (float& sample : cut) sample *= gain;
    return cut;
}

bool write_pcm16(const fs::path& path, const std::vector<float>& samples) {
    std::string bytes;
    bytes.reserve(samples.size() * 2);
    for (const float sample : samples) {
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>((value >> 8) & 0xFF);
    }
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

// The encoder signs its files with its own name; ours carry the game's.
bool name_ours(const fs::path& ogg) {
    const std::optional<std::string> renamed = OggVendor::replace(read_text(ogg), MusicTracks::VENDOR);
    if (!renamed) {
        std::cerr << ogg << ": no Ogg Vorbis stream\n";
        return false;
    }
    std::ofstream(ogg, std::ios::binary) << *renamed;
    return true;
}

bool render(const Track& track, const fs::path& work, std::uint64_t loop_frames) {
    const fs::path midi = work / (track.ogg.stem().string() + ".mid");
    const fs::path raw = work / (track.ogg.stem().string() + ".raw");
    const fs::path pcm = work / (track.ogg.stem().string() + ".pcm");
    std::ofstream(midi, std::ios::binary) << MidiFile::write(track.score, RENDERED_LOOPS);
    if (!run("fluidsynth -n -i -q -g 0.5 -r " + std::to_string(MusicTracks::SAMPLE_RATE) +
             " -o synth.chorus.active=0 -T raw -O float -F " + quoted(raw) + " " + SOUNDFONT + " " +
             quoted(midi))) {
        return false;
    }
    const std::vector<float> cut = cut_loop(read_floats(raw), loop_frames, MusicTracks::overlap_frames());
    if (cut.empty()) {
        std::cerr << track.ogg << ": the render is too short, or its loops differ\n";
        return false;
    }
    return write_pcm16(pcm, cut) &&
           run("oggenc -Q --serial 1 -q " + std::to_string(OGG_QUALITY) +
               " --raw --raw-bits=16 --raw-chan=2 --raw-rate=" + std::to_string(MusicTracks::SAMPLE_RATE) +
               " -o " + quoted(track.ogg) + " " + quoted(pcm)) &&
           name_ours(track.ogg);
}

// What the shipped file measures, decoded the way the game decodes it.
nlohmann::json measure(const Track& track, std::uint64_t loop_frames) {
    std::string error;
    const std::unique_ptr<VorbisDecoder> decoder = VorbisDecoder::open(track.ogg, error);
    if (decoder == nullptr) return {{"error", error}};
    const std::vector<float> samples = MusicTracks::decode(*decoder);
    const std::vector<float> loop(samples.begin(),
                                  samples.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(
                                                        loop_frames * CHANNELS, samples.size())));
    return {
        {"file", track.ogg.filename().string()},
        {"score_hash", MusicTracks::score_hash(track.score_text)},
        {"loop_frames", loop_frames},
        {"length_frames", decoder->length_frames()},
        {"sample_rate", decoder->sample_rate()},
        {"seconds", std::round(samples.size() / double{CHANNELS} / decoder->sample_rate() * 100.0) / 100.0},
        {"peak_dbfs", std::round(LoudnessMeter::peak_dbfs(samples) * 10.0) / 10.0},
        {"loudness_lufs",
         std::round(LoudnessMeter::integrated_lufs(loop, CHANNELS, decoder->sample_rate()) * 10.0) / 10.0},
        {"loop_jump_ratio", std::round(LoopSeam::jump_ratio(samples, CHANNELS, loop_frames) * 100.0) / 100.0},
        {"bytes", fs::file_size(track.ogg)}};
}

void print_sheet(const nlohmann::json& tracks, std::ostream& out) {
    out << "track         seconds  peak dBFS  LUFS   loop jump  bytes\n";
    for (const nlohmann::json& track : tracks) {
        out << std::left << std::setw(14) << track.value("file", "?") << std::right << std::setw(7)
            << track.value("seconds", 0.0) << std::setw(11) << track.value("peak_dbfs", 0.0) << std::setw(7)
            << track.value("loudness_lufs", 0.0) << std::setw(11) << track.value("loop_jump_ratio", 0.0)
            << std::setw(9) << track.value("bytes", 0) << "\n";
    }
}

}  // namespace

int main() {
    const fs::path root(BuildInfo::source_dir());
    const fs::path work = fs::temp_directory_path() / "foldwick-music";
    fs::create_directories(work);
    nlohmann::json measured = nlohmann::json::array();
    for (const std::string_view track_path : GameMusic::TRACKS) {
        Track track;
        track.ogg = root / track_path;
        const fs::path score_path = MusicTracks::score_path(track.ogg);
        track.score_text = read_text(score_path);
        std::string error;
        std::optional<MusicScore> score = MusicScore::parse(track.score_text, error);
        if (!score) {
            std::cerr << score_path << ": " << error << "\n";
            return 1;
        }
        track.score = std::move(*score);
        const std::uint64_t loop_frames = track.score.loop_frames(MusicTracks::SAMPLE_RATE);
        const double beat_microseconds = MICROSECONDS_A_MINUTE / track.score.tempo;
        if (loop_frames % RENDER_GRID_FRAMES != 0 || beat_microseconds != std::floor(beat_microseconds)) {
            std::cerr << score_path << ": the loop must last whole seconds and a beat whole microseconds\n";
            return 1;
        }
        if (!render(track, work, loop_frames)) return 1;
        measured.push_back(measure(track, loop_frames));
    }
    std::ofstream(root / MusicTracks::MANIFEST) << measured.dump(2) << "\n";
    print_sheet(measured, std::cout);
    std::ofstream sheet(fs::path(FOLDWICK_CONTACT_SHEET));
    print_sheet(measured, sheet);
    return 0;
}
